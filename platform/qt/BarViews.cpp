// The views of the bars: toolbars (buttons by 1-based index, pictures from
// their image list), status bars of text panels and scroll bars.
#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "platform/forms/HScrollBar.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Input.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/VScrollBar.h"
#include "platform/qt/Appearance.h"
#include "platform/qt/BuiltInViews.h"

namespace qtui {
namespace {

using forms::Property;

// Shows a forms::Toolbar as a fixed QToolBar that takes no focus. Its actions are rebuilt from the
// model's buttons whenever the buttons or the pictures change.
class ToolbarView : public ControlView {
 public:
  ToolbarView(forms::Toolbar& toolbar, ViewHost& host, QWidget* parent)
      : ControlView(toolbar, host, new QToolBar(parent)), Toolbar_(toolbar), Bar_(static_cast<QToolBar*>(Widget())) {
    Bar_->setMovable(false);
    Bar_->setFloatable(false);
    Bar_->setFocusPolicy(Qt::NoFocus);
  }

  void Sync(Property what) override {
    ControlView::Sync(what);
    // Buttons and Picture rebuild the whole bar; other properties go only to the base view.
    if (what == Property::All || what == Property::Buttons || what == Property::Picture) Rebuild();
  }

 private:
  // Builds every action again from the model, in button order 1 to ButtonCount, after emptying the
  // bar.
  void Rebuild() {
    Bar_->clear();
    bool texts = false, pictures = false;
    forms::ImageList* images = Toolbar_.Images();
    for (int i = 1; i <= Toolbar_.ButtonCount(); ++i) {
      const forms::ToolbarButton& button = Toolbar_.Buttons(i);
      // A separator gets no action and no click; only its visibility follows the model.
      if (button.Style() == forms::tbrSeparator) {
        Bar_->addSeparator()->setVisible(button.Visible());
        continue;
      }
      auto* action = new QAction(PlainCaption(button.Caption()), Bar_);
      // With no image list, an index outside 1 to Count, or a picture the host gives as null, the
      // button has no picture.
      if (images != nullptr && button.Image() >= 1 && button.Image() <= images->Count()) {
        QPixmap picture = Host().Picture(images->Picture(button.Image()));
        if (!picture.isNull()) {
          action->setIcon(QIcon(picture));
          pictures = true;
        }
      }
      texts = texts || !button.Caption().empty();
      action->setToolTip(ToQt(button.ToolTipText()));
      action->setEnabled(button.Enabled());
      action->setVisible(button.Visible());
      // The 1-based index is captured, so a click reports the button the action was built for. The
      // connection lasts as long as Guard()'s object.
      QObject::connect(action, &QAction::triggered, Guard(),
                       [this, i] { Host().Act([&] { return forms::Input::ClickButton(Toolbar_, i); }); });
      Bar_->addAction(action);
    }
    // Text goes under the icon only when some button has a caption and some has a picture.
    // Pictures alone show icons only; otherwise text only. For example, three captioned buttons
    // with one picture show text under icons.
    Bar_->setToolButtonStyle(texts && pictures ? Qt::ToolButtonTextUnderIcon
                             : pictures        ? Qt::ToolButtonIconOnly
                                               : Qt::ToolButtonTextOnly);
    // The buttons that the bar makes for its actions take no focus, like the bar, so a click
    // leaves keyboard focus where it was.
    for (QToolButton* b : Bar_->findChildren<QToolButton*>()) b->setFocusPolicy(Qt::NoFocus);
  }

  forms::Toolbar& Toolbar_;
  QToolBar* Bar_;
};

// Shows a forms::StatusBar as a QStatusBar of sunken QLabel panels, kept one for one with the
// model's panels.
class StatusBarView : public ControlView {
 public:
  StatusBarView(forms::StatusBar& status, ViewHost& host, QWidget* parent)
      : ControlView(status, host, new QStatusBar(parent)), Status_(status), Bar_(static_cast<QStatusBar*>(Widget())) {
    Bar_->setSizeGripEnabled(false);
  }

  void Sync(Property what) override {
    ControlView::Sync(what);
    if (what != Property::All && what != Property::Panels) return;
    // Extra labels are deleted from the end and missing ones appended, so Panels_[i - 1] is the
    // label of model panel i.
    while (static_cast<int>(Panels_.size()) > Status_.PanelCount()) {
      delete Panels_.back();
      Panels_.pop_back();
    }
    while (static_cast<int>(Panels_.size()) < Status_.PanelCount()) {
      auto* panel = new QLabel(Bar_);
      panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      Bar_->addWidget(panel, 0);
      Panels_.push_back(panel);
    }
    for (int i = 1; i <= Status_.PanelCount(); ++i) {
      QLabel* panel = Panels_[static_cast<std::size_t>(i - 1)];
      panel->setText(PlainCaption(Status_.PanelText(i)));
      // The panel width in twips becomes pixels, at least 1; the stretch of 0 given to addWidget
      // keeps each panel at that width.
      panel->setFixedWidth(std::max(1, Pixels(Status_.PanelWidth(i))));
    }
  }

 private:
  forms::StatusBar& Status_;
  QStatusBar* Bar_;
  std::vector<QLabel*> Panels_;
};

// Shows a horizontal or vertical model scroll bar as a QScrollBar. `Bar` only fixes the
// constructor's type, and Bar_ holds it as the common forms::ScrollBar.
template <class Bar, Qt::Orientation kOrientation>
class ScrollBarView : public ControlView {
 public:
  ScrollBarView(Bar& bar, ViewHost& host, QWidget* parent)
      : ControlView(bar, host, new QScrollBar(kOrientation, parent)),
        Bar_(bar),
        Scroll_(static_cast<QScrollBar*>(Widget())) {
    // A user move is reported with whether the thumb is being dragged. The bar is then reset from
    // the model, so it shows the value as the model kept it.
    QObject::connect(Scroll_, &QScrollBar::valueChanged, Guard(), [this](int value) {
      bool dragging = Scroll_->isSliderDown();
      Host().Act([&] { return forms::Input::Scroll(Bar_, value, dragging); });
      Sync(Property::Value);
    });
  }

  void Sync(Property what) override {
    ControlView::Sync(what);
    bool all = what == Property::All;
    // Signals are blocked while the model's state is copied in, so setRange and setValue do not
    // come back as user scrolls.
    QSignalBlocker block(Scroll_);
    if (all || what == Property::Range) {
      // The model's Min may exceed its Max: the bar then runs backwards.
      // Either way the wheel turned down moves the thumb down (or right),
      // as on every bar of the desktop: Qt's bars invert their controls to
      // do that on a range that grows downwards, and a backwards one's
      // range grows the other way.
      bool backwards = Bar_.Min() > Bar_.Max();
      // Min 10 and Max 0 give the range 0 to 10 with the appearance inverted, so the value 10 sits
      // at the top or left.
      Scroll_->setRange(std::min(Bar_.Min(), Bar_.Max()), std::max(Bar_.Min(), Bar_.Max()));
      Scroll_->setInvertedAppearance(backwards);
      Scroll_->setInvertedControls(!backwards);
      Scroll_->setSingleStep(Bar_.SmallChange());
      Scroll_->setPageStep(Bar_.LargeChange());
    }
    // The value is set again after a range change because setRange may have clamped it.
    if (all || what == Property::Range || what == Property::Value) Scroll_->setValue(Bar_.Value());
  }

 private:
  forms::ScrollBar& Bar_;
  QScrollBar* Scroll_;
};

}  // namespace

// Each kind name is tied to its model class and the view that shows it.
void RegisterBarViews(ViewRegistry& registry) {
  RegisterKind<forms::Toolbar, ToolbarView>(registry, "Toolbar");
  RegisterKind<forms::StatusBar, StatusBarView>(registry, "StatusBar");
  RegisterKind<forms::HScrollBar, ScrollBarView<forms::HScrollBar, Qt::Horizontal>>(registry, "HScrollBar");
  RegisterKind<forms::VScrollBar, ScrollBarView<forms::VScrollBar, Qt::Vertical>>(registry, "VScrollBar");
}

}  // namespace qtui

// The views of what only shows: labels, images and lines.
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "platform/forms/Constants.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/qt/Appearance.h"
#include "platform/qt/BuiltInViews.h"

namespace qtui {
namespace {

using forms::Property;

/// A plain-text label that underlines its caption's access letter. It takes
/// no shortcut for the letter, as a label with a buddy would: Alt and the
/// letter go to the model, which moves the focus.
class AccessLabel : public QLabel {
 public:
  using QLabel::QLabel;

  /// The caption with its "&" marks, read as Qt reads a mnemonic; text()
  /// stays the caption as shown.
  void SetMarked(QString marked) {
    // update() repaints the label, so the new marks show even when text() has not changed.
    Marked_ = std::move(marked);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // With no '&' there is nothing to underline, and QLabel's own painting of text() is enough.
    if (!Marked_.contains(u'&')) {
      QLabel::paintEvent(event);
      return;
    }
    // Where and how QLabel draws plain text, with the mnemonic shown.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // The direction comes from the marked caption itself, so a right-to-left caption is aligned
    // and laid out from the right.
    const bool rightToLeft = Marked_.isRightToLeft();
    int flags = int(QStyle::visualAlignment(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, alignment())) |
                (wordWrap() ? Qt::TextWordWrap : 0) |
                (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight) | Qt::TextShowMnemonic;
    // When the style does not underline shortcuts, the marks are still removed from what is drawn,
    // but no letter is underlined.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) flags |= Qt::TextHideMnemonic;
    // The same inset QLabel applies: the contents rect shrunk by the margin on every side.
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, flags, option.palette, isEnabled(), Marked_, foregroundRole());
  }

 private:
  QString Marked_;
};

class LabelView : public ControlView {
 public:
  LabelView(forms::Label& label, ViewHost& host, QWidget* parent)
      : ControlView(label, host, new AccessLabel(parent)), Label_(label), Text_(static_cast<AccessLabel*>(Widget())) {
    Text_->setWordWrap(true);
    // Plain text keeps characters such as '<' in a caption from being read as markup.
    Text_->setTextFormat(Qt::PlainText);
  }

  void Sync(Property what) override {
    ControlView::Sync(what);
    bool all = what == Property::All;
    if (all || what == Property::Caption) {
      // text() gets the caption without its marks, and the painter gets the marked one; both come
      // from the same Caption.
      Text_->setText(PlainCaption(Label_.Caption()));
      Text_->SetMarked(AccessCaption(Label_.Caption()));
    }
    if (all || what == Property::Alignment) {
      // vbRightJustify maps to the right, vbCenter to the centre, and any other value to the left;
      // the text always sits at the top.
      Qt::Alignment horizontal = Label_.Alignment() == forms::vbRightJustify ? Qt::AlignRight
                                 : Label_.Alignment() == forms::vbCenter    ? Qt::AlignHCenter
                                                                            : Qt::AlignLeft;
      Text_->setAlignment(horizontal | Qt::AlignTop);
    }
  }

  bool OnMouse(QObject*, QMouseEvent& event) override { return ReportClicks(Host(), Label_, event); }
  bool PassesWheel() const override { return true; }

 private:
  forms::Label& Label_;
  AccessLabel* Text_;
};

class ImageView : public ControlView {
 public:
  ImageView(forms::Image& image, ViewHost& host, QWidget* parent)
      : ControlView(image, host, new QLabel(parent)), Image_(image), Shown_(static_cast<QLabel*>(Widget())) {
    Shown_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  void Sync(Property what) override {
    ControlView::Sync(what);
    // Other properties are left to ControlView::Sync.
    if (what != Property::All && what != Property::Picture) return;
    Shown_->setPixmap(Host().Picture(Image_.Picture()));
    // When Stretch is set, the picture is scaled to fill the whole label.
    Shown_->setScaledContents(Image_.Stretch());
  }

  bool OnMouse(QObject*, QMouseEvent& event) override { return ReportClicks(Host(), Image_, event); }
  bool PassesWheel() const override { return true; }

 private:
  forms::Image& Image_;
  QLabel* Shown_;
};

/// Paints one straight line across itself.
class LineWidget : public QWidget {
 public:
  // Mouse events reach the widgets under the line's bounding box instead of the line.
  explicit LineWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  QPoint From, To;
  QColor Color;
  int Width = 1;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(Color, Width));
    painter.drawLine(From, To);
  }
};

class LineView : public ControlView {
 public:
  LineView(forms::Line& line, ViewHost& host, QWidget* parent)
      : ControlView(line, host, new LineWidget(parent)), Line_(line), Shown_(static_cast<LineWidget*>(Widget())) {}

  void Sync(Property what) override {
    ControlView::Sync(what);
    if (what != Property::All && what != Property::Geometry && what != Property::ForeColor) return;
    QRect place = Place();
    // The widget covers Place(), so each end is made relative to its top-left. For ends (100,50)
    // and (200,50) with a 1-pixel pen, Place's top-left is (99,49), which gives From (1,1) and To
    // (101,1).
    Shown_->From = QPoint(Pixels(Line_.X1()), Pixels(Line_.Y1())) - place.topLeft();
    Shown_->To = QPoint(Pixels(Line_.X2()), Pixels(Line_.Y2())) - place.topLeft();
    // A border width of 0 or less still draws a 1-pixel line.
    Shown_->Width = std::max(1, Line_.BorderWidth());
    // When the border colour has no plain colour, the palette's text colour is used.
    Shown_->Color = PlainColor(Line_.BorderColor()).value_or(Shown_->palette().color(QPalette::WindowText));
    Shown_->update();
  }

 protected:
  /// The box around both ends, widened by the pen.
  QRect Place() const override {
    QPoint a(Pixels(Line_.X1()), Pixels(Line_.Y1()));
    QPoint b(Pixels(Line_.X2()), Pixels(Line_.Y2()));
    int pen = std::max(1, Line_.BorderWidth());
    // normalized() gives a positive size for lines drawn leftward or upward; the pen-wide margin
    // keeps thick ends from being clipped.
    return QRect(a, b).normalized().adjusted(-pen, -pen, pen, pen);
  }

 private:
  forms::Line& Line_;
  LineWidget* Shown_;
};

}  // namespace

void RegisterGraphicViews(ViewRegistry& registry) {
  RegisterKind<forms::Label, LabelView>(registry, "Label");
  RegisterKind<forms::Image, ImageView>(registry, "Image");
  RegisterKind<forms::Line, LineView>(registry, "Line");
}

}  // namespace qtui

//===- QtFormsFixture.h - A Qt front end and its application per test ---===//
#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

#include "platform/forms/Application.h"
#include "platform/qt/QtFrontEnd.h"
#include "tests/platform/qt/TestWindows.h"

namespace qtui::test {

/// One notch of the wheel turned over `widget` at `at` (its middle unless
/// given), handed to the widget as the desktop hands it to what lies under
/// the pointer: `angle` as Qt gives it, y above 0 turned up, x above 0 to
/// the left.
inline void TurnWheel(QWidget& widget, QPoint angle, std::optional<QPoint> at = std::nullopt) {
  const QPointF local = at.value_or(widget.rect().center());
  QWheelEvent wheel(local, widget.mapToGlobal(local), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &wheel);
}

class QtForms : public ::testing::Test {
 protected:
  QtForms() { Log.clear(); }
  ~QtForms() override { QApplication::processEvents(); }

  /// The widget of `control`, failing the test when it has none.
  template <class W = QWidget>
  W* Widget(const forms::Control& control) {
    auto* widget = qobject_cast<W*>(Front.WidgetOf(control));
    EXPECT_NE(widget, nullptr) << control.Name();
    return widget;
  }

  QtFrontEnd Front;
  forms::Application App{Front};
};

}  // namespace qtui::test

/*
 * Converts the form model's units, text, fonts and colours into Qt's. Twips become rounded pixels,
 * and UTF-8 becomes QString and back. Captions lose their '&' access markers. A model colour
 * number becomes either an RGB QColor or a system palette role, and ApplyColor uses both paths to
 * set one role of a widget's palette.
 */
#include "platform/qt/Appearance.h"

#include <QApplication>
#include <QStringDecoder>
#include <QWidget>

#include <cmath>

#include "platform/forms/Control.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/PagePainter.h"

namespace qtui {

// Rounds to the nearest pixel. PixelRect rounds the width and height on their own, not from
// rounded edges, so right minus left may differ by one from the rounded width.
int Pixels(long twips) { return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel)); }

QRect PixelRect(long left, long top, long width, long height) {
  return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

QString ToQt(std::string_view utf8) {
  // Every character the model holds is shown: QString::fromUtf8 would drop a
  // byte-order mark at the start, and the editor's positions would then run
  // one apart from the model's.
  QStringDecoder decode(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  return decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string FromQt(const QString& text) { return text.toStdString(); }

QString AccessCaption(std::string_view caption) { return ToQt(caption); }

// A lone '&' is dropped and "&&" becomes one '&': "Save && &Exit" shows as "Save & Exit". A
// trailing '&' is dropped as well.
QString PlainCaption(std::string_view caption) {
  QString in = ToQt(caption);
  QString out;
  out.reserve(in.size());
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == u'&') {
      if (i + 1 < in.size() && in[i + 1] == u'&') {
        out += u'&';
        ++i;
      }
      continue;
    }
    out += in[i];
  }
  return out;
}

QFont ControlFont(const forms::StdFont& font) {
  QFont f(FontFamily(font.Name));
  // A size of zero or less falls back to 8 points.
  f.setPointSizeF(font.Size > 0 ? font.Size : 8);
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  return f;
}

std::optional<QColor> PlainColor(long vbColor) {
  auto bits = static_cast<unsigned long>(vbColor);
  // A set high bit marks a system colour, which has no RGB here. Otherwise the low byte is red,
  // then green, then blue, so 0x0000FF is pure red.
  if ((bits & 0x80000000UL) != 0) return std::nullopt;
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

std::optional<QPalette::ColorRole> SystemRole(long vbColor) {
  auto bits = static_cast<unsigned long>(vbColor);
  if ((bits & 0x80000000UL) == 0) return std::nullopt;
  // Only the low byte selects the system colour; the four indexes below map to roles, and any
  // other gives nothing.
  switch (bits & 0xFFUL) {
    case 5: return QPalette::Base;          // the window's background
    case 8: return QPalette::Text;          // the window's text
    case 15: return QPalette::Button;       // the button face
    case 18: return QPalette::ButtonText;   // the button's text
    default: return std::nullopt;
  }
}

void ApplyColor(QWidget& widget, QPalette::ColorRole role, long vbColor) {
  QPalette palette = widget.palette();
  if (auto rgb = PlainColor(vbColor)) {
    palette.setColor(role, *rgb);
    // A plain window colour needs auto-fill, or the widget's background would not be painted with
    // it.
    if (role == QPalette::Window) widget.setAutoFillBackground(true);
  } else {
    // A system colour takes the application palette's colour for its mapped role, or for `role`
    // itself when unmapped, which replaces any plain colour set earlier.
    palette.setColor(role, QApplication::palette(&widget).color(SystemRole(vbColor).value_or(role)));
  }
  widget.setPalette(palette);
}

}  // namespace qtui

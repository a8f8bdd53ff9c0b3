/*
 * Draws a print page into an RGB32 image sized from the sheet's twips at kTwipsPerPixel, marks it
 * with the matching resolution, and saves it through SavePng.
 */
#include "platform/qt/PageImage.h"

#include <QPainter>

#include <cmath>

#include "platform/qt/PagePainter.h"
#include "platform/qt/PngFile.h"

namespace qtui {

QImage PageImage(const print::Page& page, const QPageSize& paper) {
  const QSize twips = PaperTwips(paper, page.Orientation());
  QImage image(int(std::lround(twips.width() / kTwipsPerPixel)),
               int(std::lround(twips.height() / kTwipsPerPixel)), QImage::Format_RGB32);
  // At 15 twips per pixel: 1440 / 15 = 96 dots per inch, and 96 / 0.0254 ≈ 3780 dots per meter.
  const int dotsPerMeter = int(std::lround(1440 / kTwipsPerPixel / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  QPainter painter(&image);
  PaintPage(painter, page, 1 / kTwipsPerPixel, true);
  return image;
}

bool SavePagePng(const print::Page& page, const vb::LinuxPath& path, const QPageSize& paper) {
  return SavePng(PageImage(page, paper), path);
}

}  // namespace qtui

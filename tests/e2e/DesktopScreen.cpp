// Pictures of the whole screen, as the user saw it at a step.
#include <QImage>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

#include "tests/e2e/Desktop.h"

namespace kr::e2e {

// Gives the root window's size at the origin, or an empty Area when no display is open.
Area Desktop::ScreenArea() const {
  if (Display_ == nullptr) return {};
  XWindowAttributes a{};
  XGetWindowAttributes(Display_, DefaultRootWindow(Display_), &a);
  return {0, 0, a.width, a.height};
}

std::vector<unsigned int> Desktop::ScreenPixels() const {
  std::vector<unsigned int> pixels;
  if (Display_ == nullptr) return pixels;
  Window root = DefaultRootWindow(Display_);
  XWindowAttributes a{};
  XGetWindowAttributes(Display_, root, &a);
  // Reads the whole root window in one request; a null image leaves the result empty.
  XImage* image = XGetImage(Display_, root, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  pixels.resize(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height));
  for (int y = 0; y < a.height; ++y) {
    unsigned int* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width);
    // At 32 bits per pixel a row is copied as it stands, width times 4 bytes; the copy goes row by
    // row because bytes_per_line may be longer than that.
    if (image->bits_per_pixel == 32) {
      std::memcpy(row, image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                  static_cast<std::size_t>(a.width) * 4);
    } else {
      // Other depths are read one pixel at a time through XGetPixel.
      for (int x = 0; x < a.width; ++x) row[x] = static_cast<unsigned int>(XGetPixel(image, x, y));
    }
  }
  XDestroyImage(image);
  return pixels;
}

std::vector<unsigned int> Desktop::PixelsIn(const Area& area) const {
  // Each call takes a fresh picture of the whole screen and keeps only the rows of `area`, which
  // must lie within the screen. For example, with a screen 1024 wide and area {10, 20, 5, 2}, row
  // 20 starts at index 20490 and yields 5 pixels, giving 10 in all.
  const std::vector<unsigned int> pixels = ScreenPixels();
  const Area screen = ScreenArea();
  std::vector<unsigned int> inside;
  if (pixels.empty()) return inside;
  for (int y = area.Y; y < area.Bottom(); ++y) {
    const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * screen.Width + area.X;
    inside.insert(inside.end(), row, row + area.Width);
  }
  return inside;
}

bool Desktop::SaveScreen(const std::string& path) const {
  if (Display_ == nullptr) return false;
  XWindowAttributes a{};
  XGetWindowAttributes(Display_, DefaultRootWindow(Display_), &a);
  std::vector<unsigned int> pixels = ScreenPixels();
  if (pixels.empty()) return false;
  // RGB32 scan lines take the 32-bit words of ScreenPixels directly, a row at a time.
  QImage image(a.width, a.height, QImage::Format_RGB32);
  for (int y = 0; y < a.height; ++y) {
    std::memcpy(image.scanLine(y), pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width),
                static_cast<std::size_t>(a.width) * 4);
  }
  return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace kr::e2e

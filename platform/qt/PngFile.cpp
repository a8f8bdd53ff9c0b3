/*
 * Encodes the image as a PNG into a memory buffer, then hands the bytes to the file layer in one
 * atomic write; a failed encode and a refused write both return false.
 */
#include "platform/qt/PngFile.h"

#include <QBuffer>
#include <QByteArray>

#include <string_view>

#include "platform/files/WholeFile.h"
#include "platform/text/Error.h"

namespace qtui {

bool SavePng(const QImage& image, const vb::LinuxPath& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  try {
    vb::WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const vb::Error&) {
    return false;
  }
  return true;
}

}  // namespace qtui

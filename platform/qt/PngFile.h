//===- PngFile.h - An image written to a PNG file -----------------------===//
//
// Pictures go to folders given on the command line, which may be shared
// with other users, so Qt never writes them: the PNG is made in memory and
// written whole through the file layer (see WholeFile.h), which replaces a
// link at the name and goes through no link of another user's on the way.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <QImage>

#include "platform/files/NativePath.h"

namespace qtui {

/// Writes `image` to the file `path` (replaced) as a PNG, at that very name,
/// its bytes, case and backslashes as given; false when it could not, the
/// file layer refusing it among the reasons, and then nothing is written.
bool SavePng(const QImage& image, const vb::LinuxPath& path);

}  // namespace qtui

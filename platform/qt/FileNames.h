//===- FileNames.h - A file name Qt holds, as the file layer takes it -----===//
//
// A file name in a QString came from the user (the print dialog's file) or
// was made from one: a Linux path, which names the very file it spells. It
// reaches the file layer as one. A name the user gives as bytes (on the
// command line) never goes through a QString, which keeps only UTF-8.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <QFile>
#include <QString>

#include "platform/files/NativePath.h"

namespace qtui {

/// The Linux path the file name `name` stands for, in the system's encoding of file names.
inline vb::LinuxPath FilePath(const QString& name) { return vb::LinuxPath(QFile::encodeName(name).toStdString()); }

}  // namespace qtui

//===- PlainFiles.h - SQLite's files opened only when they are files (internal) ===//
//
// Beside a database SQLite keeps its journal, under the database's name
// with "-journal" added, and reads one it finds there before every read of
// the database. Its folder is shared: another user may put a named pipe at
// that name, and SQLite's open to read it would wait for a writer forever;
// a device or a socket is no journal either.
//
// Connections are opened through a thin file layer over SQLite's own: every
// file it opens by name (the database, its journal) must be a plain file
// where anything stands at its name, and anything else is refused as a file
// that cannot be opened, at once. The name is looked at, not opened, so a
// device is never touched.
//
//===----------------------------------------------------------------------===//
#pragma once

namespace dao::detail {

/// The name of the file layer that connections open their databases with;
/// it is made on first use over the layer SQLite then uses by default.
const char* PlainFilesLayer();

}  // namespace dao::detail

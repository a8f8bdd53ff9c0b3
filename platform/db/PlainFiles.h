//===- PlainFiles.h - SQLite's files opened only when they may be used (internal) ===//
//
// Beside a database SQLite keeps the files of its transactions, under the
// database's name and a suffix: its journal ("-journal"), in WAL mode its
// log and the log's index ("-wal", "-shm"), for a transaction over several
// databases a super-journal ("-mj" and a number). It plays back a journal it
// finds there before it reads the database, and writes its own into whatever
// file stands at that name. The folder may be shared with other users: one
// may put a named pipe there, which SQLite's open would wait on forever, or a
// file of his own, whose pages would be played back into the database, or
// which would take the database's pages for him to read.
//
// Connections are opened through a thin file layer over SQLite's own. Every
// file it opens by name must be a plain file; a file beside the database must
// also be one that its owner could have written into the database anyway
// (the running user's, root's, the database owner's, or a user's whom the
// database's mode and group let write it) and have no other name. Anything
// else is refused at once, whether SQLite asks if it is there, opens it or
// removes it, so it is never read nor written: what is no plain file as a
// file that cannot be opened (3043), any other file by its name (3045). The
// name is looked at first, so a device is never touched; what SQLite then
// opens is judged again on the descriptor it got, so nothing put at the name
// meanwhile gets through, and the open never waits.
//
// A journal of a user who may write the database (a colleague whose program
// died in a transaction) is played back, as SQLite does.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>

namespace dao::detail {

/// The name of the file layer that connections open their databases with;
/// it is made on first use over the layer SQLite then uses by default.
const char* PlainFilesLayer();

/// The path of the plain file beside a database that the layer last refused
/// on this thread (for its owner or its second name), or ""; asking forgets it.
std::string TakeRefusedFile();

}  // namespace dao::detail

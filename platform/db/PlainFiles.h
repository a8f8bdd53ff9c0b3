//===- PlainFiles.h - SQLite's files opened only when they may be used (internal) ===//
//
// Beside a database SQLite keeps the files of its transactions, under the
// database's name and a suffix: its journal ("-journal"), in WAL mode its
// log and the log's index ("-wal", "-shm"). It plays back a journal it finds
// there before it reads the database, and writes its own into whatever file
// stands at that name. A journal may end with the name of a super-journal,
// any path at all, which SQLite would open after the playback and delete.
// The folder may be shared with other users: one may put a named pipe there,
// which SQLite's open would wait on forever, or a file of his own, whose
// pages would be played back into the database, or which would take the
// database's pages for him to read, or a journal naming a file of someone
// else's for SQLite to delete.
//
// Connections are opened through a thin file layer over SQLite's own. Every
// file it opens by name must be a plain file with no other name, the
// database included; a file beside the database must also be one that its
// owner could have written into the database anyway: the running user's,
// root's, the database owner's, or a user's whom the database's mode, or
// its access-control list when it has one, lets write it, as the kernel
// judges it for the groups his account lists. A journal that names a
// super-journal is refused (the layer never makes one, since a unit of work
// writes one database), and so is every other file but a database's own.
// What is refused is refused at once, whether SQLite asks if it is there,
// opens it or removes it, so it is never read, played back nor written:
// what is no plain file as a file that cannot be opened (3043), any other
// file by its name (3045). The name is looked at first, so a device is
// never touched; what SQLite opens is looked at again without being opened
// (a look breaks no file server's lease and waits on no pipe) and that very
// file is then opened as SQLite asked, waiting for a lease to be given back
// as SQLite's own open would.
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

/// The file the layer refused, when SQLite's failure `extendedCode` is that
/// refusal's (a plain file, refused for its owner, its second name or what
/// it names); "" for any other failure, whatever was refused before.
std::string RefusedFile(int extendedCode);

/// Whether SQLite can take `path` as a database's name: its full form and
/// its journal's within the engine's limit on a path's length.
bool PathFits(const std::string& path);

}  // namespace dao::detail

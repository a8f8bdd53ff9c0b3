//===- TemporaryFiles.h - A process's temporary files, and those left behind ===//
//
// A file written whole (WholeFile.h) goes first to a temporary name beside
// it:
//
//   .NAME.kr917-<pid>-<n>.tmp
//
// (NAME cut short when the whole would be longer than the file system takes,
// never to nothing.) The name tells which process made it, and that process
// holds it locked while it lives. A process killed before it renamed it
// leaves it behind; the next write by any of the programs in one of their
// own folders (a program path: never a folder the user named) removes such
// names there when they are what a dead run left: a plain file of the
// running user's, with no other name, whose process no longer runs and that
// nobody holds locked (a process of another machine that shares the folder
// holds its lock). Anything else (a name of another form, such as a user's
// ".notas.4000000.1.tmp"; another user's file, a folder, a link, a file that
// also has another name) is not of this system's making and stays, and no
// other name is ever removed for it. A write looks closely at a few such
// names only, drawn at random among those there, so that however many
// another user puts in a shared folder, a write there costs little more than
// listing the folder; a dead run's is then removed by a later write.
//
// A work file that a program deletes once done with it (WorkFile) is watched
// instead by a small process of its own, which makes it, hands it to the
// program and deletes it should the program end without doing so. Both hold
// the file and its folder open while they may delete it: a file deleted by
// someone else keeps its inode number until the last holder lets it go, so a
// later file at the name is never taken for it.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace vb {

/// A work file of this process, deleted when the object is done with it.
/// It is made new and empty at the program path `path`, and never outlives
/// its process for long: its watcher makes it, so it never stands unwatched,
/// and should the process die first, even while the file is being made, the
/// watcher deletes it (unless it was deleted or replaced meanwhile). Only
/// what kills the watcher too (the machine stopping, a kill of the watcher
/// itself) leaves the file behind, or a kill when the system gave no process
/// for a watcher (the file is then made without one). The object holds the
/// file and its folder open until it is removed: the file is found in that
/// folder even if the folder is moved, and no other file is ever taken for
/// it. Only the process that made it deletes it: a copy of the object in a
/// child it forked (one that did not exec) only closes what it holds.
class WorkFile {
 public:
  WorkFile() = default;
  /// Creates the file. Errors: 58 when anything stands at `path` already
  /// (nothing is touched then), 76 path not found, 75 access refused or a
  /// path ending in a separator (a folder's).
  explicit WorkFile(std::string_view path);
  WorkFile(WorkFile&& other) noexcept;
  WorkFile& operator=(WorkFile&& other) noexcept;
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;
  /// Removes the file, as Remove.
  ~WorkFile();

  /// Deletes the file, unless it was deleted or replaced meanwhile, and lets
  /// its watcher go; in any process but its maker, only closes what the
  /// object holds. Never fails: whatever cannot be deleted stays.
  void Remove();

 private:
  std::string Name_;    // its name in Folder_
  int Folder_ = -1;     // the folder it was made in; -1 once removed
  int File_ = -1;       // the file itself; -1 once removed
  int Watch_ = -1;      // this end of the watcher's socket; -1 without a watcher
  pid_t Watcher_ = -1;  // the watching process
  pid_t Maker_ = -1;    // the process that made it, the one that deletes it
};

/// A number from 0 to `bound` - 1 that nobody can foresee, drawn from the
/// system's randomness: for a name in a folder others may write, which
/// another user could otherwise take before it is made. Error 57 should the
/// system give no randomness.
unsigned long long UnforeseeableNumber(unsigned long long bound);

namespace detail {

/// Creates a temporary file beside the file `name` of the open folder
/// `folder`, new (never through a link), locked by this process; answers its
/// descriptor and sets `tempName` (a name in that folder). Raises as
/// RaiseFileError for the native path `target` of the file; 75 when every
/// name it drew, a bounded number of them, was taken.
int CreateTemporary(int folder, const std::string& name, const std::string& target, std::string& tempName);

/// Removes from the open folder `folder`, one of the programs' own, the
/// temporary names that dead runs left (see above), a few at a time. Best
/// effort: never fails.
void RemoveStaleTemporaries(int folder);

}  // namespace detail
}  // namespace vb

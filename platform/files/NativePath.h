//===- NativePath.h - Program paths and user paths at the system boundary -===//
//
// The program builds its paths the Windows way, with backslashes, from
// folders it read from its settings (`RutaSistema & "RPT\" & name`). They stay
// like that inside the program; only here, just before the operating system
// sees them, are they turned into native paths. Windows finds a file whatever
// the case of its name, so a component that does not exist as spelled is
// looked up ignoring case in its folder.
//
// A path the user gives (a file name typed in a dialog, a folder on the
// command line) is another kind: a Linux path, which names the very file it
// spells, case and backslashes as typed. It is a LinuxPath, never a string,
// so that neither kind can be taken for the other; the layer's functions
// read a string as a program path.
//
// Every path, of either kind, enters the layer through NativePath: a path
// holding a NUL names no file (the system would read it only up to the NUL,
// another file's name) and is refused there as a bad file name (52).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace vb {

/// A path that names the very file it spells, as Linux reads it: what the
/// user typed in a dialog or gave on the command line.
class LinuxPath {
 public:
  explicit LinuxPath(std::string path) : Path_(std::move(path)) {}
  /// The path as given.
  const std::string& Text() const { return Path_; }
  /// The entry `name` of this folder: LinuxPath("out") / "a.pdf" is
  /// "out/a.pdf". A name built from data must name one entry, so error 52
  /// when `name` is empty, "." or "..", or holds a "/" or a NUL.
  LinuxPath operator/(std::string_view name) const;

 private:
  std::string Path_;
};

/// The native path of a program path: each "\" becomes "/", and each
/// component that does not exist with its exact case is replaced by the entry
/// of its folder that matches it ignoring case (accented letters included; of
/// several such entries the first in byte order). Only an entry of the
/// user's, root's or the folder's owner's is taken so: those may rename
/// anything in the folder anyway, while another user who may only write in
/// it could otherwise catch a file or folder the program meant to make there
/// ("MENS2.TXT" for "Mens2.txt", "Sub" for "sub"). From the first component
/// that matches nothing on, the rest stays as written, so a file about to be
/// created keeps its given name. Nothing found is remembered: each path is
/// looked up in what its folders hold now, so two programs never read one
/// path as two files. A relative path stays relative to the current folder.
/// Error 52 when the path holds a NUL.
std::string NativePath(std::string_view path);

/// The native path of a Linux path: the path itself. Error 52 when it holds a NUL.
std::string NativePath(const LinuxPath& path);

/// The file the program names `name`, a bare name of its own, in the folder
/// `folder` that the user or the environment named: the folder as Linux
/// reads it, the name looked up in it ignoring case as NativePath does.
/// Error 52 when `name` is not one component (see LinuxPath::operator/).
LinuxPath ProgramFileIn(const LinuxPath& folder, std::string_view name);

/// True when two file names are equal ignoring case, as Windows compares them.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace vb

//===- FileSystem.h - VB's statements on files and folders ----------------===//
//
// `Kill`, `FileCopy`, `Name`, `MkDir`, `ChDir` and `CurDir` over program paths
// (see NativePath.h), and the folder of the program itself, failing with VB's
// error numbers; a copy, and the making of folders, also at a LinuxPath the
// user gave. What changes a folder reaches it as every write does (see
// WholeFile.h): through no link of another user's, or not at all (75).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <string_view>

#include "platform/files/NativePath.h"
#include "platform/text/Error.h"

namespace vb {

/// Deletes the file `path` (no wildcards). Errors: 53 no such file (a folder
/// counts as none, and so does a path ending in a separator), 76 path not
/// found, 75 access refused.
void Kill(std::string_view path);

/// Copies the file `source` to `destination`, replacing it; the copy is
/// written to a temporary name and renamed into place. Errors: 53 no source,
/// 76 destination folder missing, 75 access refused.
void FileCopy(std::string_view source, std::string_view destination);
/// As FileCopy, to the very name `destination` the user gave.
void FileCopy(std::string_view source, const LinuxPath& destination);

/// `Name oldPath As newPath`: renames or moves a file or folder. Errors: 53
/// no such file, 58 the new name exists already, 76 path not found, 75
/// access refused, 74 a move across devices.
void Name(std::string_view oldPath, std::string_view newPath);

/// Creates the folder `path`. Errors: 75 it exists already, 76 its parent is missing.
void MkDir(std::string_view path);

/// Creates the folder `path` and each folder missing on the way to it, from
/// the top down, each as MkDir does; a folder there already is kept. Errors
/// as MkDir's, but for a folder that exists.
void MakeFolders(std::string_view path);
/// As MakeFolders, for the very folder `path` the user gave and those on its way.
void MakeFolders(const LinuxPath& path);

/// Makes `path` the current folder, against which relative paths are read.
/// Error 76 when it names no folder.
void ChDir(std::string_view path);

/// The current folder as a native path (with "/").
std::string CurDir();

/// `error`, met on the file at the program path `path` (Error::OnFile, its
/// native path), which its description tells too, for a message that shows
/// only the description and must say which file was refused:
/// "Error de acceso a la ruta o el archivo: /srv/kr/RPT/00000002.PRN".
Error NamingFile(const Error& error, std::string_view path);

/// The user's `path` made absolute against the current folder, nothing of it
/// dropped, so that it names what it named before the program changes its
/// folder: "out/../x" in /home/u is "/home/u/out/../x" (a ".." after a link
/// still leads where Linux leads it). Error 52 when it holds a NUL.
LinuxPath AbsolutePath(const LinuxPath& path);

/// The native folder of the running program's executable file (VB's
/// App.Path); "" when the system does not tell.
std::string ExecutableFolder();

}  // namespace vb

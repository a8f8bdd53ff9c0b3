#include "platform/files/NativePath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

#include "platform/files/SystemError.h"
#include "platform/text/Error.h"
#include "platform/text/Strings.h"

namespace vb {
namespace {

std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '/') {
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

// Whether a name of `folder` (its status `folderSt`) owned by `owner` may
// stand for a component that is missing as spelled. Only the user's, root's
// or the folder's owner's: those who may rename anything in that folder
// anyway. Any other user who may write the folder could otherwise catch,
// with a name of another case, a file or a folder the program meant to make.
bool Trusted(uid_t owner, const struct stat& folderSt) {
  return owner == ::geteuid() || owner == 0 || owner == folderSt.st_uid;
}

// The entry of `folder` whose name equals `name` ignoring case, of those it
// may be (Trusted); the first in byte order of several.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  struct stat folderSt {};
  if (::fstat(::dirfd(dir), &folderSt) != 0) {
    ::closedir(dir);
    return std::nullopt;
  }
  std::optional<std::string> found;
  std::string wanted = UCase(name);
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (found && candidate >= *found) continue;
    if (UCase(candidate) != wanted) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !Trusted(st.st_uid, folderSt)) {
      continue;
    }
    found = std::string(candidate);
  }
  ::closedir(dir);
  return found;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// A path holding a NUL names no file: the system would read it only up to
// the NUL, which names another file, or the folder itself.
void RefuseNul(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) Raise(ErrBadFileNumber);
}

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) { return UCase(a) == UCase(b); }

std::string NativePath(std::string_view path) {
  RefuseNul(path);
  std::string native(path);
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  if (native.empty() || detail::Exists(native)) return native;

  const bool absolute = native.front() == '/';
  const bool trailingSlash = native.back() == '/';
  const std::vector<std::string> parts = SplitComponents(native);
  if (parts.empty()) return native;
  // Looked up anew each time, from what the folders hold now: two programs,
  // or one program at two moments, read one path as one file.
  std::string resolved = absolute ? "/" : "";
  bool lost = false;  // a component matched nothing: the rest is taken as written
  for (const std::string& part : parts) {
    std::string exact = Join(resolved, part);
    if (lost || part == "." || part == ".." || detail::Exists(exact)) {
      resolved = std::move(exact);
      continue;
    }
    const std::optional<std::string> match = FindIgnoringCase(resolved.empty() ? "." : resolved, part);
    lost = !match;
    resolved = match ? Join(resolved, *match) : std::move(exact);
  }
  return trailingSlash ? resolved + "/" : resolved;
}

LinuxPath LinuxPath::operator/(std::string_view name) const {
  if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string_view("/\0", 2)) != name.npos) {
    Raise(ErrBadFileNumber);
  }
  if (Path_.empty() || Path_.back() == '/') return LinuxPath(Path_ + std::string(name));
  return LinuxPath(Path_ + "/" + std::string(name));
}

std::string NativePath(const LinuxPath& path) {
  RefuseNul(path.Text());
  return path.Text();
}

LinuxPath ProgramFileIn(const LinuxPath& folder, std::string_view name) {
  LinuxPath exact = folder / name;
  if (detail::Exists(NativePath(exact))) return exact;
  const std::optional<std::string> match =
      FindIgnoringCase(folder.Text().empty() ? "." : folder.Text(), std::string(name));
  return match ? folder / *match : exact;
}

}  // namespace vb

#include "platform/files/NativePath.h"

#include <dirent.h>

#include <optional>
#include <unordered_map>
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

// The entry of `folder` whose name equals `name` ignoring case.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  std::string wanted = UCase(name);
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (UCase(candidate) != wanted) continue;
    if (!found || candidate < *found) found = std::string(candidate);
  }
  ::closedir(dir);
  return found;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The folder of a path split in `parts`: every component but the last.
std::string FolderOf(bool absolute, const std::vector<std::string>& parts) {
  std::string folder = absolute ? "/" : "";
  for (std::size_t k = 0; k + 1 < parts.size(); ++k) folder = Join(folder, parts[k]);
  return folder;
}

// The folders found ignoring case, by their spelling in the program's paths:
// a program reads and writes in the same few folders, and each lookup of one
// costs a stat per component and a read of its parent folder. A folder is
// every component of a path but the last, empty ones (doubled and trailing
// separators) dropped, on both sides: as the rest of the layer walks a path.
std::unordered_map<std::string, std::string>& FoundFolders() {
  static std::unordered_map<std::string, std::string> found;
  return found;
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
  // A bare name, or one at the root, has no folder of its own to remember.
  const std::string folder = parts.size() > 1 ? FolderOf(absolute, parts) : std::string();
  if (auto cached = FoundFolders().find(folder); !folder.empty() && cached != FoundFolders().end()) {
    std::string candidate = Join(cached->second, parts.back()) + (trailingSlash ? "/" : "");
    if (detail::Exists(candidate)) return candidate;
    // Moved, or a name of another case in that folder: looked up anew below.
  }

  std::string resolved = absolute ? "/" : "";
  std::string foundFolder;  // what `folder` was found to be
  bool lost = false;        // a component matched nothing: the rest is taken as written
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k + 1 == parts.size()) foundFolder = resolved;
    const std::string& part = parts[k];
    std::string exact = Join(resolved, part);
    if (lost || part == "." || part == ".." || detail::Exists(exact)) {
      resolved = std::move(exact);
      continue;
    }
    const std::optional<std::string> match = FindIgnoringCase(resolved.empty() ? "." : resolved, part);
    lost = !match;
    resolved = match ? Join(resolved, *match) : std::move(exact);
  }
  if (!folder.empty() && foundFolder != folder && detail::Exists(foundFolder)) {
    FoundFolders()[folder] = std::move(foundFolder);
  }
  return trailingSlash ? resolved + "/" : resolved;
}

std::string NativePath(const LinuxPath& path) {
  RefuseNul(path.Text());
  return path.Text();
}

}  // namespace vb

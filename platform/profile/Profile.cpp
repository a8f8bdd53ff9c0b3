#include "platform/profile/Profile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <variant>

#include "platform/files/FileSystem.h"
#include "platform/files/WholeFile.h"
#include "platform/profile/IniFile.h"
#include "platform/text/Error.h"
#include "platform/text/Strings.h"

namespace win {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return "/tmp";
}

bool IsBareName(std::string_view fileName) { return fileName.find_first_of("\\/") == std::string_view::npos; }

// Where a settings file lies: a program path, or the program's file of the
// Windows folder, which the environment names as Linux reads it.
using Place = std::variant<std::string, vb::LinuxPath>;

Place PlaceOf(std::string_view fileName) {
  if (IsBareName(fileName)) return vb::ProgramFileIn(WindowsFolder(), fileName);
  return std::string(fileName);
}

}  // namespace

vb::LinuxPath WindowsFolder() {
  std::string folder = Environment("WINDIR");
  if (folder.empty()) {
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') config = HomeFolder() + "/.config";
    folder = config + "/kr917/WINDOWS";
  }
  // A relative folder is the one it named where the program first read it:
  // the programs change their folder afterwards (KR917 to its program folder).
  static std::string given;
  static vb::LinuxPath absolute{""};
  if (folder != given || absolute.Text().empty()) {
    absolute = vb::AbsolutePath(vb::LinuxPath(folder));
    given = std::move(folder);
  }
  return absolute;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    long bufferSize, std::string_view fileName, long* copied) {
  std::string value;
  if (bufferSize > 0) {
    std::optional<std::string> found;
    try {
      // Reached as it is written: through the running user's or root's links only.
      const std::string bytes =
          std::visit([](const auto& path) { return vb::ReadFileBytes(path, vb::Links::FollowOwn); }, PlaceOf(fileName));
      found = IniFile(bytes).Value(section, key);
    } catch (const vb::Error&) {
      // A missing or unreadable file reads as an empty one.
    }
    value = found ? *found : vb::RTrim(defaultValue);
    if (vb::Len(value) > bufferSize - 1) value = vb::Left(value, bufferSize - 1);
  }
  if (copied != nullptr) *copied = vb::Len(value);
  return value;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view fileName) {
  try {
    const Place place = PlaceOf(fileName);
    // The per-user Windows folder is made as every folder is: through no
    // link of another user's. A failure shows as the write's own.
    if (IsBareName(fileName) && Environment("WINDIR").empty()) {
      try {
        vb::MakeFolders(WindowsFolder());
      } catch (const vb::Error&) {
      }
    }
    std::string old;
    bool existed = true;
    try {
      old = std::visit([](const auto& path) { return vb::ReadFileBytes(path, vb::Links::FollowOwn); }, place);
    } catch (const vb::Error& e) {
      if (e.Number() != vb::ErrFileNotFound) return false;
      existed = false;
    }
    // A file its user may not write is refused even for a value it already holds,
    // and so is one reached through another user's link.
    if (existed) std::visit([](const auto& path) { vb::CheckWritable(path, vb::Links::FollowOwn); }, place);
    IniFile file(old);
    if (!file.SetValue(section, key, value)) return false;
    const std::string bytes = file.Bytes();
    if (existed && bytes == old) return true;
    std::visit([&bytes](const auto& path) { vb::WriteFileAtomically(path, bytes, vb::Links::FollowOwn); }, place);
    return true;
  } catch (const vb::Error&) {
    return false;
  }
}

}  // namespace win

/*
 * Keeps a settings file as its raw lines and their endings, and parses each line again at every
 * lookup instead of storing a parsed form. The constructor splits the bytes and notes a leading
 * UTF-8 byte-order mark. Value and SetValue find a section by its header line and take its lines
 * up to the next header, matching names case-insensitively after trimming. SetValue checks names
 * and value with Holds, may turn the whole file into UTF-8, then rewrites one line or inserts new
 * ones through Encode. Bytes joins the lines again, with the mark when the file is UTF-8.
 */
#include "platform/profile/IniFile.h"

#include "platform/text/Cp1252.h"
#include "platform/text/Strings.h"

namespace win {
namespace {

// Only spaces and tabs are trimmed, so "  key\t" gives "key"; an empty or all-blank view gives an
// empty one.
std::string_view TrimBlanks(std::string_view s) {
  std::size_t from = s.find_first_not_of(" \t");
  if (from == std::string_view::npos) return {};
  std::size_t to = s.find_last_not_of(" \t");
  return s.substr(from, to - from + 1);
}

// Both sides are trimmed and upper-cased, so " Paths " matches "PATHS".
bool SameName(std::string_view a, std::string_view b) { return vb::UCase(TrimBlanks(a)) == vb::UCase(TrimBlanks(b)); }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether Windows-1252 has a code for each character of the UTF-8 `text`.
bool FitsCp1252(std::string_view text) {
  for (char32_t c : vb::ToCodePoints(text)) {
    if (vb::Cp1252Code(c) < 0) return false;
  }
  return true;
}

}  // namespace

// The mark is removed before splitting and put back by Bytes. Each line keeps its own ending:
// "a\r\nb" gives "a" with CR LF and "b" with none. A final newline adds no empty line, because the
// loop stops when the bytes run out; empty input gives no lines.
IniFile::IniFile(std::string_view bytes) : Utf8_(bytes.starts_with(kByteOrderMark)) {
  if (Utf8_) bytes.remove_prefix(kByteOrderMark.size());
  while (!bytes.empty()) {
    std::size_t newline = bytes.find('\n');
    Line line;
    if (newline == std::string_view::npos) {
      line.Raw = std::string(bytes);
      bytes = {};
    } else {
      // A CR counts as part of the ending only directly before the LF; a CR anywhere else stays in
      // Raw.
      bool crlf = newline > 0 && bytes[newline - 1] == '\r';
      line.Raw = std::string(bytes.substr(0, crlf ? newline - 1 : newline));
      line.Ending = crlf ? "\r\n" : "\n";
      bytes.remove_prefix(newline + 1);
    }
    Lines_.push_back(std::move(line));
  }
}

IniFile::Parsed IniFile::Parse(const Line& line) const {
  // Each line is decoded before parsing, so names and values come out as UTF-8 in either encoding.
  std::string text = Utf8_ ? line.Raw : vb::FromCp1252(line.Raw);
  std::string_view t = TrimBlanks(text);
  Parsed parsed;
  // Blank lines and lines starting with ';' after trimming are Other.
  if (t.empty() || t.front() == ';') return parsed;
  if (t.front() == '[') {
    std::size_t close = t.find(']');
    parsed.Type = Kind::Section;
    // Without a closing ']' the rest of the line is the name; text after ']' is ignored, so "[A]
    // x" names section "A".
    parsed.Name = TrimBlanks(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return parsed;
  }
  std::size_t equals = t.find('=');
  if (equals == std::string_view::npos) return parsed;
  parsed.Name = TrimBlanks(t.substr(0, equals));
  // A line such as "=x" has an empty name and counts as Other, not as a key.
  if (parsed.Name.empty()) return parsed;
  parsed.Type = Kind::Key;
  parsed.Value = TrimBlanks(t.substr(equals + 1));
  return parsed;
}

std::optional<std::size_t> IniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < Lines_.size(); ++i) {
    Parsed p = Parse(Lines_[i]);
    // The first matching header wins; a later section with the same name is never reached.
    if (p.Type == Kind::Section && SameName(p.Name, section)) return i;
  }
  return std::nullopt;
}

// Gives the index of the next header, or the line count. The lines between hold the section,
// including its trailing blanks and comments.
std::size_t IniFile::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < Lines_.size() && Parse(Lines_[i]).Type != Kind::Section) ++i;
  return i;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  auto header = FindSection(section);
  if (!header) return std::nullopt;
  for (std::size_t i = *header + 1, end = SectionEnd(*header); i < end; ++i) {
    Parsed p = Parse(Lines_[i]);
    if (p.Type == Kind::Key && SameName(p.Name, key)) return p.Value;
  }
  return std::nullopt;
}

std::string IniFile::Encode(std::string_view text) const {
  // Text is UTF-8 inside the object and is converted to Windows-1252 only for a file without the
  // mark.
  return Utf8_ ? std::string(text) : vb::ToCp1252(text);
}

bool IniFile::Holds(std::string_view name, char closing) const {
  name = TrimBlanks(name);
  if (name.empty() || name.front() == '[' || name.front() == ';') return false;
  // `closing` is the character that would end the name when it is parsed back: a section holding
  // ']' would be cut there, and a key holding '=' would split at it.
  if (name.find_first_of("\r\n") != std::string_view::npos || name.find(closing) != std::string_view::npos) {
    return false;
  }
  if (!vb::IsValidUtf8(name)) return false;
  // Names are checked before SetValue switches the file for the value, so a name with a character
  // outside Windows-1252 is refused in a file without the mark.
  return Utf8_ || FitsCp1252(name);
}

void IniFile::BecomeUtf8() {
  if (Utf8_) return;
  // Every byte of Windows-1252 has its character, so each line reads as it did.
  for (Line& line : Lines_) line.Raw = vb::FromCp1252(line.Raw);
  Utf8_ = true;
}

bool IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  if (!Holds(section, ']') || !Holds(key, '=') || value.find_first_of("\r\n") != std::string_view::npos ||
      !vb::IsValidUtf8(value)) {
    return false;
  }
  // A value is never written changed: one the file's encoding lacks a
  // character of makes the file UTF-8, which holds every one.
  if (!FitsCp1252(value)) BecomeUtf8();
  // New lines are written with the trimmed names; the search compares trimmed names either way.
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  auto header = FindSection(section);
  if (!header) {
    // An unterminated last line gets CR LF so the new header starts a line of its own, and a blank
    // line goes before the header unless the last line is already blank.
    if (!Lines_.empty()) {
      if (Lines_.back().Ending.empty()) Lines_.back().Ending = "\r\n";
      if (!TrimBlanks(Lines_.back().Raw).empty()) Lines_.push_back({"", "\r\n"});
    }
    Lines_.push_back({Encode("[" + std::string(section) + "]"), "\r\n"});
    Lines_.push_back({Encode(std::string(key) + "=" + std::string(value)), "\r\n"});
    return true;
  }
  std::size_t end = SectionEnd(*header);
  for (std::size_t i = *header + 1; i < end; ++i) {
    Parsed p = Parse(Lines_[i]);
    if (p.Type == Kind::Key && SameName(p.Name, key)) {
      // The key keeps the spelling it has in the file.
      Lines_[i] = {Encode(p.Name + "=" + std::string(value)), "\r\n"};
      return true;
    }
  }
  // After the section's last line that is not blank, so the blank line that
  // separates it from the next section stays where it is.
  std::size_t at = end;
  while (at > *header + 1 && TrimBlanks(Lines_[at - 1].Raw).empty()) --at;
  // The line before the insertion point may be the unterminated last line of the file, even the
  // header itself (as in "[A]" with no newline); it gets CR LF so the new key does not join it.
  if (Lines_[at - 1].Ending.empty()) Lines_[at - 1].Ending = "\r\n";
  Lines_.insert(Lines_.begin() + static_cast<std::ptrdiff_t>(at),
                Line{Encode(std::string(key) + "=" + std::string(value)), "\r\n"});
  return true;
}

std::string IniFile::Bytes() const {
  std::string out(Utf8_ ? kByteOrderMark : "");
  // Each line keeps its Raw text and Ending unchanged, so an IniFile that was only read gives back
  // its input byte for byte.
  for (const Line& line : Lines_) out += line.Raw + line.Ending;
  return out;
}

}  // namespace win

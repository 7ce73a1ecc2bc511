#pragma once
// Settings files in the private-profile form: "[section]" lines followed by
// "key=value" lines, UTF-8, each ended by CR LF, LF or a CR alone. A line
// that opens its bracket without closing it is no section line but a
// damaged one. Sections and keys are matched without regard to ASCII case;
// blanks and tabs around keys and values do not count, and one pair of
// double quotes enclosing a value is dropped on reading. Lines that are not
// touched (comments, other sections, damaged lines) are kept byte for byte
// when the file is rewritten.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krv::platform {

// One key to write in a section; without a value the key is deleted.
struct ProfileEntry {
  std::string key;
  std::optional<std::string> value;
};

// The key's value in the first section of that name; nothing when the
// section or the key is missing. Of several lines with the key, the first
// counts.
std::optional<std::string> findProfileValue(std::string_view text, std::string_view section, std::string_view key);

// The text with the entries applied in order. A key present in the section
// has its first line replaced (a deleted key loses every line); a new key
// goes after the section's last line that is not blank; a missing section
// is added at the end. Line breaks in a value are written as blanks, and a
// value that begins or ends with a blank, a tab or a double quote gets one
// more pair of quotes, so that it reads back unchanged. New lines end like
// the text's first line (CR LF or LF).
std::string applyProfileEntries(std::string_view text, std::string_view section,
                                const std::vector<ProfileEntry>& entries);

// The whole file; empty when there is no such file, nothing when it exists
// but cannot be read.
std::optional<std::string> readProfileText(const std::string& path);

// Rewrites the file whole with the entries applied (a missing file starts
// empty), through a temporary file and a rename, so a failed write keeps
// the old file. False when nothing was written: the file could not be
// read, or the new one not be written.
bool writeProfileEntries(const std::string& path, std::string_view section, const std::vector<ProfileEntry>& entries);

// readProfileText and writeProfileEntries for a path taken as given, without
// the case-insensitive resolution of names written for a Windows install:
// for files in this system's own folders, whose names may hold '\'.
std::optional<std::string> readProfileTextAt(const std::string& path);
bool writeProfileEntriesAt(const std::string& path, std::string_view section,
                           const std::vector<ProfileEntry>& entries);

}  // namespace krv::platform

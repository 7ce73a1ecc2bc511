#pragma once
// Reading back what korvel-setup writes, from the rules of the formats: its
// log, and the desktop entries with their Exec lines; and writing the
// user-dirs.dirs file it reads.

#include <optional>
#include <string>
#include <vector>

namespace kit {

// The messages of a setup log in order: each entry begins a line with
// "YYYY-MM-DD hh:mm:ss " (digits where the letters are); a line without
// that belongs to the entry before it, after a line feed. Lines before the
// first entry are dropped; the line feed that ends the text does not count.
std::vector<std::string> setupLogMessages(const std::string& text);

// The raw value of the key in the group ("Desktop Entry", "Desktop Action
// uninstall", ...) of a desktop entry's text; nothing when it is missing.
std::optional<std::string> desktopEntryValue(const std::string& text, const std::string& group,
                                             const std::string& key);

// A string value with its escapes taken out: \s, \n, \t, \r and \\;
// a backslash before anything else stays.
std::string unescapeDesktopString(const std::string& value);

// The arguments of an Exec value as a desktop starts it: the string escapes
// taken out, then split at blanks outside double quotes; inside them a
// backslash before '"', '`', '$' or '\' gives that character; "%%" gives
// '%'. Nothing when a quote is not closed or a field code other than %%
// appears.
std::optional<std::vector<std::string>> readExecLine(const std::string& value);

// One line of a user-dirs.dirs file: NAME="$HOME/path" below the home
// folder ("$HOME" alone for an empty path), else NAME="path".
struct UserDir {
  std::string name;  // such as "XDG_DESKTOP_DIR"
  std::string path;
  bool belowHome = true;
};

// A user-dirs.dirs text as xdg-user-dirs-update writes it: its comment
// head, then a line for each folder, with '"', '\\', '$' and '`' in a path
// escaped by a backslash, ended by line feeds.
std::string userDirsFile(const std::vector<UserDir>& folders);

}  // namespace kit

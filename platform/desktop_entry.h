#pragma once
// Desktop entries (.desktop files) as the applications menu and the desktop
// read them: the text of an entry that starts a program, with the quoting
// the desktop-entry rules ask of its Exec lines.

#include <cstdint>
#include <string>
#include <vector>

namespace krv::platform {

// A value of type string as the file holds it: backslash, line feed,
// carriage return and tab written \\, \n, \r and \t.
std::string escapeDesktopString(const std::string& text);

// One argument of an Exec line, before the string escapes: in double
// quotes, with a backslash before each '"', '`', '$' and '\', and '%'
// doubled (a lone '%' starts a field code).
std::string quoteExecArgument(const std::string& argument);

// The Exec value as the file holds it: the arguments quoted and joined by
// blanks, then escaped as a string. The first argument is the program.
std::string execLine(const std::vector<std::string>& arguments);

// An extra action of an entry (a Desktop Action group).
struct DesktopAction {
  std::string id;  // letters, digits and '-'
  std::string name;
  std::vector<std::string> exec;
};

struct DesktopEntry {
  std::string name;
  std::string comment;
  std::vector<std::string> exec;
  std::string workingFolder;  // the Path key; none when empty
  std::string icon;           // an absolute file path; none when empty
  std::string startupWmClass;  // the class of the program's window; none when empty
  std::vector<std::string> categories;
  std::vector<DesktopAction> actions;
};

// The file's text: the group "Desktop Entry" of type Application, then a
// group for each action.
std::string desktopEntryText(const DesktopEntry& entry);

// Writes the text to the path (its folder created with its parents)
// through a temporary file, with the permission bits given: a desktop
// trusts a launcher on the desktop only when it is executable. False when
// it is not written.
bool writeDesktopFile(const std::string& path, const std::string& text, std::uint32_t mode);

}  // namespace krv::platform

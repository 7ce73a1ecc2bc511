/*
 * Builds the text of a .desktop file and writes it to disk. execLine quotes every argument for the
 * Exec key and then escapes the whole line as a string, so each Exec value passes through two
 * layers of escaping in that order. desktopEntryText writes all keys of the main group first and
 * the action groups after them. writeDesktopFile creates the folder before it replaces the file.
 */
#include "platform/desktop_entry.h"

#include <filesystem>
#include <system_error>

#include "platform/file_replace.h"

namespace krv::platform {

std::string escapeDesktopString(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string quoteExecArgument(const std::string& argument) {
  std::string out = "\"";
  for (const char c : argument) {
    // A backslash in an argument becomes two here, and four once escapeDesktopString runs over the
    // line: a\b ends up in the file as "a\\\\b".
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out + '"';
}

std::string execLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += quoteExecArgument(argument);
  }
  return escapeDesktopString(line);
}

std::string desktopEntryText(const DesktopEntry& entry) {
  std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  text += "Name=" + escapeDesktopString(entry.name) + "\n";
  // Optional keys are left out when empty rather than written with an empty value.
  if (!entry.comment.empty()) text += "Comment=" + escapeDesktopString(entry.comment) + "\n";
  text += "Exec=" + execLine(entry.exec) + "\n";
  if (!entry.workingFolder.empty()) text += "Path=" + escapeDesktopString(entry.workingFolder) + "\n";
  if (!entry.icon.empty()) text += "Icon=" + escapeDesktopString(entry.icon) + "\n";
  text += "Terminal=false\n";
  if (!entry.startupWmClass.empty()) text += "StartupWMClass=" + escapeDesktopString(entry.startupWmClass) + "\n";
  if (!entry.categories.empty()) {
    text += "Categories=";
    for (const std::string& category : entry.categories) text += escapeDesktopString(category) + ";";
    text += "\n";
  }
  if (!entry.actions.empty()) {
    text += "Actions=";
    for (const DesktopAction& action : entry.actions) text += action.id + ";";
    text += "\n";
  }
  for (const DesktopAction& action : entry.actions) {
    text += "\n[Desktop Action " + action.id + "]\n";
    text += "Name=" + escapeDesktopString(action.name) + "\n";
    text += "Exec=" + execLine(action.exec) + "\n";
  }
  return text;
}

bool writeDesktopFile(const std::string& path, const std::string& text, std::uint32_t mode) {
  if (path.empty()) return false;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The error from create_directories is not checked and the is_directory test decides instead, so
  // a folder that already existed passes and one that could not be made fails.
  if (!std::filesystem::is_directory(folder, error)) return false;
  return replaceFileContent(path, text.data(), text.size(), mode) == ReplaceResult::Replaced;
}

}  // namespace krv::platform

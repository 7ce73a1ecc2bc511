/*
 * Parses the text formats a setup program leaves behind, its timestamped log and desktop entries
 * with their Exec lines, and builds a user-dirs.dirs file for it to read. The log and desktop
 * readers both work on the lines linesSetupFiles cuts from the text. readExecLine first runs
 * unescapeDesktopString, so Exec values pass through two levels of escaping.
 */
#include "tests/kit/setup_files.h"

#include <cctype>
#include <string_view>

namespace kit {

namespace {

bool isDigitSetupFiles(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// "YYYY-MM-DD hh:mm:ss " at the start of the line.
bool startsEntry(const std::string& line) {
  // Each 'd' must be a digit and every other character must match exactly; the pattern is 20
  // characters long, which is why setupLogMessages cuts 20 characters off an entry line.
  constexpr const char* kPattern = "dddd-dd-dd dd:dd:dd ";
  for (std::size_t i = 0; kPattern[i] != '\0'; ++i) {
    if (i >= line.size()) return false;
    if (kPattern[i] == 'd' ? !isDigitSetupFiles(line[i]) : line[i] != kPattern[i]) return false;
  }
  return true;
}

// Splits at line feeds only, keeping any carriage return; a final line feed gives no empty last
// line and empty text gives no lines, while "a\n\nb" gives a, an empty line and b.
std::vector<std::string> linesSetupFiles(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

}  // namespace

std::vector<std::string> setupLogMessages(const std::string& text) {
  std::vector<std::string> messages;
  for (const std::string& line : linesSetupFiles(text)) {
    if (startsEntry(line)) {
      messages.push_back(line.substr(20));
    } else if (!messages.empty()) {
      messages.back() += "\n" + line;
    }
  }
  return messages;
}

std::optional<std::string> desktopEntryValue(const std::string& text, const std::string& group,
                                             const std::string& key) {
  bool inGroup = false;
  for (const std::string& line : linesSetupFiles(text)) {
    if (!line.empty() && line.front() == '[') {
      // Any bracket line switches groups, and only an exact whole-line match enters the wanted
      // one.
      inGroup = line == "[" + group + "]";
      continue;
    }
    if (!inGroup) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string name = line.substr(0, equals);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name != key) continue;
    std::size_t begin = equals + 1;
    while (begin < line.size() && line[begin] == ' ') ++begin;
    return line.substr(begin);
  }
  return std::nullopt;
}

std::string unescapeDesktopString(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A lone backslash at the very end is copied as is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char next = value[++i];
    switch (next) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        // Unknown escapes keep both characters, leaving quote-level escapes such as \" for
        // readExecLine.
        out += '\\';
        out += next;
    }
  }
  return out;
}

std::optional<std::vector<std::string>> readExecLine(const std::string& value) {
  const std::string line = unescapeDesktopString(value);
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < line.size() && std::string_view("\"`$\\").find(line[i + 1]) != std::string_view::npos) {
        current += line[++i];
      } else if (c == '%') {
        if (i + 1 >= line.size() || line[i + 1] != '%') return std::nullopt;
        current += line[++i];
      } else {
        current += c;
      }
      continue;
    }
    // Only a space splits, and runs of spaces give no empty arguments; a quote sets inArgument, so
    // "" alone makes an empty argument and a"b c" makes the single argument ab c.
    if (c == ' ') {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
      continue;
    }
    inArgument = true;
    if (c == '"') {
      quoted = true;
    } else if (c == '%') {
      if (i + 1 >= line.size() || line[i + 1] != '%') return std::nullopt;
      current += line[++i];
    } else {
      current += c;
    }
  }
  if (quoted) return std::nullopt;
  if (inArgument) arguments.push_back(current);
  return arguments;
}

std::string userDirsFile(const std::vector<UserDir>& folders) {
  std::string text =
      "# This file is written by xdg-user-dirs-update\n"
      "# If you want to change or add directories, just edit the line you're\n"
      "# interested in. All local changes will be retained on the next run.\n"
      "# Format is XDG_xxx_DIR=\"$HOME/yyy\", where yyy is a shell-escaped\n"
      "# homedir-relative path, or XDG_xxx_DIR=\"/yyy\", where /yyy is an\n"
      "# absolute path. No other format is supported.\n"
      "# \n";
  for (const UserDir& folder : folders) {
    // A path not below home is written as given; below home, path a$b becomes $HOME/a\$b.
    std::string value = folder.belowHome ? (folder.path.empty() ? "$HOME" : "$HOME/") : "";
    for (const char c : folder.path) {
      if (std::string_view("\"\\$`").find(c) != std::string_view::npos) value += '\\';
      value += c;
    }
    text += folder.name + "=\"" + value + "\"\n";
  }
  return text;
}

}  // namespace kit

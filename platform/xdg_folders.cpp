/*
 * Finds the user's folders from environment variables, with fixed places below HOME as fallbacks,
 * and reads the desktop folder from user-dirs.dirs below the config folder. userDirsValue parses
 * that file's NAME="value" lines through quotedValue and folderOfValue, and desktopFolder joins
 * the result with homeFolder and configHomeFolder.
 */
#include "platform/xdg_folders.h"

#include "platform/process.h"
#include "platform/profile_file.h"

namespace krv::platform {

namespace {

// The variable's value when it is an absolute path.
std::optional<std::string> absoluteVariable(const char* name) {
  std::optional<std::string> value = getEnv(name);
  // A relative or empty value counts as unset: TMPDIR=tmp gives /tmp, and an empty XDG_CONFIG_HOME
  // falls back to the home folder's .config.
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return value;
}

std::string homeBased(const char* variable, const char* belowHome) {
  if (std::optional<std::string> value = absoluteVariable(variable)) return *value;
  const std::string home = homeFolder();
  return home.empty() ? std::string() : home + belowHome;
}

// The text between the double quotes that open the value, backslashes
// taking the next character literally; nothing without a closing quote.
std::optional<std::string> quotedValue(std::string_view value) {
  if (value.empty() || value.front() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') return out;
    // A backslash as the last character has nothing to escape and is kept; text after the closing
    // quote is ignored.
    if (c == '\\' && i + 1 < value.size()) {
      out += value[++i];
    } else {
      out += c;
    }
  }
  return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::optional<std::string> folderOfValue(const std::string& value, const std::string& home) {
  constexpr std::string_view kHome = "$HOME";
  // A NUL ends a path where the system reads it: the folder would be
  // another one than the value names.
  if (value.find('\0') != std::string::npos) return std::nullopt;
  // $HOME counts only as a whole first component: with home /home/u, "$HOME/Desktop" gives
  // /home/u/Desktop, "$HOME" gives /home/u, and "$HOMEX" matches no branch.
  if (value.rfind(kHome, 0) == 0 && (value.size() == kHome.size() || value[kHome.size()] == '/')) {
    if (home.empty()) return std::nullopt;
    return home + value.substr(kHome.size());
  }
  if (!value.empty() && value.front() == '/') return value;
  return std::nullopt;
}

}  // namespace

std::string homeFolder() { return absoluteVariable("HOME").value_or(std::string()); }

std::string dataHomeFolder() { return homeBased("XDG_DATA_HOME", "/.local/share"); }

std::string configHomeFolder() { return homeBased("XDG_CONFIG_HOME", "/.config"); }

std::optional<std::string> userDirsValue(std::string_view text, std::string_view name, const std::string& home) {
  std::optional<std::string> found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The later check for '=' keeps a longer name out: for XDG_DESKTOP_DIR the line
    // XDG_DESKTOP_DIRS="..." leaves rest "S=..." and is skipped.
    if (line.size() <= name.size() || line.substr(0, name.size()) != name) continue;
    const std::string_view rest = trimmed(line.substr(name.size()));
    if (rest.empty() || rest.front() != '=') continue;
    const std::optional<std::string> value = quotedValue(trimmed(rest.substr(1)));
    if (!value) continue;
    // A later usable line replaces an earlier result; an unusable one leaves it standing.
    if (std::optional<std::string> folder = folderOfValue(*value, home)) found = std::move(folder);
  }
  return found;
}

std::string desktopFolder() {
  const std::string home = homeFolder();
  if (home.empty()) return {};
  // With a home folder set the config folder is never "", so the file's path is absolute.
  const std::string config = configHomeFolder();
  const std::optional<std::string> text = readProfileTextAt(config + "/user-dirs.dirs");
  if (text) {
    if (std::optional<std::string> folder = userDirsValue(*text, "XDG_DESKTOP_DIR", home)) return *folder;
  }
  // A missing file or one without a usable line gives Desktop below home.
  return home + "/Desktop";
}

std::string temporaryFolder() { return absoluteVariable("TMPDIR").value_or(std::string("/tmp")); }

}  // namespace krv::platform

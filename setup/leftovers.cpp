#include "setup/leftovers.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <vector>

namespace halvex::setup {

namespace {

namespace fs = std::filesystem;

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

bool isTemporaryNameOf(std::string_view name, std::string_view fileName) {
  constexpr std::size_t kSuffix = 7;  // '.' and six characters
  if (fileName.empty() || name.size() != fileName.size() + kSuffix || !name.starts_with(fileName) ||
      name[fileName.size()] != '.') {
    return false;
  }
  for (std::size_t i = fileName.size() + 1; i < name.size(); ++i) {
    if (!isLetterOrDigit(name[i])) return false;
  }
  return true;
}

void removeSetupLeftovers(const SetupPaths& paths) {
  // Folder → the names the setup writes there.
  std::map<std::string, std::set<std::string>> written;
  for (const std::string* path : {&paths.engine, &paths.launcher, &paths.setupCopy, &paths.launcherIni,
                                  &paths.uninstallIni, &paths.uninstallScript, &paths.menuEntry, &paths.menuIcon,
                                  &paths.formerMenuIcon, &paths.desktopEntry}) {
    if (path->empty()) continue;
    const fs::path file(*path);
    written[file.parent_path().string()].insert(file.filename().string());
  }
  std::vector<fs::path> leftovers;
  for (const auto& [folder, names] : written) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
      const std::string name = entry->path().filename().string();
      std::error_code kind;
      if (std::any_of(names.begin(), names.end(), [&name](const std::string& of) { return isTemporaryNameOf(name, of); }) &&
          entry->symlink_status(kind).type() == fs::file_type::regular) {
        leftovers.push_back(entry->path());
      }
    }
  }
  for (const fs::path& leftover : leftovers) {
    std::error_code ignored;
    fs::remove(leftover, ignored);
  }
}

}  // namespace halvex::setup

#include "setup/menu_entries.h"

#include <filesystem>
#include <system_error>

#include "launcher/launcher_icon.h"
#include "platform/desktop_entry.h"
#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "setup/icon_file.h"
#include "setup/payload.h"

namespace halvex::setup {

namespace {

bool writeText(const std::string& path, const std::string& text, std::uint32_t mode) {
  return krv::platform::replaceFileContent(path, text.data(), text.size(), mode) ==
         krv::platform::ReplaceResult::Replaced;
}

// Creates the file's folder with its parents; true when it is there.
bool makeParentFolder(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

}  // namespace

std::string korvelEntryText(const SetupPaths& paths) {
  krv::platform::DesktopEntry entry;
  entry.name = "korvel";
  entry.comment = "Halvex with the korvel engine";
  entry.exec = {paths.launcher};
  entry.workingFolder = paths.installFolder;
  entry.icon = paths.menuIcon;
  entry.categories = {"Game", "RolePlaying"};
  entry.actions = {{"uninstall", "Uninstall korvel", {paths.setupCopy, "--uninstall"}}};
  return krv::platform::desktopEntryText(entry);
}

bool writeMenuEntry(const SetupPaths& paths) {
  if (paths.menuEntry.empty() || !makeParentFolder(paths.menuEntry)) return false;
  const std::uint32_t mode = krv::platform::newFileMode();
  return writeText(paths.menuIcon, xpmText(launcher::launcherIcon()), mode) &&
         writeText(paths.menuEntry, korvelEntryText(paths), mode);
}

bool writeDesktopEntry(const SetupPaths& paths) {
  if (paths.desktopEntry.empty() || !makeParentFolder(paths.desktopEntry)) return false;
  return writeText(paths.desktopEntry, korvelEntryText(paths), programFileMode());
}

}  // namespace halvex::setup

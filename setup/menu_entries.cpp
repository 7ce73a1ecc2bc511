#include "setup/menu_entries.h"

#include "launcher/launcher_icon.h"
#include "platform/desktop_entry.h"
#include "platform/file_system.h"
#include "platform/xpm_icon.h"

namespace halvex::setup {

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
  const std::uint32_t mode = krv::platform::newFileMode();
  return krv::platform::writeDesktopFile(paths.menuIcon, krv::platform::xpmText(launcher::launcherIcon()), mode) &&
         krv::platform::writeDesktopFile(paths.menuEntry, korvelEntryText(paths), mode);
}

bool writeDesktopEntry(const SetupPaths& paths) {
  return krv::platform::writeDesktopFile(paths.desktopEntry, korvelEntryText(paths), krv::platform::newProgramMode());
}

}  // namespace halvex::setup

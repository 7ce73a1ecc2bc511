/*
 * Builds the entry text shared by the menu and desktop entries and writes it, with the icon,
 * through the platform's desktop-file writer; isEntryOf recognises an entry by its Exec line.
 */
#include "setup/menu_entries.h"

#include <fstream>
#include <sstream>

#include "common/launcher_icon.h"
#include "platform/desktop_entry.h"
#include "platform/file_system.h"

namespace halvex::setup {

std::string korvelEntryText(const SetupPaths& paths) {
  krv::platform::DesktopEntry entry;
  entry.name = "korvel";
  entry.comment = "Halvex with the korvel engine";
  entry.exec = {paths.launcher};
  entry.workingFolder = paths.installFolder;
  entry.icon = paths.menuIcon;
  entry.startupWmClass = kLauncherWindowClass;
  entry.categories = {"Game", "RolePlaying"};
  entry.actions = {{"uninstall", "Uninstall korvel", {paths.setupCopy, "--uninstall"}}};
  return krv::platform::desktopEntryText(entry);
}

bool isEntryOf(const SetupPaths& paths, const std::string& entryPath) {
  if (entryPath.empty() || paths.launcher.empty()) return false;
  std::ifstream in(entryPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // The leading line feed lets an Exec line at the very start of the file match; the line must
  // equal the launcher's exec line exactly, and unreadable text matches nothing.
  return ("\n" + text.str()).find("\nExec=" + krv::platform::execLine({paths.launcher}) + "\n") != std::string::npos;
}

bool writeMenuEntry(const SetupPaths& paths) {
  const std::uint32_t mode = krv::platform::newFileMode();
  // The icon is written first, so the entry never names an icon that is not there; && stops at the
  // first failure.
  return krv::platform::writeDesktopFile(paths.menuIcon, launcherIconSvg(), mode) &&
         krv::platform::writeDesktopFile(paths.menuEntry, korvelEntryText(paths), mode);
}

bool writeDesktopEntry(const SetupPaths& paths) {
  return krv::platform::writeDesktopFile(paths.desktopEntry, korvelEntryText(paths), krv::platform::newProgramMode());
}

}  // namespace halvex::setup

/*
 * Builds a launcher state whose two files are joined onto the given folder, with everything else
 * at its defaults.
 */
#include "launcher/launcher_state.h"

#include "common/files.h"

namespace halvex::launcher {

LauncherState launcherStateIn(const std::string& folder) {
  LauncherState state;
  state.folder = folder;
  state.settingsPath = joinPath(folder, "halvex.ini");
  state.launcherIniPath = joinPath(folder, "launcher.ini");
  return state;
}

}  // namespace halvex::launcher

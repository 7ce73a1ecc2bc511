/*
 * Writes halvex.ini and launcher.ini for Save and Play, and reports each failure in its own box
 * without stopping the other write.
 */
#include "launcher/launcher_save.h"

#include <stdexcept>

#include "common/settings_file.h"
#include "launcher/launcher_ini.h"
#include "launcher/launcher_message.h"

namespace halvex::launcher {

namespace {

void reportUnwritten(const LauncherState& state, const std::string& path) {
  showLauncherMessage(state, krv::platform::BoxIcon::Error, "Could not write " + path + ".");
}

}  // namespace

bool saveLauncherFiles(const LauncherState& state) {
  bool settingsWritten = true;
  try {
    // A failed settings write arrives as runtime_error and is caught here, so launcher.ini is
    // still attempted. When settingsUnread is set, the write is skipped and still counts as
    // written.
    if (!state.settingsUnread) saveSettings(state.settingsPath, state.settings);
  } catch (const std::runtime_error&) {
    settingsWritten = false;
    reportUnwritten(state, state.settingsPath);
  }
  // saveLauncherIni reports failure by its return value, not by throwing.
  const bool requestWritten = saveLauncherIni(state.launcherIniPath, state.request);
  if (!requestWritten) reportUnwritten(state, state.launcherIniPath);
  return settingsWritten && requestWritten;
}

}  // namespace halvex::launcher

#include "launcher/launcher_save.h"

#include <stdexcept>

#include "common/settings_file.h"
#include "launcher/launcher_ini.h"
#include "platform/message_box.h"

namespace halvex::launcher {

namespace {

void reportUnwritten(const std::string& path) { krv::platform::showErrorBox("korvel", "Could not write " + path + "."); }

}  // namespace

bool saveLauncherFiles(const LauncherState& state) {
  bool settingsWritten = true;
  try {
    saveSettings(state.settingsPath, state.settings);
  } catch (const std::runtime_error&) {
    settingsWritten = false;
    reportUnwritten(state.settingsPath);
  }
  const bool requestWritten = saveLauncherIni(state.launcherIniPath, state.request);
  if (!requestWritten) reportUnwritten(state.launcherIniPath);
  return settingsWritten && requestWritten;
}

}  // namespace halvex::launcher

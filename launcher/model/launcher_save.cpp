#include "launcher/model/launcher_save.h"

#include <stdexcept>

#include "common/settings_file.h"
#include "launcher/model/launcher_ini.h"

namespace halvex::launcher {

namespace {

void reportUnwritten(const ShowMessage& show, const std::string& path) {
  show(MessageKind::Error, "Could not write " + path + ".");
}

}  // namespace

bool saveLauncherFiles(const LauncherModel& model, const ShowMessage& show) {
  bool settingsWritten = true;
  try {
    if (!model.settingsUnread) saveSettings(model.settingsPath, model.settings);
  } catch (const std::runtime_error&) {
    settingsWritten = false;
    reportUnwritten(show, model.settingsPath);
  }
  const bool requestWritten = saveLauncherIni(model.launcherIniPath, model.request);
  if (!requestWritten) reportUnwritten(show, model.launcherIniPath);
  return settingsWritten && requestWritten;
}

}  // namespace halvex::launcher

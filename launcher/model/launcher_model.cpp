#include "launcher/model/launcher_model.h"

#include "common/files.h"
#include "common/settings_file.h"

namespace halvex::launcher {

LauncherModel launcherModelIn(const std::string& folder) {
  LauncherModel model;
  model.folder = folder;
  model.settingsPath = joinPath(folder, "halvex.ini");
  model.launcherIniPath = joinPath(folder, "launcher.ini");
  return model;
}

void loadLauncherSettings(LauncherModel& model, bool background) {
  model.settingsUnread = background;
  model.settings = background ? Settings() : loadSettings(model.settingsPath, nullptr);
}

}  // namespace halvex::launcher

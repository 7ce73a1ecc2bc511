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

int fittingWindowFactor(int width, int height) {
  for (int factor = 8; factor >= 2; --factor) {
    if (640 * factor <= width && 480 * factor <= height) return factor;
  }
  return 1;
}

int directRunWindowFactor(const LauncherModel& model) {
  if (model.settingsUnread) return 0;
  return model.settings.windowFactor > 0 ? model.settings.windowFactor : model.fittingWindowFactor;
}

}  // namespace halvex::launcher

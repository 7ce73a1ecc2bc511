/*
 * Builds and fills the launcher's model. launcherModelIn places halvex.ini and launcher.ini in the
 * launcher's folder, and the two loaders then fill the settings and the request. Read failures
 * become a message naming the file and the system's reason. gameFolderOf and the window-factor
 * helpers derive the values Play and the view need from the model.
 */
#include "launcher/model/launcher_model.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "common/files.h"
#include "common/frame_size.h"
#include "common/settings_file.h"
#include "launcher/model/launcher_ini.h"
#include "platform/file_system.h"

namespace halvex::launcher {

namespace {

// Why readFile refused the file, in the system's words: what opening it
// gives, EFBIG above readFile's limit, else EIO for a read that failed.
std::string readFailureReason(const std::string& path) {
  const std::string refusal = openRefusal(path);
  if (!refusal.empty()) return refusal;
  std::error_code error;
  // An empty refusal means the file opens, so the failure lay in reading it. Its size then tells a
  // too-large file apart from a plain I/O error.
  const std::uintmax_t size = std::filesystem::file_size(krv::platform::resolvePath(path), error);
  if (error) return error.message();
  return std::generic_category().message(size > kReadFileLimit ? EFBIG : EIO);
}

// What the launcher says of a file of its own that it cannot read.
std::string unreadText(const std::string& path) {
  return "Could not read " + path + ": " + readFailureReason(path) + ".";
}

}  // namespace

LauncherModel launcherModelIn(const std::string& folder) {
  LauncherModel model;
  model.folder = folder;
  model.settingsPath = joinPath(folder, "halvex.ini");
  model.launcherIniPath = joinPath(folder, "launcher.ini");
  return model;
}

void loadLauncherSettings(LauncherModel& model, bool background) {
  // This is set before anything else, so directRunWindowFactor and Save know whether the settings
  // hold only defaults.
  model.settingsUnread = background;
  if (background) {
    model.settings = Settings();
    return;
  }
  try {
    model.settings = loadSettings(model.settingsPath, nullptr);
  } catch (const std::runtime_error&) {
    // The loader's own message is replaced by one that names the file and the system's reason.
    throw std::runtime_error(unreadText(model.settingsPath));
  }
}

void loadLauncherRequest(LauncherModel& model, const ShowMessage& show) {
  if (!loadLauncherIni(model.launcherIniPath, model.request)) {
    show(MessageKind::Error, unreadText(model.launcherIniPath));
  }
  // The store's folder is used whenever the loaded game is empty: the key is missing, empty, or
  // the file is unread.
  if (model.request.game.empty()) model.request.game = findStoreGamePath();
}

std::string gameFolderOf(const LauncherModel& model, const std::string& game) {
  if (game.empty() || game.front() == '/') return game;
  return joinPath(model.folder, game);
}

int fittingWindowFactor(int width, int height) {
  // For example, a 1920 × 1080 area: factor 3 needs 1920 × 1440, which is too tall, so the loop
  // goes on to 2 (1280 × 960), which fits.
  for (int factor = 8; factor >= 2; --factor) {
    if (kFrameWidth * factor <= width && kFrameHeight * factor <= height) return factor;
  }
  return 1;
}

int directRunWindowFactor(const LauncherModel& model) {
  if (model.settingsUnread) return 0;
  return model.settings.windowFactor > 0 ? model.settings.windowFactor : model.fittingWindowFactor;
}

}  // namespace halvex::launcher

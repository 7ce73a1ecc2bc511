#include "launcher/model/launcher_save.h"

#include <sys/stat.h>

#include <stdexcept>
#include <system_error>

#include "common/files.h"
#include "common/settings_file.h"
#include "launcher/model/launcher_ini.h"
#include "launcher/model/settings_merge.h"
#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "platform/profile_file.h"

namespace halvex::launcher {

namespace {

void reportUnwritten(const ShowMessage& show, const std::string& path, const std::string& reason = "") {
  show(MessageKind::Error, "Could not write " + path + (reason.empty() ? "" : ": " + reason) + ".");
}

// The bytes in place of the file, which keeps its permission bits; "" when
// they were written, else the system's reason.
std::string replaceWithReason(const std::string& path, const std::string& text) {
  const std::string target = krv::platform::resolvePath(path);
  struct stat old {};
  const std::uint32_t mode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)
                                 ? static_cast<std::uint32_t>(old.st_mode & 0777)
                                 : krv::platform::newFileMode();
  int error = 0;
  if (krv::platform::replaceFileContent(target, text.data(), text.size(), mode, &error) ==
      krv::platform::ReplaceResult::Replaced) {
    return {};
  }
  return error != 0 ? std::error_code(error, std::generic_category()).message() : "not all of it was written";
}

// halvex.ini with the model's settings merged into the lines it holds.
bool saveSettingsInto(const LauncherModel& model, const ShowMessage& show) {
  const std::string& path = model.settingsPath;
  std::string oldText;
  if (krv::platform::pathKind(path) == krv::platform::PathKind::File) {
    try {
      const ByteBuffer bytes = readFile(path);
      oldText.assign(bytes.begin(), bytes.end());
    } catch (const std::runtime_error&) {
      // Written over, the lines it holds would be lost.
      reportUnwritten(show, path, "the file there cannot be read");
      return false;
    }
  }
  const MergedSettingsText merged = mergeSettingsText(oldText, model.settings);
  if (merged.replacedUnreadable) {
    try {
      backupSettingsFile(path);
    } catch (const std::runtime_error&) {
      reportUnwritten(show, path + ".bak");
      return false;
    }
  }
  const std::string reason = replaceWithReason(path, merged.text);
  if (!reason.empty()) {
    reportUnwritten(show, path, reason);
    return false;
  }
  if (merged.replacedUnreadable) {
    show(MessageKind::Warning, "Values in " + path +
                                   " that korvel cannot read were replaced by the launcher's; the old file is kept as " +
                                   path + ".bak.");
  }
  return true;
}

// launcher.ini with the request, the rest of its lines kept.
bool saveRequestInto(const LauncherModel& model, const ShowMessage& show) {
  const std::string& path = model.launcherIniPath;
  if (saveLauncherIni(path, model.request)) return true;
  // It is not written over when its lines cannot be read: say so, as for
  // halvex.ini.
  const bool unread = krv::platform::pathKind(path) == krv::platform::PathKind::File &&
                      !krv::platform::readProfileText(path);
  reportUnwritten(show, path, unread ? "the file there cannot be read" : "");
  return false;
}

}  // namespace

bool saveLauncherFiles(const LauncherModel& model, const ShowMessage& show) {
  removeLauncherLeftovers(model);
  const bool settingsWritten = model.settingsUnread || saveSettingsInto(model, show);
  return saveRequestInto(model, show) && settingsWritten;
}

void removeLauncherLeftovers(const LauncherModel& model) {
  removeSettingsLeftovers(model.settingsPath);
  removeWriteLeftovers(model.launcherIniPath);
}

}  // namespace halvex::launcher

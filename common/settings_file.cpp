/*
 * Connects the settings record to halvex.ini through the whole-file helpers. Loading parses only
 * when a regular file exists, saving writes the full text with writeFile, and the backup and the
 * leftover cleanup cover both the file and its .bak copy. unreadSettingsLine is a separate
 * diagnosis for the log: it stats the resolved path itself to say why the defaults apply.
 */
#include "common/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <string_view>
#include <system_error>

#include "common/files.h"
#include "common/settings_text.h"
#include "platform/file_system.h"

namespace halvex {

namespace {

// The folder a file lies in; "/" for a file at the root.
std::string folderOf(const std::string& path) {
  const std::string folder = directoryOf(path);
  // directoryOf gives "" for a path such as "/halvex.ini", because it drops the root's separator.
  return folder.empty() ? "/" : folder;
}

// What stands in the way of a path that stat refused, by its errno value.
std::string statFailure(const std::string& path, int error) {
  switch (error) {
    // The folder is named from the path as the caller gave it.
    case ENOENT: return "Ordner " + folderOf(path) + " fehlt";
    case ENOTDIR: return "kein Ordner auf dem Weg";
    case EACCES: return "keine Berechtigung";
    default: return std::system_category().message(error);
  }
}

}  // namespace

std::string defaultSettingsPath() { return joinPath(exeDirectory(), "halvex.ini"); }

Settings loadSettings(const std::string& path, SettingsMessages* messages) {
  // fileExists is false for a folder too, which is how a folder of that name yields the defaults.
  if (!fileExists(path)) return Settings();
  const ByteBuffer bytes = readFile(path);
  return parseSettingsText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), messages);
}

std::string unreadSettingsLine(const std::string& path) {
  const std::string resolved = krv::platform::resolvePath(path);
  std::string reason;
  struct stat status {};
  if (::stat(resolved.c_str(), &status) == 0) {
    if (S_ISREG(status.st_mode)) return {};
    reason = S_ISDIR(status.st_mode) ? "ein Ordner" : "keine gewöhnliche Datei";
  } else {
    const int error = errno;
    struct stat folder {};
    // A missing file counts as a first run only when its parent really is a folder. Otherwise the
    // errno value picks the reason.
    if (error == ENOENT && ::stat(folderOf(resolved).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode)) {
      return "Einstellungen: " + path + " gibt es noch nicht, es gelten die Standardwerte";
    }
    reason = statFailure(path, error);
  }
  return "Einstellungen: " + path + " nicht gelesen (" + reason + "), es gelten die Standardwerte";
}

void saveSettings(const std::string& path, const Settings& settings) {
  const std::string text = writeSettingsText(settings);
  writeFile(path, ByteBuffer(text.begin(), text.end()));
}

void backupSettingsFile(const std::string& path) {
  if (!fileExists(path)) return;
  copyFile(path, path + ".bak");
}

void removeSettingsLeftovers(const std::string& path) {
  // The .bak copy is written by its own writeFile calls, so its leftovers lie under its own name.
  removeWriteLeftovers(path);
  removeWriteLeftovers(path + ".bak");
}

}  // namespace halvex

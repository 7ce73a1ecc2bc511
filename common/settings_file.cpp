#include "common/settings_file.h"

#include "common/files.h"
#include "common/settings_text.h"

namespace halvex {

std::string defaultSettingsPath() { return joinPath(exeDirectory(), "halvex.ini"); }

Settings loadSettings(const std::string& path, std::vector<std::string>* messages) {
  if (!fileExists(path)) return Settings();
  const ByteBuffer bytes = readFile(path);
  return parseSettingsText(std::string(bytes.begin(), bytes.end()), messages);
}

void saveSettings(const std::string& path, const Settings& settings) {
  const std::string text = writeSettingsText(settings);
  writeFile(path, ByteBuffer(text.begin(), text.end()));
}

void backupSettingsFile(const std::string& path) {
  if (!fileExists(path)) return;
  writeFile(path + ".bak", readFile(path));
}

}  // namespace halvex

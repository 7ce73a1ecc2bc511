/*
 * Builds halvex.ini bytes from a list of lines. Each entry or raw line becomes one text, and the
 * texts are joined with the layout's line end.
 */
#include "tests/kit/ini_file.h"

#include <utility>

namespace kit {

IniLine iniEntry(std::string section, std::string key, std::string value) {
  IniLine line;
  line.section = std::move(section);
  line.key = std::move(key);
  line.value = std::move(value);
  return line;
}

IniLine iniRaw(std::string bytes) {
  IniLine line;
  line.raw = std::move(bytes);
  line.isRaw = true;
  return line;
}

std::string writeIniFile(const std::vector<IniLine>& lines, const IniLayout& layout) {
  std::vector<std::string> texts;
  std::string section;
  for (const IniLine& line : lines) {
    if (line.isRaw) {
      texts.push_back(line.raw);
      continue;
    }
    // Tracking starts at "", so keys before any section get no header, and a section that comes
    // back later gets a second header.
    if (line.section != section) {
      section = line.section;
      texts.push_back("[" + section + "]");
    }
    texts.push_back(line.key + "=" + line.value);
  }

  std::string file = layout.byteOrderMark ? "\xEF\xBB\xBF" : "";
  for (size_t i = 0; i < texts.size(); ++i) {
    file += texts[i];
    if (i + 1 < texts.size() || layout.endLastLine) file += layout.lineEnd;
  }
  return file;
}

}  // namespace kit

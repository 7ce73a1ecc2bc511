#pragma once
// halvex.ini files for the tests: UTF-8 text of "[section]" lines and
// "key=value" lines. Lines of the same section follow its header; a header
// is written wherever the section changes. Raw lines (comments, damaged
// lines) are written byte for byte as given, so a test can put in a NUL
// byte, invalid UTF-8 or a line of any length.

#include <string>
#include <vector>

namespace kit {

struct IniLine {
  std::string section;  // for key lines: the section they stand in ("" = before all sections)
  std::string key;
  std::string value;
  std::string raw;  // for raw lines: the whole line without its end
  bool isRaw = false;
};

// "key=value" in the section.
IniLine iniEntry(std::string section, std::string key, std::string value);
// The bytes as one line, outside the section bookkeeping.
IniLine iniRaw(std::string bytes);

struct IniLayout {
  std::string lineEnd = "\r\n";  // "\r\n" or "\n"
  bool endLastLine = true;       // false: the last line has no line end
  bool byteOrderMark = false;    // the UTF-8 mark EF BB BF before the first line
};

// The bytes of the file.
std::string writeIniFile(const std::vector<IniLine>& lines, const IniLayout& layout = {});

}  // namespace kit

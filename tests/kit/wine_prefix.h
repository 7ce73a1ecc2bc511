#pragma once
// Wine prefixes for the store's install record: a registry file written
// the way Wine writes system.reg, and the prefix's folders.
//
//   WINE REGISTRY Version 2
//   ;; All keys relative to \\Machine
//
//   #arch=win64
//
//   [Software\\Wow6432Node\\Store\\Games\\Halvex] 1734000000
//   #time=1db4e2f3c4a5b6c
//   "path"="C:\\Games\\Halvex"
//
// Key names escape '\', '[' and ']' with a backslash, names and string
// values escape '\' and '"'; control characters are C escapes (\n) or
// octal, and every character beyond ASCII is \x and its UTF-16 code unit in
// hex, four digits where a hex digit follows, else as few as it takes.

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// The value lines of a key: "name"="text" (REG_SZ), "name"=str(2):"text"
// (REG_EXPAND_SZ) and "name"=dword:0000002a. Texts are UTF-8.
std::string wineString(const std::string& name, const std::string& text);
std::string wineExpandString(const std::string& name, const std::string& text);
std::string wineDword(const std::string& name, std::uint32_t value);

struct WineKey {
  std::string path;                 // below the file's root, single backslashes
  std::vector<std::string> values;  // value lines as made above, or any line
};

// The whole file: header, #arch line (win64 or win32), then each key.
std::string wineRegistryFile(const std::vector<WineKey>& keys, bool win64 = true);

// The prefix in folder: drive_c, the dosdevices links c: → ../drive_c and
// z: → /, and system.reg holding the text. Returns the path of drive_c.
std::string writeWinePrefix(const std::string& folder, const std::string& systemReg);

}  // namespace kit

/*
 * Produces text in the form of Wine's system.reg and lays out a minimal prefix around it. Text is
 * first turned into UTF-16 code units, because the escaping works on those. ASCII passes unless
 * special, control codes become C escapes or octal, and every other unit becomes \x whose width
 * depends on the unit after it.
 */
#include "tests/kit/wine_prefix.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

// UTF-8 (taken to be valid) as UTF-16 code units.
std::vector<std::uint32_t> utf16Units(const std::string& text) {
  std::vector<std::uint32_t> units;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte alone gives the count of continuation bytes, and the mask keeps its payload
    // bits: five for a two-byte lead, three for a four-byte lead.
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    // "é" (C3 A9) gives 0x3 shifted by six, or'd with 0x29: 0xE9.
    for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    if (code >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600, which splits into D83D DE00.
      units.push_back(0xD800 + ((code - 0x10000) >> 10));
      units.push_back(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      units.push_back(code);
    }
  }
  return units;
}

bool isHexDigit(std::uint32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string escaped(const std::string& text, std::string_view specials) {
  static constexpr std::string_view kControls = ".......abtnvfr.............e....";
  const std::vector<std::uint32_t> units = utf16Units(text);
  std::string out;
  char buffer[16];
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t c = units[i];
    // 0x10000 past the end is neither a hex nor an octal digit, so the last unit takes the
    // shortest escape.
    const std::uint32_t next = i + 1 < units.size() ? units[i + 1] : 0x10000;
    if (c > 127) {
      // A reader would take a following hex digit into the escape, so "é" then "a" is \x00e9a, but
      // "é" then "z" is \xe9z.
      std::snprintf(buffer, sizeof buffer, isHexDigit(next) ? "\\x%04x" : "\\x%x", static_cast<unsigned>(c));
      out += buffer;
    } else if (c < 32) {
      // Entries other than '.' give the letter after the backslash; the rest fall to octal, so
      // code 1 is \1, or \001 when a digit 0 to 7 follows.
      if (kControls[c] != '.') {
        out += '\\';
        out += kControls[c];
      } else {
        std::snprintf(buffer, sizeof buffer, next >= '0' && next <= '7' ? "\\%03o" : "\\%o", static_cast<unsigned>(c));
        out += buffer;
      }
    } else {
      if (c == '\\' || specials.find(static_cast<char>(c)) != std::string_view::npos) out += '\\';
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string quotedName(const std::string& name) { return '"' + escaped(name, "\"") + '"'; }

}  // namespace

std::string wineString(const std::string& name, const std::string& text) {
  return quotedName(name) + "=\"" + escaped(text, "\"") + '"';
}

std::string wineExpandString(const std::string& name, const std::string& text) {
  return quotedName(name) + "=str(2):\"" + escaped(text, "\"") + '"';
}

std::string wineDword(const std::string& name, std::uint32_t value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value));
  return quotedName(name) + "=dword:" + digits;
}

std::string wineRegistryFile(const std::vector<WineKey>& keys, bool win64) {
  std::string file = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";
  file += win64 ? "#arch=win64\n" : "#arch=win32\n";
  for (const WineKey& key : keys) {
    // Escaping doubles each backslash of the path; every key gets the same two stamp lines.
    file += "\n[" + escaped(key.path, "[]") + "] 1734000000\n#time=1db4e2f3c4a5b6c\n";
    for (const std::string& value : key.values) file += value + '\n';
  }
  return file;
}

std::string writeWinePrefix(const std::string& folder, const std::string& systemReg) {
  const std::string driveC = folder + "/drive_c";
  std::filesystem::create_directories(driveC);
  std::filesystem::create_directories(folder + "/dosdevices");
  // The c: link is relative, so it resolves from dosdevices to the prefix's drive_c; a link that
  // already exists makes symlink fail and this throw.
  if (::symlink("../drive_c", (folder + "/dosdevices/c:").c_str()) != 0 ||
      ::symlink("/", (folder + "/dosdevices/z:").c_str()) != 0) {
    throw std::runtime_error("cannot link the drives of " + folder);
  }
  writeFileAt(folder + "/system.reg", std::vector<std::uint8_t>(systemReg.begin(), systemReg.end()));
  return driveC;
}

}  // namespace kit

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/game_folder_check.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "platform/file_system.h"
#include "platform/store_record.h"
#include "platform/wine_registry.h"
#include "tests/kit/wine_prefix.h"

namespace halvex {

namespace {

// Key lines of the input looked up besides the store's record.
constexpr std::size_t kLookedUpKeys = 8;

// A Wine prefix of the process with the kit's drive links (c: to its
// drive_c, z: to the root) and a few folders on drive C: its system.reg
// is the input.
struct WinePrefix {
  ScratchGame scratch{"winereg"};
  std::string prefix = scratch.root().gameFolder() + "/prefix";
  std::string driveC;
  WinePrefix() {
    driveC = kit::writeWinePrefix(prefix, "");
    for (const char* folder : {"Games/Halvex", "GOG Games/Halvex", "Spiele/B\xC3\xA4" "der"}) {
      std::filesystem::create_directories(driveC + "/" + folder);
    }
    driveC = krv::platform::canonicalPath(driveC);
  }
};

std::optional<std::string> lookUp(std::string_view text, std::string_view key, std::string_view name) {
  std::optional<std::string> value;
  neverThrows([&] { value = krv::platform::wineRegistryString(text, key, name); });
  if (value) expectResult(value->find('\0') == std::string::npos, "Registrierung: Wert mit Null");
  return value;
}

// The keys the input's first key lines name, with their escaped
// backslashes taken as single ones.
std::vector<std::string> keysOf(std::string_view text) {
  std::vector<std::string> keys;
  for (std::size_t at = 0; at < text.size() && keys.size() < kLookedUpKeys;) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty() || line.front() != '[') continue;
    std::string key;
    for (std::size_t i = 1; i < line.size() && line[i] != ']'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      key += line[i];
    }
    keys.push_back(std::move(key));
  }
  return keys;
}

bool isInside(const std::string& path, const std::string& folder) {
  return path == folder || path.starts_with(folder + "/");
}

}  // namespace

int fuzzWinereg(const std::uint8_t* data, std::size_t size) {
  static const WinePrefix wine;
  writeFile(wine.prefix + "/system.reg", ByteBuffer(data, data + size));
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  for (const std::string& key : keysOf(text)) {
    for (const std::string_view name : {"path", "", "InstallPath"}) lookUp(text, key, name);
  }
  const std::string record(kStoreGameKey);
  const std::string valueName(kStoreGameValue);
  std::optional<std::string> recorded = lookUp(text, "Software\\Wow6432Node\\" + record, valueName);
  if (!recorded) recorded = lookUp(text, "Software\\" + record, valueName);

  // The folder is one that exists, named by the recorded path; a path on
  // drive C: stays on it, as Windows keeps ".." at a drive's root.
  std::string folder;
  neverThrows([&] { folder = krv::platform::storeInstallFolder(wine.prefix, {record, valueName}); });
  if (folder.empty()) return 0;
  expectResult(recorded.has_value(), "Registrierung: Ordner ohne Eintrag");
  expectResult(krv::platform::pathKind(folder) == krv::platform::PathKind::Folder &&
                   krv::platform::canonicalPath(folder) == folder,
               "Registrierung: kein Ordner");
  const char drive = static_cast<char>((*recorded)[0] | 0x20);
  expectResult(drive == 'c' || drive == 'z', "Registrierung: Laufwerk ohne Verweis");
  if (drive == 'c') expectResult(isInside(folder, wine.driveC), "Registrierung: Pfad verlässt das Laufwerk");
  return 0;
}

}  // namespace halvex

/*
 * Reads and writes the launcher's request in the single "launcher" section of launcher.ini through
 * the platform's profile-file helpers. Every value read passes through valueIn, which cuts it to
 * kLauncherIniValueLimit characters. Loading and saving walk launcherSwitches in the same order,
 * so the keys follow the switch table. Both also run the extra text through filterExtraSwitches.
 */
#include "launcher/model/launcher_ini.h"

#include <optional>
#include <string_view>
#include <vector>

#include "launcher/model/extra_switches.h"
#include "launcher/model/launcher_switches.h"
#include "platform/profile_file.h"

namespace halvex::launcher {

namespace {

constexpr std::string_view kSection = "launcher";

// The text cut after kLauncherIniValueLimit characters, never inside one.
std::string cutToLimit(std::string value) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // UTF-8 continuation bytes (10xxxxxx) belong to the character before them and are not counted.
    // The cut therefore falls only where a character starts, and a multi-byte character is never
    // split. For example, with 1024 characters the value is resized at the byte where the 1024th
    // character begins.
    const bool continuation = (static_cast<unsigned char>(value[i]) & 0xC0) == 0x80;
    if (continuation) continue;
    if (characters == kLauncherIniValueLimit) {
      value.resize(i);
      break;
    }
    ++characters;
  }
  return value;
}

std::string valueIn(std::string_view text, std::string_view key) {
  return cutToLimit(krv::platform::findProfileValue(text, kSection, key).value_or(""));
}

}  // namespace

std::string readLauncherIniValue(const std::string& path, const std::string& key) {
  return valueIn(krv::platform::readProfileText(path).value_or(""), key);
}

bool loadLauncherIni(const std::string& path, LaunchRequest& request) {
  const std::optional<std::string> file = krv::platform::readProfileText(path);
  const std::string text = file.value_or("");
  request.game = valueIn(text, "game");
  request.room = valueIn(text, "room");
  request.newGame = valueIn(text, "new_game") == "1";
  for (const LauncherSwitch& entry : launcherSwitches) {
    // A transient switch reads nothing, so a value for it left in the file never reaches the
    // request.
    std::string value = entry.transient ? "" : valueIn(text, entry.iniKey);
    if (entry.kind == SwitchKind::Flag && value != "1") value.clear();
    request.switches[std::string(entry.option)] = std::move(value);
  }
  request.extra = filterExtraSwitches(valueIn(text, "extra"));
  // The fields were set from the file's values or from "" either way. Only whether the file could
  // be read decides the result.
  return file.has_value();
}

bool saveLauncherIni(const std::string& path, const LaunchRequest& request) {
  std::vector<krv::platform::ProfileEntry> entries;
  entries.push_back({"game", request.game});
  entries.push_back({"room", request.room});
  entries.push_back({"new_game", request.newGame ? "1" : "0"});
  for (const LauncherSwitch& entry : launcherSwitches) {
    // For a transient switch the value stays nullopt rather than "", and its entry is passed on
    // that way.
    std::optional<std::string> value;
    if (!entry.transient) {
      const auto found = request.switches.find(std::string(entry.option));
      value = found != request.switches.end() ? found->second : "";
    }
    entries.push_back({std::string(entry.iniKey), std::move(value)});
  }
  entries.push_back({"extra", filterExtraSwitches(request.extra)});
  return krv::platform::writeProfileEntries(path, kSection, entries);
}

}  // namespace halvex::launcher

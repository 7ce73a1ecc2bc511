/*
 * Builds the engine's command line from a launch request in a fixed order: the mode word, the game
 * folder, -ini and -scale for direct runs, the table switches, then the extra text. switchValue
 * returns "" for a switch that is absent, so absent and empty values are treated alike.
 */
#include "launcher/model/engine_command_line.h"

#include "launcher/model/argument_quoting.h"
#include "launcher/model/launcher_switches.h"

namespace halvex::launcher {

namespace {

bool isRoomCharacter(char c) {
  // '/' is allowed here; isAreaRoomName then requires exactly one of them.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '/';
}

std::string switchValue(const LaunchRequest& request, std::string_view option) {
  const auto found = request.switches.find(std::string(option));
  return found != request.switches.end() ? found->second : std::string();
}

void appendOption(std::string& line, std::string_view option, const std::string& value) {
  line += ' ';
  line += option;
  line += ' ';
  line += quoteIfNeeded(value);
}

void appendSwitch(std::string& line, const LauncherSwitch& entry, const std::string& value) {
  switch (entry.kind) {
    case SwitchKind::Flag:
      // A flag is written only when its value is exactly "1"; any other non-empty value adds
      // nothing.
      if (value == "1") {
        line += ' ';
        line += entry.option;
      }
      return;
    case SwitchKind::Value:
      appendOption(line, entry.option, value);
      return;
    case SwitchKind::List: {
      constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
      // The value is split on runs of whitespace, and each word gets its own option: "a  b" for -x
      // gives " -x a -x b".
      std::size_t start = value.find_first_not_of(kWhiteSpace);
      while (start != std::string::npos) {
        const std::size_t end = value.find_first_of(kWhiteSpace, start);
        appendOption(line, entry.option, value.substr(start, end - start));
        start = value.find_first_not_of(kWhiteSpace, end);
      }
      return;
    }
  }
}

}  // namespace

bool isAreaRoomName(const std::string& room) {
  if (room.empty()) return false;
  for (const char c : room) {
    if (!isRoomCharacter(c)) return false;
  }
  const std::size_t slash = room.find('/');
  // "a/b" passes; "/ab", "ab/" and "a/b/c" fail.
  return slash != std::string::npos && slash == room.rfind('/') && slash != 0 && slash + 1 != room.size();
}

std::string buildEngineCommandLine(const LaunchRequest& request, const std::string& settingsPath,
                                   int windowFactor) {
  const bool showcase = switchValue(request, "-showcase") == "1";
  std::string line;
  if (showcase) {
    line = "-showcase";
  } else if (isAreaRoomName(request.room)) {
    line = "-game " + request.room;
  } else {
    line = request.newGame ? "-game" : "-shell";
  }
  if (!request.game.empty()) line += " -data " + quoteArgument(request.game);
  // A run is direct when it starts in the game or loads a save, as in "-shell -load x", but never
  // in showcase mode.
  const bool direct = !showcase && (line.starts_with("-game") || !switchValue(request, "-load").empty());
  // When the request has its own -ini, the settings path is left out, and that -ini is written
  // later from the switch table.
  if (direct && !settingsPath.empty() && switchValue(request, "-ini").empty()) {
    line += " -ini " + quoteArgument(settingsPath);
  }
  // The size comes from the Graphics page whichever file the run reads:
  // a direct run takes none from any settings file.
  if (direct && windowFactor > 1 && switchValue(request, "-scale").empty()) {
    line += " -scale " + std::to_string(windowFactor);
  }

  for (const LauncherSwitch& entry : launcherSwitches) {
    const bool showcaseOption = entry.option.starts_with("-showcase-");
    // The -showcase entry itself is skipped in showcase mode, so the mode word does not appear
    // twice. Outside that mode its value is not "1", so it adds nothing.
    if (showcase ? entry.option != "-mute" && !showcaseOption : showcaseOption) continue;
    const std::string value = switchValue(request, entry.option);
    if (!value.empty()) appendSwitch(line, entry, value);
  }

  // The extra text is appended exactly as typed, without quoting.
  if (!showcase && !request.extra.empty()) line += ' ' + request.extra;
  return line;
}

}  // namespace halvex::launcher

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "launcher/model/argument_quoting.h"
#include "launcher/model/engine_command_line.h"
#include "launcher/model/extra_switches.h"
#include "launcher/model/launcher_ini.h"
#include "launcher/model/launcher_model.h"
#include "launcher/model/launcher_switches.h"
#include "platform/command_line.h"

namespace halvex {

namespace {

using launcher::LauncherSwitch;
using launcher::LaunchRequest;
using launcher::SwitchKind;
using Words = std::vector<std::string>;

// The launcher's state in a scratch folder of the process: its
// launcher.ini is the input.
struct LauncherFolder {
  ScratchGame folder{"launcherini"};
  launcher::LauncherModel state = launcher::launcherModelIn(folder.root().gameFolder());
};

void checkRequest(const LaunchRequest& request) {
  expectResult(request.switches.size() == launcher::kLauncherSwitchCount, "launcher.ini: nicht jeder Schalter");
  for (const LauncherSwitch& entry : launcher::launcherSwitches) {
    const auto found = request.switches.find(std::string(entry.option));
    expectResult(found != request.switches.end(), "launcher.ini: Schalter fehlt");
    if (entry.transient) expectResult(found->second.empty(), "launcher.ini: flüchtiger Schalter gelesen");
    if (entry.kind == SwitchKind::Flag) expectResult(found->second.empty() || found->second == "1", "launcher.ini: Schalterwert");
  }
}

// Every word split from the text comes back whole through quoteArgument,
// and through quoteIfNeeded when it is not empty.
void checkQuoting(const std::string& text) {
  for (const std::string& word : krv::platform::splitCommandLine(text)) {
    expectResult(krv::platform::splitCommandLine(launcher::quoteArgument(word)) == Words{word},
                 "Anführung: das Wort kommt anders zurück");
    if (!word.empty()) {
      expectResult(krv::platform::splitCommandLine(launcher::quoteIfNeeded(word)) == Words{word},
                   "Anführung: das Wort kommt ohne Not anders zurück");
    }
  }
}

// The engine's arguments the request stands for.
Words expectedArguments(const LaunchRequest& request, const std::string& settingsPath) {
  const auto value = [&](std::string_view option) {
    const auto found = request.switches.find(std::string(option));
    return found != request.switches.end() ? found->second : std::string();
  };
  const bool showcase = value("-showcase") == "1";
  Words words;
  if (showcase) {
    words = {"-showcase"};
  } else if (launcher::isAreaRoomName(request.room)) {
    words = {"-game", request.room};
  } else {
    words = {request.newGame ? "-game" : "-shell"};
  }
  if (!request.game.empty()) words.insert(words.end(), {"-data", request.game});
  if (!showcase && (words.front() == "-game" || !value("-load").empty()) && value("-ini").empty()) {
    words.insert(words.end(), {"-ini", settingsPath});
  }
  for (const LauncherSwitch& entry : launcher::launcherSwitches) {
    const bool showcaseOption = entry.option.starts_with("-showcase-");
    if (showcase ? entry.option != "-mute" && !showcaseOption : showcaseOption) continue;
    const std::string text = value(entry.option);
    const std::string option(entry.option);
    if (entry.kind == SwitchKind::Flag) {
      if (text == "1") words.push_back(option);
    } else if (entry.kind == SwitchKind::Value) {
      if (!text.empty()) words.insert(words.end(), {option, text});
    } else {
      constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
      for (std::size_t start = text.find_first_not_of(kWhiteSpace); start != std::string::npos;) {
        const std::size_t end = text.find_first_of(kWhiteSpace, start);
        words.insert(words.end(), {option, text.substr(start, end - start)});
        start = text.find_first_not_of(kWhiteSpace, end);
      }
    }
  }
  if (!showcase && !request.extra.empty()) {
    for (std::string& word : krv::platform::splitCommandLine(request.extra)) words.push_back(std::move(word));
  }
  return words;
}

void checkCommandLine(const LaunchRequest& request, const std::string& settingsPath) {
  const std::string line = launcher::buildEngineCommandLine(request, settingsPath);
  expectResult(krv::platform::splitCommandLine(line) == expectedArguments(request, settingsPath),
               "Befehlszeile: gespalten gibt sie andere Argumente");
}

}  // namespace

int fuzzLauncherini(const std::uint8_t* data, std::size_t size) {
  static const LauncherFolder folder;
  const std::string& path = folder.state.launcherIniPath;
  writeFile(path, ByteBuffer(data, data + size));
  // The transient switches the file names, the showcase among them, for
  // a request that holds them too.
  std::map<std::string, std::string> transients;
  for (const LauncherSwitch& entry : launcher::launcherSwitches) {
    if (entry.transient) {
      transients[std::string(entry.option)] = launcher::readLauncherIniValue(path, std::string(entry.iniKey));
    }
  }

  // Load, save and load again give the same request.
  LaunchRequest first;
  neverThrows([&] { launcher::loadLauncherIni(path, first); });
  checkRequest(first);
  bool saved = false;
  neverThrows([&] { saved = launcher::saveLauncherIni(path, first); });
  expectResult(saved, "launcher.ini: nicht geschrieben");
  LaunchRequest second;
  neverThrows([&] { launcher::loadLauncherIni(path, second); });
  expectResult(second == first, "launcher.ini: das Gespeicherte liest sich anders");

  // The filter changes nothing more the second time, on the saved extra
  // text and on the whole input as one.
  const std::string text(reinterpret_cast<const char*>(data), size);
  expectResult(launcher::filterExtraSwitches(first.extra) == first.extra, "Zusatztext: zweimal gefiltert anders");
  const std::string filtered = launcher::filterExtraSwitches(text);
  expectResult(launcher::filterExtraSwitches(filtered) == filtered, "Zusatztext: zweimal gefiltert anders");

  checkQuoting(text);
  checkQuoting(first.extra);

  // The engine's command line of the request as read, and of one with the
  // transient switches and the whole input as its extra text.
  checkCommandLine(first, folder.state.settingsPath);
  LaunchRequest every = first;
  every.extra = text;
  for (const auto& [option, value] : transients) every.switches[option] = value;
  checkCommandLine(every, folder.state.settingsPath);
  return 0;
}

}  // namespace halvex

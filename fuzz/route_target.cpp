#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "engine/game/game_session.h"
#include "engine/game/session_state.h"
#include "engine/tools/autopilot/autopilot.h"
#include "engine/tools/autopilot/route_step.h"
#include "engine/tools/autopilot/routes.h"
#include "engine/tools/session/developer_session_tools.h"
#include "engine/world/world.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "tests/kit/kit_route_game.h"

namespace halvex {

namespace {

constexpr const char* kFirstRoute = "01_tessival";
constexpr const char* kInputRoute = "02_dorf";

// Thrown by the tick hook when an input has used its ticks.
struct TicksUsed {};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The kit routes' game in a session of the process, played through the
// program's first route once: each input starts from the state that route
// left, its play-through save.
class RouteGame {
 public:
  RouteGame() {
    kit::writeKitRouteGame(game_.root().gameFolder());
    session_ = std::make_unique<game::GameSession>(game_.root(), nullptr, game::WorldRules{}, makeDeveloperSessionTools());
    session_->start(game::GameStartOptions{});
    const ByteBuffer bytes = readFile(KORVEL_FUZZ_FIRST_ROUTE);
    Autopilot pilot = autopilot();
    if (!pilot.runRoute(kFirstRoute, std::string(bytes.begin(), bytes.end()))) {
      failUnexpected("Route", "die erste Route läuft nicht: " + pilot.routeMessage + pilot.failureReason);
    }
    base_ = pilot.playthroughSaves.at(kFirstRoute);
  }

  // A new autopilot on the session, silent, that puts the scene right after
  // a load as the showcase does.
  Autopilot autopilot() const {
    Autopilot pilot(game_.root(), session_->world(), session_->itemSystem());
    pilot.onLine = [](const std::string&) {};
    pilot.beforeLoad = [this] { session_->rebuildScene(); };
    return pilot;
  }

  // The session back at the first route's end; aborts unless it writes
  // the same state again.
  void restore() const {
    std::vector<std::uint8_t> again;
    const bool loaded = readerAccepts({}, [&] {
      session_->loadState(base_);
      again = game::writeSessionState(session_->world());
    });
    expectResult(loaded && again == base_, "Route: der Grundzustand lädt nicht wieder");
  }

  const std::vector<std::uint8_t>& base() const { return base_; }

 private:
  ScratchGame game_{"route"};
  std::unique_ptr<game::GameSession> session_;
  std::vector<std::uint8_t> base_;
};

// leadingInt against the C library: a sign and digits at the start of the
// word, the value saturated at the 32-bit limits.
void checkLeadingInt(const std::string& word) {
  const std::int32_t value = leadingInt(word);
  const std::size_t digits = word.size() > 0 && (word[0] == '+' || word[0] == '-') ? 1 : 0;
  if (digits >= word.size() || word[digits] < '0' || word[digits] > '9') {
    expectResult(value == 0, "Route: Zahl ohne Ziffern");
    return;
  }
  const long long parsed = std::strtoll(word.c_str(), nullptr, 10);
  const long long expected = std::clamp<long long>(parsed, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max());
  expectResult(value == expected, "Route: Zahl falsch gelesen");
  expectResult(wordAsInt(word, 17) == value, "Route: wordAsInt");
}

void checkStep(const std::string& line) {
  const RouteStep step = splitRouteStep(line);
  std::string joined;
  for (const std::string* word : {&step.word, &step.arguments[0], &step.arguments[1], &step.arguments[2]}) {
    for (const char c : *word) expectResult(!isBlank(c), "Route: Wort mit Leerzeichen");
    if (word->empty()) continue;
    expectResult(line.find(*word) != std::string::npos, "Route: Wort nicht aus der Zeile");
    joined += *word;
  }
  std::size_t first = 0;
  while (first < line.size() && isBlank(line[first])) ++first;
  expectResult(step.word.empty() == (first == line.size()), "Route: Befehlswort fehlt");
  expectResult(step.number == leadingInt(step.arguments[0]), "Route: Zahl des ersten Arguments");
  expectResult(wordAsInt("", 17) == 17, "Route: wordAsInt ohne Wort");
  for (const std::string& argument : step.arguments) {
    checkLeadingInt(argument);
    expectResult(std::isfinite(wordAsFloat(argument)), "Route: Bruchzahl nicht endlich");
  }
}

// The line functions on every line: the lines give the text back, the
// strip takes only trailing CR and blanks, the count agrees.
void checkLines(std::string_view text) {
  RouteLines lines(text);
  std::string line;
  std::string rebuilt;
  std::int32_t number = 0;
  std::int32_t commands = 0;
  while (lines.next(line)) {
    expectResult(lines.lineNumber() == ++number, "Route: Zeilennummer");
    expectResult(line.find('\n') == std::string::npos, "Route: Zeile mit LF");
    if (number > 1) rebuilt += '\n';
    rebuilt += line;
    const std::string original = line;
    const bool command = isRouteCommandLine(line);
    expectResult(original.starts_with(line), "Route: mehr als das Ende gekürzt");
    for (std::size_t i = line.size(); i < original.size(); ++i) {
      expectResult(original[i] == '\r' || original[i] == ' ', "Route: anderes als CR und Leerzeichen gekürzt");
    }
    expectResult(line.empty() || (line.back() != '\r' && line.back() != ' '), "Route: Ende nicht gekürzt");
    expectResult(command == (!line.empty() && line.front() != '#'), "Route: Befehlszeile falsch erkannt");
    if (command) {
      ++commands;
      checkStep(line);
    }
  }
  if (!text.empty() && text.back() == '\n') rebuilt += '\n';
  expectResult(rebuilt == text, "Route: die Zeilen geben den Text nicht wieder");
  expectResult(countRouteCommands(text) == commands, "Route: Befehle falsch gezählt");
}

}  // namespace

int fuzzRoute(const std::uint8_t* data, std::size_t size) {
  static const RouteGame game;
  const std::string text(reinterpret_cast<const char*>(data), size);
  checkLines(text);

  game.restore();
  Autopilot pilot = game.autopilot();
  pilot.playthroughSaves[kFirstRoute] = game.base();
  std::int32_t ticks = 0;
  pilot.onTick = [&ticks] {
    if (++ticks >= kFuzzRouteTicks) throw TicksUsed{};
  };
  try {
    const bool ran = pilot.runRoute(kInputRoute, text);
    expectResult(ran || !pilot.failureReason.empty(), "Route: gescheitert ohne Grund");
    expectResult(ran || pilot.routeMessage.empty() || pilot.routeMessage.starts_with(std::string(kInputRoute) + ".route Zeile "),
                 "Route: Meldung ohne Route und Zeile");
  } catch (const TicksUsed&) {
    expectResult(ticks == kFuzzRouteTicks, "Route: Takte falsch gezählt");
  } catch (const std::exception& e) {
    failUnexpected("Ausnahme der Route", e.what());
  }
  return 0;
}

}  // namespace halvex

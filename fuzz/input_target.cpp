#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/game/input_script.h"
#include "engine/world/world.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/world_game.h"
#include "tests/kit/kit_game.h"

namespace halvex {

namespace {

constexpr const char* kSequenceFile = "input.txt";

// The errors of loading a room by a name from the bytes.
const std::initializer_list<std::string_view> kRoomErrors = {"Raum als gebiet/raum erwartet: ", "Datei nicht lesbar: ",
                                                             "Unzulässiger Datenname: "};

bool sortedByTick(const std::vector<game::InputEvent>& events) {
  return std::is_sorted(events.begin(), events.end(),
                        [](const game::InputEvent& a, const game::InputEvent& b) { return a.tick < b.tick; });
}

}  // namespace

int fuzzInput(const std::uint8_t* data, std::size_t size) {
  static const WorldGame game("input");
  // The bytes as the value of -input and as the file it names.
  const std::string value(reinterpret_cast<const char*>(data), size);
  readerAccepts({"-input: "}, [&] { expectResult(sortedByTick(game::parseInputScript(value)), "-input: Reihenfolge"); });
  game.scratch().put(kSequenceFile, data, size);
  std::string text;
  neverThrows([&] { text = game::readInputScriptText("@" + game.scratch().root().path(kSequenceFile)); });
  std::vector<game::InputEvent> events;
  if (!readerAccepts({"-input: "}, [&] { events = game::parseInputScript(text); })) return 0;
  expectResult(sortedByTick(events), "-input: Ereignisse nicht nach Takt geordnet");

  // Every tick up to the last event is played; the World events go to a
  // World in the kit game's start room, made for the first of them.
  std::unique_ptr<game::World> world;
  game::InputScript script(std::move(events));
  const std::int64_t last = script.events.empty() ? 0 : std::min(script.events.back().tick, kFuzzInputTicks);
  for (std::int64_t tick = 0; tick <= last; ++tick) {
    game::InputFrame frame;
    frame.time = static_cast<double>(tick) / 30.0;
    std::string typed;
    std::vector<game::InputEvent> passed;
    neverThrows([&] { script.playTick(tick, frame, typed, passed); });
    for (const game::InputEvent& event : passed) {
      const bool worldEvent = event.kind >= game::kInputGoto && event.kind <= game::kInputClickZone;
      if (worldEvent && world == nullptr) world = game.enterRoom(kit::kKitStartRoom);
      if (world == nullptr) continue;
      // The game state logs an event's error and goes on, as the World
      // does here: a goto to a room that does not load fails so.
      readerAccepts(kRoomErrors, [&] {
        expectResult(game::InputScript::applyWorldEvent(*world, event, frame) == worldEvent,
                     "-input: Weltereignis falsch erkannt");
      });
    }
  }
  return 0;
}

}  // namespace halvex

#include <memory>
#include <vector>

#include "engine/game/session_state.h"
#include "engine/world/world.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/state_world.h"

namespace halvex {

namespace {

using BytesSessionTarget = std::vector<std::uint8_t>;

// The reader's and its parts' errors, and those of loading the room it
// names (only its name and variant come from the bytes).
const std::initializer_list<std::string_view> kSessionErrors = {
    "Spielstand: ",          "Magie im Spielstand: ",           "Kampf im Spielstand: ", "ItemsState: ",
    "Handlung im Spielstand: ", "Raum als gebiet/raum erwartet: ", "Datei nicht lesbar: "};

bool load(game::World& world, const BytesSessionTarget& bytes) {
  return readerAccepts(kSessionErrors, [&] {
    game::loadSessionState(world, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  });
}

BytesSessionTarget written(game::World& world) {
  BytesSessionTarget bytes;
  neverThrows([&] { bytes = game::writeSessionState(world); });
  return bytes;
}

}  // namespace

int fuzzSession(const std::uint8_t* data, std::size_t size) {
  static const StateWorld session("session");
  game::World& world = session.world();
  if (size > UINT32_MAX) return 0;

  const BytesSessionTarget before = written(world);
  const bool loaded = readerAccepts(kSessionErrors, [&] {
    game::loadSessionState(world, data, static_cast<std::uint32_t>(size));
  });
  if (!loaded) {
    expectResult(written(world) == before, "Spielstand: ein gescheitertes Laden hat die Welt geändert");
    return 0;
  }
  // The state read is written, and what it writes reads back the same. A
  // story whose game has ended loads (the game then ends), but is no state
  // that can be saved.
  if (world.storyState.gameEnded == 0) {
    const BytesSessionTarget first = written(world);
    expectResult(load(world, first) && written(world) == first, "Spielstand: das Geschriebene liest sich anders");
  }
  expectResult(load(world, session.base()) && written(world) == session.base(),
               "Spielstand: der Grundzustand lädt nicht wieder");
  return 0;
}

}  // namespace halvex

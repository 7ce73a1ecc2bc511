/*
 * Puts the input into a scratch game beside the kit's demo door keys and item tables, loads the
 * door keys and ammunition, and checks that each loaded entry is found again by its own keys.
 */
#include "engine/gamedata/door_keys.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "tests/kit/demo_tables.h"

namespace halvex {

namespace {

// The kit game's door keys and item tables.
const ScratchGame& withDoorKeys(ScratchGame& game) {
  kit::addDemoDoorKeys(game.kitGame());
  kit::addDemoItemTables(game.kitGame());
  return game;
}

struct DoorKeyGame {
  ScratchGame game{"doorkeys"};
  // Declared after game, so the game is built and stocked before ChosenFiles takes it.
  ChosenFiles files{withDoorKeys(game), kFuzzDoorKeyFiles};
};

}  // namespace

int fuzzDoorkeys(const std::uint8_t* data, std::size_t size) {
  static const DoorKeyGame setup;
  // When put refuses the bytes, nothing is loaded for this input.
  if (!setup.files.put(data, size)) return 0;
  DoorKeyTables tables;
  neverThrows([&] { tables = loadDoorKeysAndAmmo(setup.game.root()); });
  for (const DoorKeyEntry& entry : tables.doorKeys) {
    expectResult(findDoorKeyEntry(tables.doorKeys, entry.area + "/" + entry.room, entry.door) != nullptr,
                 "door_key: Eintrag nicht wiedergefunden");
  }
  for (const AmmoEntry& entry : tables.ammo) {
    expectResult(findAmmoEntry(tables, entry.name) != nullptr, "weapons: Munition nicht wiedergefunden");
  }
  return 0;
}

}  // namespace halvex

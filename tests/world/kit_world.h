#pragma once
// Worlds on the kit game (tests/kit/kit_game.h) for tests: the game folder
// is written once per test suite; kitRoom gives a World a kit room with its
// floors without loading it; hallRoom, gateRoom and turnedRoom add the
// rooms of kit::hallRoomSpec, kit::gateRoomSpec and kit::turnedRoomSpec to
// the folder; makeParty gives a
// World the kit game's hero and companion.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/data_root.h"
#include "engine/world/animation_store.h"
#include "engine/world/room.h"
#include "engine/world/world.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_rooms.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/world_rooms.h"
#include "tests/world/headless_run.h"
#include "tests/world/nav_room.h"

namespace halvex::game::test {

class KitWorldTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    clearAnimationStoreCatalogues();
    folder_ = new kit::TempFolder;
    kit::writeDemoGame(folder_->path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
    written_.clear();
    clearAnimationStoreCatalogues();
  }

  static DataRoot root() { return DataRoot(folder_->path()); }
  static const kit::KitGame& game() { return kit::kitGame(); }

  // The kit room of that name with its floors, as a loaded room holds them.
  static std::unique_ptr<Room> kitRoom(const std::string& name) {
    auto room = std::make_unique<Room>();
    room->name = name;
    room->navMesh = readNavRoom(kit::kitRoomSpec(name)).mesh;
    return room;
  }

  // The names of kit::hallRoomSpec's, kit::gateRoomSpec's and
  // kit::turnedRoomSpec's rooms in the game folder, written there on first
  // use. They are no rooms of the area table.
  static std::string hallRoom() { return probeRoom("probe/halle", kit::hallRoomSpec); }
  static std::string gateRoom() { return probeRoom("probe/tor", kit::gateRoomSpec); }
  static std::string turnedRoom() { return probeRoom("probe/wende", kit::turnedRoomSpec); }

  // The kit hero and companion, created at the position in this order and
  // made the party; the hero is its selected leader.
  static void makeParty(World& world, Vec3 position) {
    for (const kit::KitCharacter* member : {&game().hero, &game().companion}) {
      addPartyMember(world, member->name, position);
    }
  }

 private:
  static std::string probeRoom(const std::string& name, kit::RoomSpec (*spec)()) {
    if (written_.insert(name).second) {
      // The readers only check the colour cube's size.
      const kit::Bytes colourCube(262144, 0);
      kit::writeRoom(folder_->path(), name, kit::roomParts(kit::roomSections(spec(), colourCube)));
    }
    return name;
  }

  static inline kit::TempFolder* folder_ = nullptr;
  static inline std::set<std::string> written_;
};

// Expects the character at the position, to a thousandth of a unit.
inline void expectAt(const Character& character, Vec3 want) {
  EXPECT_NEAR(character.position.x, want.x, 1e-3f) << character.name;
  EXPECT_NEAR(character.position.y, want.y, 1e-3f) << character.name;
  EXPECT_NEAR(character.position.z, want.z, 1e-3f) << character.name;
}

}  // namespace halvex::game::test

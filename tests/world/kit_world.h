#pragma once
// Worlds on the kit game (tests/kit/kit_game.h) for tests: the game folder
// is written once per test suite; kitRoom gives a World a kit room with its
// floors without loading it; hallRoom adds the room of kit::hallRoomSpec to
// the folder; makeParty gives a World the kit game's hero and companion.

#include <gtest/gtest.h>

#include <memory>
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
    hallWritten_ = false;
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

  // The name of kit::hallRoomSpec's room in the game folder, written there
  // on first use. It is no room of the area table.
  static std::string hallRoom() {
    static const std::string name = "probe/halle";
    if (!hallWritten_) {
      // The readers only check the colour cube's size.
      const kit::Bytes colourCube(262144, 0);
      kit::writeRoom(folder_->path(), name, kit::roomParts(kit::roomSections(kit::hallRoomSpec(), colourCube)));
      hallWritten_ = true;
    }
    return name;
  }

  // The kit hero and companion, created at the position in this order and
  // made the party; the hero is its selected leader.
  static void makeParty(World& world, Vec3 position) {
    for (const kit::KitCharacter* member : {&game().hero, &game().companion}) {
      Character* character = world.createCharacter(member->name, position, 0.0f, -1);
      character->inParty = 1;
      world.party.push_back({character->id, static_cast<std::uint8_t>(world.party.empty() ? 1 : 0)});
    }
    world.selectedIndex = 0;
    world.heroId = world.party.front().characterId;
  }

 private:
  static inline kit::TempFolder* folder_ = nullptr;
  static inline bool hallWritten_ = false;
};

}  // namespace halvex::game::test

#pragma once
// Worlds on the kit game (tests/kit/kit_game.h) for tests: the game folder
// is written once per test suite; kitRoom gives a World a kit room with its
// floors without loading it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/data_root.h"
#include "engine/world/animation_store.h"
#include "engine/world/room.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_rooms.h"
#include "tests/kit/temp_folder.h"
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

 private:
  static inline kit::TempFolder* folder_ = nullptr;
};

}  // namespace halvex::game::test

#pragma once
// An autopilot on a World of the kit game's tutorial variant
// (kit_tutorial.h), its path variant (kit_paths.h), its finale variant
// (kit_finale.h) or the kit routes' game (kit_route_game.h) with the game's
// items, dialogue and combat; the combat records its calls, so a test sees
// the hero's actions the autopilot queued. The autopilot's lines are
// collected.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gamedata/build_game_data.h"
#include "engine/gamedata/door_keys.h"
#include "engine/rules/game_world_rules.h"
#include "engine/rules/item_system.h"
#include "engine/tools/autopilot/autopilot.h"
#include "engine/world/world.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_finale.h"
#include "tests/kit/kit_paths.h"
#include "tests/kit/kit_route_game.h"
#include "tests/kit/kit_tutorial.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {

using Texts = std::vector<std::string>;

// The game folder that Write writes, once per test suite.
template <void (*Write)(const std::string& folder)>
class KitFolderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    clearAnimationStoreCatalogues();
    folder_ = new kit::TempFolder;
    Write(folder_->path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
    clearAnimationStoreCatalogues();
  }
  static DataRoot root() { return DataRoot(folder_->path()); }

 private:
  static inline kit::TempFolder* folder_ = nullptr;
};

inline void writeTutorialGame(const std::string& folder) { kit::writeDemoGame(folder, true); }
inline void writePathGame(const std::string& folder) { kit::writeKitPathGame(folder); }
inline void writeFinaleGame(const std::string& folder) { kit::writeKitFinaleGame(folder); }
inline void writeRouteGame(const std::string& folder) { kit::writeKitRouteGame(folder); }

using TutorialFolderTest = KitFolderTest<writeTutorialGame>;
using PathFolderTest = KitFolderTest<writePathGame>;
using FinaleFolderTest = KitFolderTest<writeFinaleGame>;
using RouteGameFolderTest = KitFolderTest<writeRouteGame>;

template <class Folder>
class AutopilotOn : public Folder {
 protected:
  void SetUp() override {
    pilot.onLine = [this](const std::string& line) { lines.push_back(line); };
  }

  // The hero's actions the combat was asked for, "<action>" each.
  Texts actions() const {
    Texts found;
    for (const std::string& call : calls) {
      if (call.starts_with("combat.setTarget ")) found.push_back(call.substr(call.rfind(' ') + 1));
    }
    return found;
  }

  GameData catalogue = buildGameData(Folder::root());
  ItemSystem items{catalogue, loadDoorKeysAndAmmo(Folder::root())};
  CallLines calls;
  RecordingCombat combat{calls};
  World world{Folder::root(), nullptr, &combat, &items, nullptr, nullptr, gameWorldRules()};
  Autopilot pilot{Folder::root(), world, items};
  Texts lines;
};

using AutopilotTest = AutopilotOn<TutorialFolderTest>;
using PathAutopilotTest = AutopilotOn<PathFolderTest>;
using FinaleAutopilotTest = AutopilotOn<FinaleFolderTest>;

}  // namespace halvex::game::test

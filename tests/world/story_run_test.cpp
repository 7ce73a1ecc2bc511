// A headless run through the story on the kit game: a new game in
// tessival/dockside, a companion left out of the party and sent to the
// camp, the hero through the market to the camp room ovlen/h_camptp,
// where the companion waits, back over the world map, and the story's
// saved part read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/world/game_api_impl.h"
#include "engine/world/world.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

class StoryRunTest : public KitWorldTest {};

TEST_F(StoryRunTest, ToTheCampAndBackOverTheMap) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  CapturedLog log;
  resetScriptLogCount();
  world.startNewGame();
  // The start room's script makes the party: the hero and a companion.
  ASSERT_EQ(world.party.size(), 2u);
  const std::int32_t companion = world.party[1].characterId;
  ASSERT_EQ(world.findCharacter(companion)->name, game().companion.name);
  world.findCharacter(companion)->maxHitPoints = 77;
  // The companion choice leaves her out, and she is sent to the camp.
  world.chooseCompanions({});
  world.camp.setCompanions({}, {companion});
  world.camp.sendToCamp(-1);

  // The hero runs out to the market once the exit is open (32nd tick) ...
  runTicks(world, {{40, exitCommand(1, true)}}, 60);
  ASSERT_EQ(world.room->name, kit::kKitMarket);
  // ... and a script of the market sends him on to the camp.
  world.storyState.sendCharToScene(world.heroId, kit::kKitCampRoom, 0);
  runTicks(world, {}, 1);
  ASSERT_EQ(world.room->name, kit::kKitCampRoom);
  const Character* waiting = nullptr;
  for (const auto& entry : world.characters) {
    if (entry.second.handle == game().companion.handleBase) waiting = &entry.second;
  }
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->maxHitPoints, 77);

  // Back over the world map.
  world.storyState.showMap();
  const std::vector<MapPlace>& places = world.storyState.mapPlaces();
  const auto dockside = std::find_if(places.begin(), places.end(),
                                     [](const MapPlace& place) { return place.room == kit::kKitStartRoom; });
  EXPECT_TRUE(world.travelToMapPlace(static_cast<std::int32_t>(dockside - places.begin())));
  runTicks(world, {}, 1);
  EXPECT_EQ(world.room->name, kit::kKitStartRoom);

  EXPECT_EQ(log.lines(),
            (Lines{
                "Raum tessival/dockside betreten (Ankunft Ausgang -1), Variante 0, 1 Ausgänge, Takt 0",
                "Skript tessival/dockside: log_string(\"Neues Spiel am Hafen\")",
                "Takt 0: Gefährtenwahl, Gruppe hat 1 Helden",
                "Takt 0: HISMERA geht ins Lager",
                "Skript tessival/dockside: log_string(\"Der Hafen wartet\")",
                "Takt 40: Befehl Ausgang 1 laufend",
                "Raum tessival/markt betreten (Ankunft Ausgang 1), Variante 2, 2 Ausgänge, Takt 53",
                "Takt 60: Raumwechsel nach ovlen/h_camptp angestoßen (193 send_char_to_scene (n 0)), Zustand bleibt 0",
                "Raum ovlen/h_camptp betreten (Ankunft Ausgang -1, 193 send_char_to_scene (n 0)), Variante 0, "
                "1 Ausgänge, Takt 61",
                "Takt 61: Weltkarte frei (show_map)",
                "Raum tessival/dockside betreten (Ankunft Ausgang 1, Weltkarte Der Hafen), Variante 0, 1 Ausgänge, "
                "Takt 61",
            }));

  // The story's part of a saved game reads back to the same bytes.
  std::vector<std::uint8_t> saved;
  world.storyState.save(saved);
  World loaded(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  loaded.storyState.load(viewOf(saved), true);
  std::vector<std::uint8_t> again;
  loaded.storyState.save(again);
  EXPECT_EQ(again, saved);
  EXPECT_EQ(loaded.storyState.history, (std::vector<HistoryEntry>{{"HISMERA", game().companion.handleBase}}));
  EXPECT_EQ(loaded.storyState.visitedRooms,
            (std::set<std::string>{kit::kKitCampRoom, kit::kKitStartRoom, kit::kKitMarket}));
}

}  // namespace
}  // namespace halvex::game::test

// The run reports: the script-function lines and the listing of a room
// whose projections are worked out by hand (kit::gateRoomSpec).

#include "engine/tools/session/run_reports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/game/gate_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

using Texts = std::vector<std::string>;

TEST(ScriptFunctionGroupTest, ListsTheMostCalledFirstAndAtMostTwentyFive) {
  std::map<std::uint32_t, std::uint64_t> thirty;
  for (std::uint32_t n = 0; n < 30; ++n) thirty[n] = 100 + n;
  std::string top;
  for (std::uint32_t n = 29; n >= 5; --n) top += " " + std::to_string(n) + ":" + std::to_string(100 + n);

  CapturedLog log;
  logScriptFunctionGroup("Skriptfunktionen bedient", thirty);
  logScriptFunctionGroup("Gleich", {{17, 250}, {3, 250}, {298, 6001}, {5, 1}});
  logScriptFunctionGroup("Leer", {});
  EXPECT_EQ(log.lines(), (Texts{"Skriptfunktionen bedient (30 Funktionen):" + top,
                                "Gleich (4 Funktionen): 298:6001 17:250 3:250 5:1", "Leer (0 Funktionen):"}));
}

class RoomListingTest : public GateWorldTest {};

// Frame positions from the projection of kit::gateRoomSpec (a view of the
// picture's size, unscrolled): exit 3's centre (0,50,100) lies at (160,
// 74.5), exit 4's (0,30,50) at (160, 94.1), exit 5's (100,50,−50) at
// (218.1, 114.2), zone 20's (−120,40,−120) at (81.1, 146.3), the heroes
// aside at (−180,0,80) at (80.2, 98.7) and (0,0,−50) at (160, 136.3).
TEST_F(RoomListingTest, ListsExitsZonesAndFiguresWithTheirFramePositions) {
  openExit(kit::kGateExit);
  place("nM\xFCller", {0, 0, -50});  // no model of its own
  CapturedLog log;
  logRoomListing(*world);
  EXPECT_EQ(log.lines(), (Texts{
                             "  Ausgang 3 -> tessival/markt (Ankunft 1), Mitte im Bild 160,74",
                             "  Ausgang 4 -> tessival/markt (Ankunft 1) gesperrt, Mitte im Bild 160,94",
                             "  Ausgang 5 -> tessival/markt (Ankunft 1) gesperrt, Mitte im Bild 218,114",
                             "  Klickfläche Art 20 bei -120 40 -120, Mitte im Bild 81,146",
                             "  Figur HVEMUR (chars/vemur/vemur.chr) bei -180 0 80, im Bild 80,98",
                             "  Figur HISMERA (chars/ismera/ismera.chr) bei -180 0 80, im Bild 80,98",
                             "  Figur nMüller (unsichtbar) bei 0 0 -50, im Bild 160,136",
                         }));
}

TEST_F(RoomListingTest, PositionsFollowTheScrollAndAPointBehindTheCameraIsAtTheOrigin) {
  world->characters.clear();
  world->room->exits.clear();
  world->room->clickZones.clear();
  place("nBauer", {0, 0, -1000});  // behind the camera
  place("nHirte", {0, 0, -50});
  world->scrollX = 10;
  world->scrollY = -5;
  CapturedLog log;
  logRoomListing(*world);
  EXPECT_EQ(log.lines(), (Texts{"  Figur nBauer (unsichtbar) bei 0 0 -1000, im Bild -10,5",
                                "  Figur nHirte (unsichtbar) bei 0 0 -50, im Bild 150,141"}));
}

}  // namespace
}  // namespace halvex::game::test

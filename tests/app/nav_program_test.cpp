// The navigation viewer end to end: korvel -nav run on the kit's demo game
// without a display, its log lines and its screenshot. Rooms: demo/halle
// (three floors in one area; exit 10 to the missing keller/kammer, exit 1
// to demo/gang), demo/gang (a corridor and an island in two areas; exit 0
// back, exit 2 to an area the table lacks) and keller/treppe (no exits, a
// floor too steep to start on). Picture positions come from the kit's
// cameras (demo_game.h, demo_side_rooms.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/korvel_run.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"

namespace {

const char* const kHalle =
    "Navigation demo/halle: 3 Böden in 1 Gebieten, 1 Übergänge, 1 Stufen, 11 Randkanten, 6 Türsätze\n"
    "  Ausgang 10 (Fläche 3, Türsatz 5) -> keller/kammer Ausgang 3, Laufziel 0 30 395 (Bild 480, 208)\n"
    "  Ausgang 1 (Fläche 4, Türsatz 0) -> demo/gang Ausgang 0, Laufziel 440 0 75 (Bild 850, 298)\n"
    "  Startpunkt 0 30 330\n";
const char* const kGang =
    "Navigation demo/gang: 2 Böden in 2 Gebieten, 0 Übergänge, 0 Stufen, 8 Randkanten, 1 Türsätze\n"
    "  Ausgang 0 (Fläche 2, Türsatz 0) -> demo/halle Ausgang 1, Laufziel 0 0 295 (Bild 320, 170)\n"
    "  Ausgang 2 (Fläche 3, Türsatz -1) -> ? Ausgang 0, Laufziel -120 55 -160 (Bild 176, 303)\n";

struct NavCase {
  std::vector<std::string> args;
  std::string log;                   // the whole log after its first line
  std::string absent = "\nKlick ";  // a part that must not appear
};

TEST(NavProgram, LogLinesOfRoomsExitsClicksAndPaths) {
  const NavCase cases[] = {
      // The start: arrival point C of the first exit's door set.
      {{"-room", "demo/halle"}, kHalle},
      {{"-room", "demo/halle", "-nav-exit", "1"},
       std::string(kHalle) + "Raumwechsel demo/halle Ausgang 1 -> demo/gang Ausgang 0\n" + kGang +
           "  Startpunkt 0 0 230 (Ankunft, Türsatz Punkt C)\n"},
      {{"-room", "demo/halle", "-nav-exit", "7"}, std::string(kHalle) + "Ausgang 7 gibt es in demo/halle nicht\n"},
      {{"-room", "demo/gang", "-nav-exit", "2"}, std::string(kGang) + "  Startpunkt 0 0 230\n"
                                                  "Ausgang 2: Zielraum  fehlt\n"},
      // On the dais: a straight path over one floor, √(199.4² + 33²).
      {{"-room", "demo/halle", "-nav-path", "343,224"},
       std::string(kHalle) + "Klick 343,224 (Hintergrund 343,224): Boden 2 bei -199.4 30.0 297.0, Bodenhöhe dort 30.0\n"
                             "  Weg: 2 Punkte, 1 Böden, Länge 202\n"
                             "    0.0 30.0 330.0 (Bild 480, 219)\n"
                             "    -199.4 30.0 297.0 (Bild 344, 224)\n",
       "Raumwechsel"},
      // On the back door: its walk target is the goal. The path comes
      // first, the click's line last.
      {{"-room", "demo/halle", "-nav-path", "480,190"},
       std::string(kHalle) + "  Weg: 2 Punkte, 1 Böden, Länge 65\n"
                             "    0.0 30.0 330.0 (Bild 480, 219)\n"
                             "    0.0 30.0 395.0 (Bild 480, 208)\n"
                             "Klick 480,190 auf Ausgang 10 -> keller/kammer\n",
       "Raumwechsel"},
      // The scroll is clamped to the picture (960 − 640) before the click
      // on the aisle's door. From the dais over the hall into the aisle the
      // way bends where the aisle meets the hall's corner: √207,800 + √3,625.
      {{"-room", "demo/halle", "-scroll", "5000,9", "-nav-path", "530,260"},
       std::string(kHalle) + "  Weg: 3 Punkte, 3 Böden, Länge 516\n"
                             "    0.0 30.0 330.0 (Bild 160, 219)\n"
                             "    380.0 0.0 80.0 (Bild 478, 297)\n"
                             "    440.0 0.0 75.0 (Bild 530, 298)\n"
                             "Klick 530,260 auf Ausgang 1 -> demo/gang\n",
       "Raumwechsel"},
      // On the exit without a target room: the click names it as it is.
      {{"-room", "demo/gang", "-nav-path", "176,303"},
       std::string(kGang) + "  Startpunkt 0 0 230\n"
                            "  Weg: 2 Punkte, 1 Böden, Länge 408\n"
                            "    0.0 0.0 230.0 (Bild 320, 185)\n"
                            "    -120.0 -0.0 -160.0 (Bild 184, 354)\n"
                            "Klick 176,303 auf Ausgang 2 -> \n",
       "Raumwechsel"},
      {{"-room", "demo/gang", "-nav-path", "581,264"},
       std::string(kGang) + "  Startpunkt 0 0 230\n"
                            "Klick 581,264 (Hintergrund 581,264): Boden 1 bei 260.6 40.0 -74.3, Bodenhöhe dort 40.0\n"
                            "  kein Weg (anderes Gebiet)\n",
       "Weg:"},
      {{"-room", "demo/halle", "-nav-path", "5,5"}, std::string(kHalle) + "Klick 5,5 (Hintergrund 5,5): kein Boden\n",
       "Weg:"},
      {{"-room", "keller/treppe"},
       "Navigation keller/treppe: 1 Böden in 1 Gebieten, 0 Übergänge, 0 Stufen, 4 Randkanten, 0 Türsätze\n",
       "Startpunkt"},
  };
  for (const NavCase& c : cases) {
    std::vector<std::string> args = {"-data", "spiel", "-nav", "-quit", "0.1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const KorvelRun run(writeDemoGameInSpiel, args);
    const std::string what = c.args[1] + (c.args.size() > 2 ? " " + c.args[2] + " " + c.args[3] : "");
    EXPECT_EQ(run.result.exitCode, 0) << what << "\n" << run.result.standardError;
    EXPECT_EQ(run.log, "halvex.exe, Daten: spiel\n" + c.log) << what;
    EXPECT_EQ(run.log.find(c.absent), std::string::npos) << what;
  }
}

TEST(NavProgram, FailuresOfTheFirstRoomEndTheMode) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-room", "demo/keller"}, "Fehler: Datei nicht lesbar: "},
      {{"-room", "demo/halle", "-data", "nirgends"}, "Fehler: Datei nicht lesbar: nirgends"},  // levels.sct
  };
  for (const auto& [extra, message] : cases) {
    std::vector<std::string> args = {"-data", "spiel", "-nav", "-quit", "0.1"};
    args.insert(args.end(), extra.begin(), extra.end());
    const KorvelRun run(writeDemoGameInSpiel, args);
    EXPECT_EQ(run.result.exitCode, 1) << extra[1];
    EXPECT_NE(run.log.find(message), std::string::npos) << run.log;
  }
}

std::uint32_t halfMix(std::uint32_t a, std::uint32_t b) { return ((a >> 1) & 0x7F7F7F) + ((b >> 1) & 0x7F7F7F); }

// A square ring of the given colour around (cx, cy): its pixels at distance
// inner + 1 to outer in x or y.
int ringMisses(const kit::BmpPicture& shot, int cx, int cy, int inner, int outer, std::uint32_t colour) {
  int misses = 0;
  for (int y = cy - outer; y <= cy + outer; ++y) {
    for (int x = cx - outer; x <= cx + outer; ++x) {
      if (std::abs(x - cx) > inner || std::abs(y - cy) > inner) misses += shot.at(x, y) != colour;
    }
  }
  return misses;
}

int squareMisses(const kit::BmpPicture& shot, int cx, int cy, int radius, std::uint32_t colour) {
  return ringMisses(shot, cx, cy, -1, radius, colour);
}

TEST(NavProgram, ScreenshotOfFloorsEdgesMarkersAndPath) {
  const KorvelRun run(writeDemoGameInSpiel, {"-data", "spiel", "-nav", "-room", "demo/halle", "-nav-path", "300,400", "-shot",
                                  "bild.bmp", "-shot-at", "0", "-quit", "0.3"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
  EXPECT_NE(run.log.find("Bild gespeichert: bild.bmp\n"), std::string::npos) << run.log;
  const kit::BmpPicture shot = kit::readBmp(run.fileBytes("bild.bmp"));
  ASSERT_EQ(shot.width, 640);

  const kit::RoomSpec& spec = kit::demoRoomSpec();
  auto picture = [&spec](int x, int y) {
    const int i = spec.pixels[static_cast<std::size_t>(y) * spec.width + x];
    return (std::uint32_t{spec.palette[3 * i]} << 16) | (spec.palette[3 * i + 1] << 8) | spec.palette[3 * i + 2];
  };
  // The hall's floor (area 0) mixed into the picture.
  EXPECT_EQ(shot.at(100, 450), halfMix(0x28DC3C, picture(100, 450)));
  EXPECT_EQ(shot.at(600, 470), halfMix(0x28DC3C, picture(600, 470)));
  // The hall's left border edge, from picture (−75.7, 505.6) to (203.4,
  // 260.4), crosses row 400 at x 44.2.
  EXPECT_TRUE(shot.at(43, 400) == 0xDC2828 || shot.at(44, 400) == 0xDC2828 || shot.at(45, 400) == 0xDC2828);
  // The start, the dais's point (0, 30, 330) at picture (480, 218.7): white
  // 11 × 11 with a black 7 × 7 centre.
  EXPECT_EQ(ringMisses(shot, 480, 219, 3, 5, 0xFFFFFF), 0);
  EXPECT_EQ(squareMisses(shot, 480, 219, 3, 0x000000), 0);
  // The goal, the floor under pixel (300.5, 400.5), whose square centres on
  // (300, 400) or (301, 401) as the float lands: yellow with a red centre.
  EXPECT_EQ(squareMisses(shot, 301, 401, 2, 0xFF0000), 0);
  for (const auto& [x, y] : {std::pair{296, 401}, {305, 401}, {301, 396}, {301, 405}}) {
    EXPECT_EQ(shot.at(x, y), 0xFFFF00u) << x << "," << y;
  }
  // The path between them, 3 pixels wide, through (390, 310).
  EXPECT_EQ(squareMisses(shot, 390, 310, 0, 0xFFFF00), 0);
}

TEST(NavProgram, ScreenshotAfterARoomChangeShowsTheArrivalAndTheDoorLine) {
  const KorvelRun run(writeDemoGameInSpiel, {"-data", "spiel", "-nav", "-room", "demo/halle", "-nav-exit", "1", "-shot",
                                  "bild.bmp", "-shot-at", "0", "-quit", "0.3"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
  const kit::BmpPicture shot = kit::readBmp(run.fileBytes("bild.bmp"));
  // Door set 0's line from E (−40, 0, 300) to F (40, 0, 300), picture row
  // 169.2, 2 pixels wide: rows 168 and 169.
  EXPECT_EQ(shot.at(305, 168), 0x00FFFFu);
  EXPECT_EQ(shot.at(335, 169), 0x00FFFFu);
  // The arrival: start at C (0, 0, 230), picture (320, 185.1), over the
  // approach point B (0, 0, 270) at (320, 175.7) with its blue 9 × 9 square
  // (its last row under the start's).
  EXPECT_EQ(ringMisses(shot, 320, 185, 3, 5, 0xFFFFFF), 0);
  EXPECT_EQ(squareMisses(shot, 320, 176, 3, 0x3C3CFF), 0);
  EXPECT_EQ(shot.at(316, 172), 0x3C3CFFu);
}

}  // namespace

// The world map in the program: korvel on the kit game, hidden, walks from
// dockside to the market, is allowed the map and opens it with M. The
// screenshots show the map alone, scrolled by Left, and the harbour's
// label red under the pointer. Started directly, a click on that label
// travels back to dockside; started from the title, Escape closes the map
// and only a second Escape opens the game menu.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/widgets/menu_colours.h"
#include "engine/ui/world_map/world_map_screen.h"
#include "tests/app/korvel_run.h"
#include "tests/app/room_shot.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_world_map.h"

namespace {

// The map opens centred on the 1024 × 768 picture; Left moves it 16.
constexpr int kOpenScrollX = 192;
constexpr int kScrollY = 144;
constexpr int kLeftScrollX = kOpenScrollX - 16;
// The pointer waits here while the map opens, out of the pixels checked.
constexpr int kParkX = 600;
constexpr int kParkY = 400;
constexpr int kCursorReach = 64;

struct MapRunCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> before;  // ahead of the shared part
  std::vector<std::string> after;   // with the pointer on the harbour's label
  std::vector<std::string> linesAfterMap;  // log line parts after "Weltkarte offen", in order
  std::string roomAfter;            // the room shown in room.bmp
};

void PrintTo(const MapRunCase& c, std::ostream* out) { *out << c.name; }

// Into the market, the map allowed and opened, Left, the pointer on the
// harbour's label ("%P" is its screen point). The sequences name no arrow
// keys; '%' is the Left arrow's code, 37.
const std::vector<std::string> kToTheMap = {
    "wait,2", "exit,1",  "wait,4",        "move," + std::to_string(kParkX) + "," + std::to_string(kParkY),
    "map",    "key,m",   "shot,map.bmp",  "key,%",
    "shot,left.bmp",     "move,%P",       "shot,hover.bmp",
};

const MapRunCase kCases[] = {
    {"DirectAClickOnTheHarbourTravelsThere",
     {"-data", "spiel", "-game", kit::kKitStartRoom, "-input", "@map.txt", "-speed", "16"},
     {},
     {"click,%P", "wait,1", "shot,room.bmp", "quit"},
     {": jetzt in tessival/dockside\n"},
     kit::kKitStartRoom},
    {"FromTheTitleEscapeClosesTheMapBeforeTheGameMenu",
     {"-data", "spiel", "-shell", "-skipintro", "-input", "@map.txt", "-speed", "16"},
     {"wait,1.5", "click,320,353"},
     {"key,esc", "wait,0.5", "shot,room.bmp", "key,esc", "wait,0.5", "quit"},
     {"Bild gespeichert: room.bmp (Spiel, ", "Ablauf: Spielmenü (Takt "},
     kit::kKitMarket},
};

// The harbour's place on the kit map.
std::size_t harbourPlace(const halvex::WorldMapScreen& screen) {
  const std::string& label = kit::kitGame().mapPlaces.at(0).label;
  for (std::size_t i = 0; i < screen.places().size(); ++i) {
    if (screen.places()[i].label == label) return i;
  }
  ADD_FAILURE() << "no place labelled " << label;
  return 0;
}

// A screen point of the harbour's hit box, on the map scrolled by Left:
// below the label's left end, clear of its text.
std::pair<int, int> pointerOnHarbour(const halvex::WorldMapScreen& screen) {
  const std::size_t place = harbourPlace(screen);
  const halvex::Rect box = screen.labelRect(place);
  return {box.x - kLeftScrollX, screen.places()[place].y - kScrollY - 3};
}

class WorldMapRun : public testing::TestWithParam<MapRunCase> {
 protected:
  void SetUp() override {
    const MapRunCase& c = GetParam();
    run_ = std::make_unique<KorvelRun>(
        [&](const std::string& folder) {
          kit::writeDemoGame(folder + "/spiel");
          kit::writeKitWorldMap(folder + "/spiel");  // the map's scroll shows in its pixels
          const halvex::DataRoot root(folder + "/spiel");
          halvex::AssetCache assets(root);
          const halvex::WorldMapScreen screen(assets);
          const auto [px, py] = pointerOnHarbour(screen);
          std::vector<std::string> lines = c.before;
          lines.insert(lines.end(), kToTheMap.begin(), kToTheMap.end());
          lines.insert(lines.end(), c.after.begin(), c.after.end());
          std::string text;
          for (std::string line : lines) {
            const std::size_t at = line.find("%P");
            if (at != std::string::npos) line.replace(at, 2, std::to_string(px) + "," + std::to_string(py));
            text += line + "\n";
          }
          kit::writeFileAt(folder + "/map.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
        },
        c.args);
  }

  std::unique_ptr<KorvelRun> run_;
};

// Whether the screen point lies near a place's dot or label, or under the
// parked cursor.
bool nearDrawn(const halvex::WorldMapScreen& screen, int scrollX, int x, int y) {
  if (x >= kParkX - 4 && x < kParkX + kCursorReach && y >= kParkY - 4 && y < kParkY + kCursorReach) return true;
  for (std::size_t i = 0; i < screen.places().size(); ++i) {
    const halvex::Rect box = screen.labelRect(i);
    const int left = box.x - scrollX - 4;
    const int top = box.y - kScrollY - 4;
    const int right = box.x - scrollX + box.w + 4;
    const int bottom = screen.places()[i].y - kScrollY + 4;
    if (x >= left && x < right && y >= top && y < bottom) return true;
    if (std::abs(x - (screen.places()[i].x - scrollX)) <= 4 && y >= top && y < bottom) return true;
  }
  return false;
}

// Every 8th pixel of the screenshot away from the places is the map's at
// the scroll: the map alone, no room and no party bar.
testing::AssertionResult showsMapAlone(const kit::BmpPicture& shot, const halvex::WorldMapScreen& screen,
                                       int scrollX) {
  int checked = 0;
  for (int y = 0; y < 480; y += 8) {
    for (int x = 0; x < 640; x += 8) {
      if (nearDrawn(screen, scrollX, x, y)) continue;
      ++checked;
      if (shot.at(x, y) != kit::worldMapColour(x + scrollX, y + kScrollY)) {
        return testing::AssertionFailure() << "not the map at " << x << "," << y << " scrolled by " << scrollX;
      }
    }
  }
  if (checked < 4000) return testing::AssertionFailure() << "only " << checked << " pixels checked";
  return testing::AssertionSuccess();
}

// How many of the label's text pixels, where GREY and RED differ, the
// screenshot shows in each of the two.
struct LabelInk {
  int grey = 0;
  int red = 0;
};

LabelInk labelInk(const kit::BmpPicture& shot, halvex::AssetCache& assets, const halvex::WorldMapScreen& screen,
                  std::size_t place, int scrollX) {
  const halvex::Rect box = screen.labelRect(place);
  const std::string text = assets.text(screen.places()[place].label);
  halvex::Surface grey(box.w, box.h), red(box.w, box.h);
  const halvex::Font& font = *assets.font("mapfont");
  font.drawText(grey, *assets.tintedPalette(halvex::menu_colours::kGrey), 0, 0, text);
  font.drawText(red, *assets.tintedPalette(halvex::menu_colours::kRed), 0, 0, text);
  LabelInk ink;
  for (int y = 0; y < box.h; ++y) {
    for (int x = 0; x < box.w; ++x) {
      if (grey.pixel(x, y) == red.pixel(x, y)) continue;
      const std::uint32_t shown = shot.at(box.x - scrollX + x, box.y - kScrollY + y);
      ink.grey += shown == (grey.pixel(x, y) & 0xFFFFFFu) ? 1 : 0;
      ink.red += shown == (red.pixel(x, y) & 0xFFFFFFu) ? 1 : 0;
    }
  }
  return ink;
}

TEST_P(WorldMapRun, OpensScrollsHighlightsAndCloses) {
  const MapRunCase& c = GetParam();
  const KorvelRun& run = *run_;
  ASSERT_FALSE(run.result.timedOut) << run.log;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;
  const std::size_t market = run.log.find(": jetzt in tessival/markt\n");
  ASSERT_NE(market, std::string::npos) << run.log;
  const std::size_t open = run.log.find(": Weltkarte offen\n", market);
  ASSERT_NE(open, std::string::npos) << run.log;
  std::size_t at = open;
  for (const std::string& part : c.linesAfterMap) {
    at = run.log.find(part, at);
    ASSERT_NE(at, std::string::npos) << part << "\n--- log:\n" << run.log;
  }

  const halvex::DataRoot root(run.folder.file("spiel"));
  halvex::AssetCache assets(root);
  const halvex::WorldMapScreen screen(assets);
  const std::size_t harbour = harbourPlace(screen);

  const kit::BmpPicture opened = kit::readBmp(run.fileBytes("map.bmp"));
  EXPECT_TRUE(showsMapAlone(opened, screen, kOpenScrollX));
  const kit::BmpPicture left = kit::readBmp(run.fileBytes("left.bmp"));
  EXPECT_TRUE(showsMapAlone(left, screen, kLeftScrollX));
  const LabelInk plain = labelInk(left, assets, screen, harbour, kLeftScrollX);
  EXPECT_GT(plain.grey, 0);
  EXPECT_EQ(plain.red, 0);
  const LabelInk hovered = labelInk(kit::readBmp(run.fileBytes("hover.bmp")), assets, screen, harbour, kLeftScrollX);
  EXPECT_GT(hovered.red, 0);
  EXPECT_EQ(hovered.grey, 0);

  // The room drawn again: its picture fills the screen.
  const kit::KitGame& game = kit::kitGame();
  const kit::KitRoom& room = c.roomAfter == game.markt.name ? game.markt : game.dockside;
  roomScrollOf(kit::readBmp(run.fileBytes("room.bmp")), room);
}

INSTANTIATE_TEST_SUITE_P(Starts, WorldMapRun, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MapRunCase>& info) { return std::string(info.param.name); });

}  // namespace

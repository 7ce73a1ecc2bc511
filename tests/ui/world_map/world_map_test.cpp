// The world map screen on small kit folders: the reader of levels/map.sct,
// scrolling, the label hit boxes and visibility, the answers to input and
// the frame drawn at chosen pixels.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/world_map/world_map_screen.h"
#include "tests/kit/data_table_script.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_world_map.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"
#include "tests/ui/menu_input.h"

namespace halvex::test {
namespace {

using namespace kit::cells;
using Records = std::vector<std::vector<kit::TableCell>>;

std::vector<kit::TableCell> placeRecord(const std::string& label, std::int64_t x, std::int64_t y) {
  // Nine data words: area, room, a number, label, a word, x and y, then two zeros.
  return {str("Gebiet"), str("Raum"), word(3), str(label), word(0), words({x, y}), zeros(2)};
}

// Place 0 has a global text, place 1 none (its key shows), place 2's label
// overlaps place 0's from the right and below, place 3 stands alone.
const Records& fourPlaces() {
  // Places 0 and 3 share REB_CAMP, whose global text is "Rebellenlager"; the last record starts
  // with -1 and ends the list.
  static const Records records = {placeRecord("REB_CAMP", 300, 200), placeRecord("NO_TEXT", 500, 300),
                                  placeRecord("KEY_NAME", 330, 206), placeRecord("REB_CAMP", 700, 500),
                                  {word(-1), zeros(8)}};
  return records;
}

// A minimal game folder with a width × height map and the places.
class MapFolder {
 public:
  // Members initialise in declaration order, so folder_ exists before game_ writes into it and
  // root_ is ready before the body; AssetCache is built only after the picture and map.sct are
  // written.
  MapFolder(int width, int height, const Records& places) : game_(kit::writeMinimalGameFolder(folder_.path())) {
    kit::writeFileAt(folder_.file("halvex/levels/pesmar.raw"), kit::worldMapFile(width, height));
    kit::DataTableScript map;
    map.records("places", places);
    map.writeTo(game_, "levels/map.sct");
    assets_ = std::make_unique<AssetCache>(root_);
  }
  AssetCache& assets() { return *assets_; }
  const Font& font() { return *assets_->font("mapfont"); }

 private:
  kit::TempFolder folder_;
  kit::MinimalGameFolder game_;
  DataRoot root_{folder_.path()};
  std::unique_ptr<AssetCache> assets_;
};

// A point of place i's label box on the screen, dx and dy from its top-left.
std::pair<int, int> onLabel(const WorldMapScreen& screen, std::size_t i, int dx = 1, int dy = 1) {
  // labelRect is in map coordinates; subtracting the scroll gives screen coordinates.
  const Rect box = screen.labelRect(i);
  return {box.x - screen.scrollX() + dx, box.y - screen.scrollY() + dy};
}

TEST(WorldMapPlaces, RecordsOfNineWordsUntilMinusOneOrTheEndOfTheData) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::vector<kit::TableCell>>> blocks;
    std::vector<WorldMapPlace> places;
    std::string message;
  };
  // Fewer than nine words give no place and no error; in the second case the fifth word and the
  // last two are not part of the place and the -1 record stops reading before the Ovlen record.
  // The last two cases make the label field lead to a word with no zero byte, or to a word index
  // past the data.
  const std::vector<Case> cases = {
      {"eight data words", {{"places", {words({1, 2, 3, 4, 5, 6, 7, 8})}}}, {}, ""},
      {"-1 in the second record",
       {{"places", {str("Tessival"), str("MARKT"), word(2), str("Der Markt"), word(9), words({250, 300}),
                    words({7, 8}), word(-1), zeros(8), str("Ovlen"), str("Lager"), word(1), str("x"), zeros(5)}}},
       {{"Tessival", "MARKT", 2, "Der Markt", 250, 300}},
       ""},
      {"a label without its zero byte",
       {{"places", {ptr("area"), ptr("room"), word(1), ptr("tail"), word(0), words({5, 6}), zeros(2)}},
        {"area", {text("A")}},
        {"room", {text("B")}},
        {"tail", {word(0x41414141)}}},
       {},
       "SCT: Zeichenkette ab Datenwort 11 ohne Nullbyte"},
      {"a word index outside the data",
       {{"places", {str("A"), str("B"), word(1), word(500), word(0), words({5, 6}), zeros(2)}}},
       {},
       "SCT: Datenwort 500 außerhalb der Daten"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::DataTableScript script;
    for (const auto& [label, cells] : c.blocks) script.block(label, cells);
    const std::vector<std::uint8_t> bytes = script.bytes();
    const SctFile file = loadSct(viewOf(bytes));
    std::vector<WorldMapPlace> places;
    // Loading succeeds exactly when the captured message is empty; on a throw places stays empty.
    EXPECT_EQ(kit::messageOf([&] { places = loadWorldMapPlaces(file); }), c.message);
    EXPECT_EQ(places, c.places);
  }
}

TEST(WorldMapScreenTest, ArrowKeysScrollSixteenPixelsAPressWithinThePicture) {
  struct Case {
    const char* name;
    int width, height;
    std::vector<std::vector<int>> presses;  // the keys that went down, frame by frame
    int x, y;
  };
  const std::vector<int> left{vk::kLeft}, right{vk::kRight}, up{vk::kUp}, down{vk::kDown};
  const auto times = [](const std::vector<int>& keys, int n) { return std::vector<std::vector<int>>(n, keys); };
  // A 1024 × 768 map on a 640 × 480 screen starts centred at (192, 144) and can scroll to (384,
  // 288); each press moves 16, so 13 presses left clamp −16 to 0. Maps no larger than the screen
  // stay at 0, and an 800-wide map starts at 80 so one right press gives 96.
  const std::vector<Case> cases = {
      {"centred", 1024, 768, {}, 192, 144},
      {"three times left", 1024, 768, times(left, 3), 144, 144},
      {"left stops at 0", 1024, 768, times(left, 13), 0, 144},
      {"right stops at the edge", 1024, 768, times(right, 20), 384, 144},
      {"up stops at 0", 1024, 768, times(up, 10), 192, 0},
      {"down stops at the edge", 1024, 768, times(down, 20), 192, 288},
      {"opposite keys cancel", 1024, 768, {{vk::kLeft, vk::kRight}, {vk::kUp, vk::kDown, vk::kRight}}, 208, 144},
      {"a screen-sized map", 640, 480, {left, right, up, down, {vk::kRight, vk::kDown}}, 0, 0},
      {"a smaller map", 320, 240, {right, down}, 0, 0},
      {"wider only", 800, 400, {right, down}, 96, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapFolder folder(c.width, c.height, fourPlaces());
    WorldMapScreen screen(folder.assets());
    for (const std::vector<int>& keys : c.presses) {
      // The pointer sits off screen so no label is hovered or hit.
      game::InputFrame frame = pointerAt(-100, -100);
      for (const int key : keys) frame.keyPressed[static_cast<std::size_t>(key)] = true;
      // Scrolling never answers an action.
      EXPECT_EQ(screen.handleInput(frame).action, 0);
    }
    EXPECT_EQ(std::make_pair(screen.scrollX(), screen.scrollY()), std::make_pair(c.x, c.y));
  }
}

TEST(WorldMapScreenTest, AHeldKeyDoesNotRepeat) {
  MapFolder folder(1024, 768, fourPlaces());
  WorldMapScreen screen(folder.assets());
  game::InputFrame held = pointerAt(-100, -100);
  // Only keyDown is set, without keyPressed, so the scroll stays at the centred 192.
  held.keyDown[vk::kLeft] = true;
  for (int k = 0; k < 5; ++k) screen.handleInput(held);
  EXPECT_EQ(screen.scrollX(), 192);
}

class WorldMapPlaces4 : public testing::Test {
 protected:
  MapFolder folder{1024, 768, fourPlaces()};
  WorldMapScreen screen{folder.assets()};
};

TEST_F(WorldMapPlaces4, LabelsUseTheGlobalTextOrTheirKeyAboveTheDot) {
  const Font& font = folder.font();
  const int lh = font.lineHeight();
  const int withText = font.textWidth("Rebellenlager");
  const int keyOnly = font.textWidth("NO_TEXT");
  // Guards the check below: if both texts had the same width it could not tell the global text
  // from the key.
  ASSERT_NE(withText, font.textWidth("REB_CAMP"));
  // The label is centred on the place's x, and its box ends 6 pixels above the dot: top y − lh −
  // 8, height lh + 2.
  EXPECT_EQ(screen.labelRect(0), (Rect{300 - withText / 2, 200 - lh - 8, withText, lh + 2}));
  EXPECT_EQ(screen.labelRect(1), (Rect{500 - keyOnly / 2, 300 - lh - 8, keyOnly, lh + 2}));
}

TEST_F(WorldMapPlaces4, TheHitBoxReachesTwoPixelsAroundTheLabelAndEightBelow) {
  const Rect box = screen.labelRect(3);
  const int left = box.x - screen.scrollX() - 2;
  const int top = box.y - screen.scrollY() - 2;
  // The hit box is the label box grown 2 pixels left, right and up and 8 pixels down.
  const int right = box.x + box.w - screen.scrollX() + 2;          // exclusive
  const int bottom = box.y + box.h + 8 - screen.scrollY();          // exclusive
  const std::vector<std::pair<std::pair<int, int>, std::int32_t>> cases = {
      {{left, top}, 3},           {{left - 1, top}, -1},          {{left, top - 1}, -1},
      {{right - 1, top}, 3},      {{right, top}, -1},             {{right - 1, bottom - 1}, 3},
      {{right - 1, bottom}, -1},  {{left, bottom - 1}, 3},        {{700 - 192, 500 - 144 - 2}, 3},
  };
  for (const auto& [point, place] : cases) {
    SCOPED_TRACE(testing::Message() << point.first << "," << point.second);
    EXPECT_EQ(screen.placeAt(point.first, point.second), place);
  }
}

TEST_F(WorldMapPlaces4, OnlyVisiblePlacesAnswerAndTheEarlierOfTwoOverlappingWins) {
  const Rect a = screen.labelRect(0);
  const Rect b = screen.labelRect(2);
  // Place 2's label box starts inside place 0's, so both hit boxes hold that corner.
  ASSERT_TRUE(a.contains(b.x, b.y));
  const std::pair<int, int> both{b.x - screen.scrollX(), b.y - screen.scrollY()};
  // Each place's probe lies in its own hit box only: the top left corner,
  // for place 2 the lower right one.
  std::vector<std::pair<int, int>> probes;
  for (std::size_t i = 0; i < 4; ++i) probes.push_back(onLabel(screen, i, -2, -2));
  // w + 1 and h + 7 are the last column and row inside place 2's grown hit box.
  probes[2] = onLabel(screen, 2, b.w + 1, b.h + 7);
  struct Case {
    std::vector<bool> visible;
    std::vector<std::int32_t> found;  // at the probes of places 0..3
    std::int32_t atBoth;
  };
  const std::vector<Case> cases = {
      {{}, {0, 1, 2, 3}, 0},
      {{true, false}, {0, -1, -1, -1}, 0},
      {{false, true, true}, {-1, 1, 2, -1}, 2},
      {{false, false, false, true, true}, {-1, -1, -1, 3}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.visible));
    screen.setVisiblePlaces(c.visible);
    std::vector<std::int32_t> found;
    for (const auto& [x, y] : probes) found.push_back(screen.placeAt(x, y));
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(screen.placeAt(both.first, both.second), c.atBoth);
  }
}

TEST_F(WorldMapPlaces4, ClicksChooseAPlaceAndMEscapeOrTheRightButtonClose) {
  const auto [lx, ly] = onLabel(screen, 1);
  game::InputFrame right = pointerAt(lx, ly);
  right.rightPressed = true;
  struct Case {
    const char* name;
    game::InputFrame frame;
    std::int32_t action, place, hovered;
  };
  // Action 2 chooses a place, 1 closes the map and 0 does nothing; the right button over a label
  // closes rather than choosing. The cases run on one screen in order, and hovered follows each
  // frame's pointer.
  const std::vector<Case> cases = {
      {"a click on a label", leftPress(lx, ly), 2, 1, 1},
      {"the pointer alone", pointerAt(lx, ly), 0, -1, 1},
      {"a click on the empty map", leftPress(20, 20), 0, -1, -1},
      {"M", keyPress('M', lx, ly), 1, -1, 1},
      {"Escape", keyPress(vk::kEscape), 1, -1, -1},
      {"the right button over a label", right, 1, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WorldMapChoice choice = screen.handleInput(c.frame);
    EXPECT_EQ(std::make_pair(choice.action, choice.place), std::make_pair(c.action, c.place));
    EXPECT_EQ(screen.hovered(), c.hovered);
  }
  screen.setVisiblePlaces({true, false});
  // A hidden place's label no longer takes the click.
  EXPECT_EQ(screen.handleInput(leftPress(lx, ly)).action, 0);
}

// A pixel of the label's text where GREY and RED differ, relative to the
// text's top-left, with the two colours.
struct InkPixel {
  // -1 marks that no differing pixel was found.
  int x = -1, y = -1;
  std::uint32_t grey = 0, red = 0;
};

// Draws the text in tints 0 and 1 on separate 200 × 40 surfaces and returns the first pixel, row
// by row, where they differ; if none differs the default is returned.
InkPixel inkOf(AssetCache& assets, const std::string& text) {
  Surface grey(200, 40), red(200, 40);
  assets.font("mapfont")->drawText(grey, *assets.tintedPalette(0), 0, 0, text);
  assets.font("mapfont")->drawText(red, *assets.tintedPalette(1), 0, 0, text);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (grey.pixel(x, y) != red.pixel(x, y)) return {x, y, grey.pixel(x, y), red.pixel(x, y)};
    }
  }
  return {};
}

TEST_F(WorldMapPlaces4, DrawsThePictureAtMinusScrollTheDotsAndTheLabels) {
  const Palette& base = folder.assets().basePalette();
  const InkPixel ink = inkOf(folder.assets(), "Rebellenlager");
  ASSERT_GE(ink.x, 0);
  const Rect box = screen.labelRect(3);
  // labelRect is in map coordinates, and the screen starts scrolled to (192, 144).
  const int lx = box.x - 192 + ink.x;
  const int ly = box.y - 144 + ink.y;
  const int sx = 700 - 192, sy = 500 - 144;
  // Only place 3 is shown, so place 0's dot position must show the picture.
  screen.setVisiblePlaces({false, false, false, true});
  Surface frame(640, 480);
  screen.draw(frame);
  EXPECT_EQ(frame.pixel(0, 0), kit::worldMapColour(192, 144));
  EXPECT_EQ(frame.pixel(639, 479), kit::worldMapColour(831, 623));
  EXPECT_EQ(frame.pixel(300 - 192, 200 - 144), kit::worldMapColour(300, 200));  // a hidden place's dot
  // The dot covers sx − 2..sx + 2: its corners use base colour 1, the inner pixel checked uses 15
  // and turns 28 when hovered, and sx + 3 is picture again.
  EXPECT_EQ(frame.pixel(sx - 2, sy - 2), base.colour(1));
  EXPECT_EQ(frame.pixel(sx + 2, sy + 2), base.colour(1));
  EXPECT_EQ(frame.pixel(sx + 3, sy), kit::worldMapColour(700 + 3, 500));
  EXPECT_EQ(frame.pixel(sx - 1, sy + 1), base.colour(15));
  EXPECT_EQ(frame.pixel(lx, ly), ink.grey);

  // The scroll drops from 192 to 176, so the pointer moves 16 right to stay on the same ink pixel
  // and hover place 3.
  screen.handleInput(keyPress(vk::kLeft));  // the map and its labels move 16 to the right
  screen.handleInput(pointerAt(lx + 16, ly));
  ASSERT_EQ(screen.hovered(), 3);
  screen.draw(frame);
  EXPECT_EQ(frame.pixel(0, 0), kit::worldMapColour(176, 144));
  EXPECT_EQ(frame.pixel(sx + 16 - 1, sy + 1), base.colour(28));
  EXPECT_EQ(frame.pixel(sx + 16 - 2, sy - 2), base.colour(1));
  EXPECT_EQ(frame.pixel(lx + 16, ly), ink.red);
}

TEST(WorldMapScreenTest, ASmallerPictureLeavesTheRestBlack) {
  MapFolder folder(320, 240, fourPlaces());
  WorldMapScreen screen(folder.assets());
  screen.setVisiblePlaces({false});
  Surface frame(640, 480);
  // The frame is cleared to white first, so black beyond 320 × 240 proves draw fills the uncovered
  // part.
  frame.clear(0xFFFFFF);
  screen.draw(frame);
  EXPECT_EQ(frame.pixel(319, 239), kit::worldMapColour(319, 239));
  EXPECT_EQ(frame.pixel(320, 100), 0u);
  EXPECT_EQ(frame.pixel(100, 240), 0u);
}

TEST(WorldMapScreenTest, AMissingPictureOrPlaceFileIsThrown) {
  kit::TempFolder folder;
  kit::MinimalGameFolder game = kit::writeMinimalGameFolder(folder.path());
  DataRoot root(folder.path());
  AssetCache assets(root);
  // Without the map picture the screen must throw; the second attempt has the picture but still no
  // map.sct.
  EXPECT_NE(kit::messageOf([&] { WorldMapScreen screen(assets); }), "");
  kit::writeFileAt(folder.file("halvex/levels/pesmar.raw"), kit::worldMapFile(640, 480));
  EXPECT_NE(kit::messageOf([&] { WorldMapScreen screen(assets); }), "");
}

}  // namespace
}  // namespace halvex::test

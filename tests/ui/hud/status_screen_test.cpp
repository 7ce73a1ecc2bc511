// The status screen drawn at chosen pixels on the kit's HUD sets
// (kit_status_sprites.h): the grey-out, the rounded panel corners, the
// hero's portrait, name and stats, the counters, the equipment tiles and
// the hovered tile's description; and its answers to input.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/surface.h"
#include "engine/ui/hud/equipment_tiles.h"
#include "engine/ui/hud/status_screen.h"
#include "tests/ui/hud/hud_model_builder.h"
#include "tests/ui/menu_input.h"
#include "tests/ui/status_pixels.h"

namespace halvex::test {
namespace {

constexpr int kBrightness = 100;  // a black picture greys to colour 1
// This is the index black greys to at kBrightness, and so the colour of every area of the drawn
// screens left untouched.
constexpr int kGrey = 1;
// This is the colour index of the panel outlines.
constexpr int kFrame = 15;

class StatusScreenTest : public StatusAssetsTest {
 protected:
  // Returns the surface colour of an image of a kit HUD set.
  static std::uint32_t kitColour(const std::string& set, int image) { return colour(kit::kitStatusColour(set, image)); }

  // The screen drawn over a black picture.
  static Surface drawn(StatusScreen& screen, const HudModel& model) {
    Surface surface(640, 480);
    screen.draw(surface, model, kBrightness);
    return surface;
  }

  // The colour of a symbol pixel (px, py) of the sheet's image drawn at (x, y).
  static std::pair<int, int> symbolPixel(const std::string& sheet, int image, int x, int y, int px, int py) {
    // The image's offsets shift its origin from the drawing point. The surface pixel is therefore
    // the draw point plus the offset plus the pixel inside the image.
    const kit::SprPicture p = kit::kitSymbolSheet(sheet).images[static_cast<std::size_t>(image)];
    return {x + p.offsetX + px, y + p.offsetY + py};
  }
  // This is the colour expected at that pixel, taken from the image itself.
  static std::uint32_t symbolColour(const std::string& sheet, int image, int px, int py) {
    return colour(kit::kitSymbolSheet(sheet).images[static_cast<std::size_t>(image)].at(px, py));
  }
};

// The cases fit index = 1 + sum × 15 / (brightness + 1), and 15 once the sum reaches the
// brightness or the brightness is 0 or less. Black at 100 gives 1 + 0 = 1, and a blue of 0x32
// gives 1 + 750 / 101 = 8.
TEST_F(StatusScreenTest, GreyOutMapsEveryPixelBySumAndBrightness) {
  struct Case {
    std::uint32_t pixel;  // its sum of red, green and blue
    int brightness;
    int index;
  };
  const std::vector<Case> cases = {
      {0x000000, 100, 1},   {0x323232, 200, 12},  // 150 × 15 / 201 = 11
      {0x000063, 100, 15},                         // 99 × 15 / 101 = 14
      {0x000064, 100, 15},                         // the sum reaches the brightness
      {0x000032, 100, 8},   {0xFFFFFF, 766, 15},   {0x640064, 765, 4},  // 200 × 15 / 766 = 3
      {0x000000, 0, 15},    {0xFFFFFF, 0, 15},     {0x000000, -7, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pixel << std::dec << " " << c.brightness);
    Surface surface(640, 480);
    surface.clear(c.pixel);
    StatusScreen screen(assets());
    // An empty model draws only the grey-out and the frames, so the middle and both screen corners
    // show the greyed colour.
    screen.draw(surface, HudModel(), c.brightness);
    EXPECT_EQ(surface.pixel(300, 300), colour(c.index));
    EXPECT_EQ(surface.pixel(639, 479), colour(c.index));  // outside the rounded corner
    EXPECT_EQ(surface.pixel(0, 0), colour(c.index));
  }
}

// The midpoint steps worked out by hand: (j, i) = (0, 6), (1, 6), (2, 6),
// (3, 5), (4, 4) and mirrored, around the corner centres (6, 6), (529, 6),
// (6, 89) and (529, 89) of the panel (0, 0, 536, 96).
TEST_F(StatusScreenTest, PanelCornersAreQuarterCirclesOfRadiusSix) {
  StatusScreen screen(assets());
  const Surface surface = drawn(screen, HudModel());
  // Each entry gives the top left of a corner's 7 × 7 box and the pixels its arc plots. Every
  // other pixel in the box must stay grey, inside the arc or outside it, so the corners are drawn
  // as outlines and not filled.
  const std::vector<std::pair<std::pair<int, int>, std::set<std::pair<int, int>>>> corners = {
      {{0, 0}, {{6, 0}, {5, 0}, {4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}, {0, 5}, {0, 6}}},
      {{529, 0}, {{529, 0}, {530, 0}, {531, 0}, {532, 1}, {533, 2}, {534, 3}, {535, 4}, {535, 5}, {535, 6}}},
      {{0, 89}, {{6, 95}, {5, 95}, {4, 95}, {3, 94}, {2, 93}, {1, 92}, {0, 91}, {0, 90}, {0, 89}}},
      {{529, 89}, {{529, 95}, {530, 95}, {531, 95}, {532, 94}, {533, 93}, {534, 92}, {535, 91}, {535, 90}, {535, 89}}},
  };
  for (const auto& [origin, plotted] : corners) {
    for (int y = origin.second; y < origin.second + 7; ++y) {
      for (int x = origin.first; x < origin.first + 7; ++x) {
        const bool frame = plotted.count({x, y}) != 0;
        EXPECT_EQ(surface.pixel(x, y), colour(frame ? kFrame : kGrey)) << x << "," << y;
      }
    }
  }
  // The straight sides between the corners, and the other two panels.
  EXPECT_EQ(surface.pixel(300, 0), colour(kFrame));
  EXPECT_EQ(surface.pixel(300, 95), colour(kFrame));
  EXPECT_EQ(surface.pixel(0, 50), colour(kFrame));
  EXPECT_EQ(surface.pixel(535, 50), colour(kFrame));
  // The panel's inside is not filled beyond the grey-out.
  EXPECT_EQ(surface.pixel(300, 1), colour(kGrey));
  // Column 536 separates the first top panel from the second, whose sides are at 537 and 639. Row
  // 97 likewise separates the top panels from the lower one, which is framed from row 98 to row
  // 479.
  EXPECT_EQ(surface.pixel(536, 50), colour(kGrey));
  EXPECT_EQ(surface.pixel(537, 50), colour(kFrame));
  EXPECT_EQ(surface.pixel(639, 50), colour(kFrame));
  EXPECT_EQ(surface.pixel(300, 98), colour(kFrame));
  EXPECT_EQ(surface.pixel(300, 479), colour(kFrame));
  EXPECT_EQ(surface.pixel(300, 97), colour(kGrey));
}

TEST_F(StatusScreenTest, BigPortraitByPortraitIndex) {
  // Each pair maps a portrait index to a bigports image, listed case by case because the images do
  // not follow the index. Indices 6 and −1 draw nothing.
  const std::vector<std::pair<std::int32_t, int>> cases = {{0, 5}, {2, 1}, {3, 45}, {5, 11}, {6, -1}, {-1, -1}};
  for (const auto& [portrait, image] : cases) {
    SCOPED_TRACE(portrait);
    HudModelBuilder build;
    build.hero("", portrait);
    StatusScreen screen(assets());
    const Surface surface = drawn(screen, build.model());
    // 40 × 48 around (44, 32), its top left pixel clear.
    EXPECT_EQ(surface.pixel(30, 20), image < 0 ? colour(kGrey) : kitColour("bigports", image));
    // (24, 8) is the box's top left corner, (44 − 20, 32 − 24), and it stays grey.
    EXPECT_EQ(surface.pixel(24, 8), colour(kGrey));
  }
}

// The name is split at spaces, upper-cased and drawn one word per row, 7 rows apart from y 66.
// Each word is centred on x 44 at 6 pixels per character, so VEMUR starts at 44 − 15 + 3 = 32. The
// high byte in the third word is upper-cased as well.
TEST_F(StatusScreenTest, NameAndStatsStandInTheirColumns) {
  HudModelBuilder build;
  build.hero("Pirev", 0).points(5, 9, 0, 1);
  build.hero("Vemur der K\xE4mpfer", 2).points(12, 40, -3, 8).stats(3, 14, 11, 9, 12, 13, -2);
  build.selected(7);  // past the end: the last row
  StatusScreen screen(assets());
  const Surface surface = drawn(screen, build.model());
  EXPECT_TRUE(statusLineAt(surface, assets(), 44 - 15 + 3, 66, "VEMUR"));
  EXPECT_TRUE(statusLineAt(surface, assets(), 44 - 9 + 3, 73, "DER"));
  EXPECT_TRUE(statusLineAt(surface, assets(), 44 - 21 + 3, 80, "K\xC4MPFER"));
  // Each entry gives the label x and value x for a stat, with five rows in the left column and
  // four in the right. Points show as current/maximum, and negative values are kept as they are.
  const std::vector<std::tuple<int, int, std::string, std::string>> stats = {
      {94, 262, "LEVEL", "3"},     {94, 262, "H_POINTS", "12/40"}, {94, 262, "MAGIC", "-3/8"},
      {94, 262, "STRENGTH", "14"}, {94, 262, "DEXT", "11"},        {340, 508, "R_SKILL", "9"},
      {340, 508, "CONST", "12"},   {340, 508, "WISDOM", "13"},     {340, 508, "A_CLASS", "-2"},
  };
  for (std::size_t k = 0; k < stats.size(); ++k) {
    const auto& [labelX, valueX, key, value] = stats[k];
    // Rows are 11 pixels apart from y 8 in each column. CONST, at k = 6, is the right column's
    // second row, so y is 19.
    const int y = 8 + 11 * static_cast<int>(k < 5 ? k : k - 5);
    EXPECT_TRUE(statusLineAt(surface, assets(), labelX, y, assets().text(key))) << key;
    EXPECT_TRUE(statusLineAt(surface, assets(), valueX, y, value)) << key;
  }

  // A negative selection shows the first row.
  build.selected(-1);
  const Surface first = drawn(screen, build.model());
  // The first row's hero is shown: the name PIREV, and hit points 5/9 in the second stat row.
  EXPECT_TRUE(statusLineAt(first, assets(), 44 - 15 + 3, 66, "PIREV"));
  EXPECT_TRUE(statusLineAt(first, assets(), 262, 19, "5/9"));
}

// The map tile appears only with the world-map flag. Money always appears, even at 0. Arrows and
// fire appear only when above 0, so 0 or −5 arrows and 0 or −1 fire leave their places grey.
TEST_F(StatusScreenTest, CountersAndTheMapTileOnlyWhenDue) {
  struct Case {
    bool map;
    std::int32_t money;
    std::int32_t arrows;
    std::int32_t fire;
  };
  const std::vector<Case> cases = {{true, 250, 30, 4}, {false, 0, 0, -1}, {false, 7, -5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.map << " " << c.money << " " << c.arrows << " " << c.fire);
    HudModelBuilder build;
    build.counters(c.money, c.arrows, c.fire).worldMap(c.map);
    StatusScreen screen(assets());
    const Surface surface = drawn(screen, build.model());
    // The map tile 24 × 24 around (565, 23).
    EXPECT_EQ(surface.pixel(556, 14), c.map ? kitColour("c_items", 10) : colour(kGrey));
    // Money always: 16 × 16 around (609, 23), the number as words there.
    EXPECT_EQ(surface.pixel(602, 16), kitColour("c_items", 2));
    const std::string money = std::to_string(c.money);
    // Money is centred on x 609, so 250 starts at 609 − 9 + 3 = 603.
    EXPECT_TRUE(statusLineAt(surface, assets(), 609 - 3 * static_cast<int>(money.size()) + 3, 23, money));
    // Arrows: c_items symbol 0 at (565, 71); fire: image 9 at (609, 71).
    const auto [ax, ay] = symbolPixel("c_items", 0, 565, 71, 1, 1);
    // c_items image 0 is sampled through its own offsets, as symbolPixel works them out.
    EXPECT_EQ(surface.pixel(ax, ay), c.arrows > 0 ? symbolColour("c_items", 0, 1, 1) : colour(kGrey));
    EXPECT_EQ(surface.pixel(602, 64), c.fire > 0 ? kitColour("c_items", 9) : colour(kGrey));
    if (c.arrows > 0) {
      // The arrows' count starts at x 562 and the fire count at x 609, both on row 71.
      EXPECT_TRUE(statusLineAt(surface, assets(), 565 - 6 + 3, 71, std::to_string(c.arrows)));
    }
    if (c.fire > 0) {
      EXPECT_TRUE(statusLineAt(surface, assets(), 609, 71, std::to_string(c.fire)));
    }
  }
  // The hovered map tile shows image 11.
  HudModelBuilder build;
  build.worldMap(true);
  StatusScreen screen(assets());
  // Input sets the hover, the screen keeps it, and the next draw reads it, showing image 11 rather
  // than 10.
  screen.handleInput(pointerAt(565, 23), build.model());
  EXPECT_EQ(drawn(screen, build.model()).pixel(556, 14), kitColour("c_items", 11));
}

// There are ten columns, 63 pixels apart from x 37. The first upper-cased word of each heading is
// centred on its column at y 106; for example, column 3 starts at 37 + 189 − 3 × length + 3.
TEST_F(StatusScreenTest, ColumnHeadingsAsCentredWords) {
  StatusScreen screen(assets());
  const Surface surface = drawn(screen, HudModel());
  const std::vector<std::string> keys = {"INV_ORBS", "RANGED", "MAGICAL", "BACKPACK", "SHIELDS",
                                         "SWORDS",   "SPECIALS", "POTIONS", "FOOD",    "KEYS"};
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const std::vector<std::string> words = splitUpperWords(assets().text(keys[k]));
    ASSERT_FALSE(words.empty());
    const int x = 37 + 63 * static_cast<int>(k) - 3 * static_cast<int>(words[0].size()) + 3;
    EXPECT_TRUE(statusLineAt(surface, assets(), x, 106, words[0])) << keys[k];
  }
}

// The tile arguments are item id, slot, position, sheet and image, as the layout checks bear out.
// Slot 5 is at x 37 + 63 × 5 = 352. Within a slot, tiles rank by position: the first sits at y 148
// and the next 43 pixels lower, at 191. A lone tile in slot 0 takes y 148 even though its position
// is 2.
TEST_F(StatusScreenTest, TilesByColumnAndSlotPositionWithTheirCounts) {
  HudModelBuilder build;
  build.tile(7, 5, 1, "p_pack", 0).count = 12;  // second in the swords' column
  build.tile(9, 5, 0, "c_items", 1).count = 1;  // first: the lower position
  build.tile(4, -1, 0, "p_main", 0);            // no slot: no tile
  build.tile(3, 0, 2, "p_main", 1);
  StatusScreen screen(assets());
  const Surface surface = drawn(screen, build.model());
  const std::vector<std::tuple<std::string, int, int, int>> shown = {
      {"c_items", 1, 352, 148}, {"p_pack", 0, 352, 191}, {"p_main", 1, 37, 148}};
  for (const auto& [sheet, image, x, y] : shown) {
    const auto [px, py] = symbolPixel(sheet, image, x, y, 5, 5);
    EXPECT_EQ(surface.pixel(px, py), symbolColour(sheet, image, 5, 5)) << sheet << " " << image;
  }
  // The entry without a slot is drawn nowhere: no pixel of p_main 0's colours.
  const std::uint32_t unslotted = symbolColour("p_main", 0, 5, 5);
  for (int y = 140; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_NE(surface.pixel(x, y), unslotted) << x << "," << y;
  }
  // A count above 1: glyph 1 at (x + 8, y + 12), the number at (x + 14, y + 12).
  EXPECT_EQ(surface.pixel(352 + 9, 191 + 13), kitColour("smalfont", 1));
  EXPECT_TRUE(statusLineAt(surface, assets(), 352 + 14, 191 + 12, "12"));
  EXPECT_EQ(surface.pixel(352 + 9, 148 + 13), colour(kGrey));  // a count of 1

  // The layout gives one place per entry, in list order. The third entry has no slot and is left
  // unplaced.
  const std::vector<TilePlace> places = layoutEquipmentTiles(build.model().itemLists[kHudEquipmentList]);
  ASSERT_EQ(places.size(), 4u);
  EXPECT_FALSE(places[2].placed);
  EXPECT_EQ(std::make_pair(places[0].x, places[0].y), std::make_pair(352, 191));
  EXPECT_EQ(std::make_pair(places[1].x, places[1].y), std::make_pair(352, 148));
  EXPECT_EQ(std::make_pair(places[3].x, places[3].y), std::make_pair(37, 148));
}

// With the same slot 9 and position 0, item 11 goes above item 20. The position-3 tile follows
// them at y 234, the third row, and slot 10 is left unplaced.
TEST_F(StatusScreenTest, EqualPositionsGoByItemId) {
  HudModelBuilder build;
  build.tile(20, 9, 0, "c_items", 1);
  build.tile(11, 9, 0, "c_items", 1);
  build.tile(15, 9, 3, "c_items", 1);
  build.tile(2, 10, 0, "c_items", 1);  // slots run 0 to 9 only
  const std::vector<TilePlace> places = layoutEquipmentTiles(build.model().itemLists[kHudEquipmentList]);
  EXPECT_EQ(places[1].y, 148);
  EXPECT_EQ(places[0].y, 191);
  EXPECT_EQ(places[2].y, 234);
  EXPECT_EQ(places[0].x, 37 + 63 * 9);
  EXPECT_FALSE(places[3].placed);
}

// The hovered tile is described at (94, 78). A label shows its text and value, even when the value
// is 0. Without a label the line is "+value", and with no label and a value of 0 nothing is drawn.
TEST_F(StatusScreenTest, TheHoveredTileIsLitAndDescribed) {
  struct Case {
    std::string label;
    std::int32_t value;
    std::string line;  // empty: no value line
  };
  const std::vector<Case> cases = {{"LEVEL", 3, "LEVEL 3"}, {"", 2, "+2"}, {"", 0, ""}, {"DEFENCE", 0, "DEFENCE 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label + " " + std::to_string(c.value));
    HudModelBuilder build;
    build.tile(1, 0, 0, "c_items", 1);
    InventoryViewItem& entry = build.tile(2, 2, 0, "p_pack", 0, "");
    entry.label = c.label;
    entry.labelValue = c.value;
    StatusScreen screen(assets());
    // (163, 148) is slot 2's tile, at x 37 + 63 × 2. It is the list's second entry, so hoveredTile
    // is 1.
    screen.handleInput(pointerAt(163, 148), build.model());
    ASSERT_EQ(screen.hoveredTile(), 1);
    const Surface surface = drawn(screen, build.model());
    EXPECT_EQ(surface.pixel(163 - 19, 148 - 19), colour(kit::kKitNoticeFrameColour));  // the highlight
    EXPECT_EQ(surface.pixel(37 - 19, 148 - 19), colour(kGrey));                       // not on the other tile
    if (c.line.empty()) {
      // The entry's name is empty too: nothing in the description's rows.
      for (int y = 58; y < 92; ++y) {
        for (int x = 90; x < 250; ++x) ASSERT_EQ(surface.pixel(x, y), colour(kGrey)) << x << "," << y;
      }
    } else {
      // The label key is looked up in the assets' texts before the value is appended.
      const std::string label = c.label.empty() ? c.line : assets().text(c.label) + " " + std::to_string(c.value);
      EXPECT_TRUE(statusLineAt(surface, assets(), 94, 78, label));
    }
  }
  HudModelBuilder build;
  // A named entry shows its name's text at y 68, one row above the value line.
  build.tile(1, 0, 0, "c_items", 1, "SWORD_NAME");
  StatusScreen screen(assets());
  screen.handleInput(pointerAt(37, 148), build.model());
  EXPECT_TRUE(statusLineAt(drawn(screen, build.model()), assets(), 94, 68, assets().text("SWORD_NAME")));
}

// Without hero rows, the hero panel's inside (x 7 to 528, y 7 to 88) stays all grey, while the
// tiles and counters are still drawn.
TEST_F(StatusScreenTest, AModelWithoutRowsShowsNoHero) {
  HudModelBuilder build;
  build.counters(5, 0, 0);
  build.tile(1, 4, 0, "c_items", 1);
  StatusScreen screen(assets());
  const Surface surface = drawn(screen, build.model());
  for (int y = 7; y < 89; ++y) {
    for (int x = 7; x < 529; ++x) ASSERT_EQ(surface.pixel(x, y), colour(kGrey)) << x << "," << y;
  }
  const auto [px, py] = symbolPixel("c_items", 1, 37 + 63 * 4, 148, 5, 5);
  EXPECT_EQ(surface.pixel(px, py), symbolColour("c_items", 1, 5, 5));
  EXPECT_EQ(surface.pixel(602, 16), kitColour("c_items", 2));
  EXPECT_TRUE(statusLineAt(surface, assets(), 609, 23, "5"));
}

// The table uses action 1 for Escape or the right button, 3 for M or a left click on the map tile,
// and 2 for Tab or a left click in the top left panel (x 0 to 535, y 0 to 95). Every other input
// gives 0. Pointer shape 22 goes with a hovered map tile, and 14 goes with that panel.
TEST_F(StatusScreenTest, InputGivesActionHoverAndPointerShape) {
  struct Case {
    int x;
    int y;
    bool left;
    bool right;
    std::vector<int> keys;
    bool map;
    std::int32_t action;
    std::int32_t hovered;
    bool mapHovered;
    std::int32_t shape;
  };
  // Hits use the images' own pixels, so the transparent corners of the map tile (553, 11) and of
  // the first tile (17, 128) hover nothing. The right button wins over a left click and M in the
  // same frame, but the pointer shape still follows the pointer. Escape over the map tile also
  // gives 1.
  const std::vector<Case> cases = {
      {565, 23, false, false, {vk::kEscape}, true, 1, -1, true, 22},  // Escape on the map tile closes
      {565, 23, true, false, {}, true, 3, -1, true, 22},
      {565, 23, true, false, {}, false, 0, -1, false, 0},  // no map without the flag
      {553, 11, true, false, {}, true, 0, -1, false, 0},   // the tile's transparent corner
      {300, 300, false, false, {'M'}, false, 3, -1, false, 0},
      {300, 300, false, false, {vk::kTab}, false, 2, -1, false, 0},
      {100, 50, true, false, {}, false, 2, -1, false, 14},  // the top band
      {535, 95, true, false, {}, false, 2, -1, false, 14},
      {536, 50, true, false, {}, false, 0, -1, false, 0},
      {100, 96, true, false, {}, false, 0, -1, false, 0},
      {300, 300, false, true, {}, false, 1, -1, false, 0},
      {100, 50, true, true, {'M'}, true, 1, -1, false, 14},  // the right button first
      {37, 148, true, false, {}, false, 0, 0, false, 0},     // on a tile
      {17, 128, false, false, {}, false, 0, -1, false, 0},   // its transparent corner
      {56, 167, false, false, {}, false, 0, 0, false, 0},
      {100, 148, false, false, {}, false, 0, 1, false, 0},  // the second tile, slot 1
      {-5, 600, false, false, {}, true, 0, -1, false, 0},
  };
  // The list holds entries in slots 0 and 1, plus one without a slot, which is never hovered.
  HudModelBuilder build;
  build.tile(1, 0, 0, "c_items", 1);
  build.tile(2, 1, 0, "c_items", 1);
  build.tile(3, -1, 0, "c_items", 1);
  for (const Case& c : cases) {
    build.worldMap(c.map);
    // leftPressed is set again from the case, and each key is marked at the index of its code.
    game::InputFrame frame = pointerAt(c.x, c.y, c.left);
    frame.leftPressed = c.left;
    frame.rightPressed = c.right;
    for (const int key : c.keys) frame.keyPressed[static_cast<std::size_t>(key)] = true;
    // Each case gets a fresh screen, so the hover starts cleared.
    StatusScreen screen(assets());
    const std::int32_t action = screen.handleInput(frame, build.model());
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(action, c.action);
    EXPECT_EQ(screen.hoveredTile(), c.hovered);
    EXPECT_EQ(screen.mapHovered(), c.mapHovered);
    EXPECT_EQ(screen.pointerShape(), c.shape);
    // tileAt gives the same answer as the hover that the input set, for the same point and model.
    EXPECT_EQ(screen.tileAt(c.x, c.y, build.model()), c.hovered);
  }
}

}  // namespace
}  // namespace halvex::test

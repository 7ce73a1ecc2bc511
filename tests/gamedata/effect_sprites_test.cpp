// The effect store: the effect palette, the sheets by name and the alpha
// map, read from the kit game, and what missing or broken files leave.

#include "engine/gamedata/effect_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gamedata/alpha_map.h"
#include "engine/render/room_sprites.h"
#include "tests/gamedata/table_folder.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_effects.h"
#include "tests/render/sample_room.h"

namespace halvex {
namespace {

using namespace kit::cells;

std::uint8_t clamped(std::int32_t v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

void expectEntry(const AlphaMapEntry& entry, const kit::KitAlphaEntry& written, std::size_t n) {
  for (std::size_t i = 0; i < 16; ++i) {
    const AlphaMapColour& c = entry.colours[i];
    const kit::KitAlphaRecord& w = written[i];
    EXPECT_EQ(c.alpha, w.alpha) << n << "." << i;
    EXPECT_EQ(c.r, clamped(w.r)) << n << "." << i;
    EXPECT_EQ(c.g, clamped(w.g)) << n << "." << i;
    EXPECT_EQ(c.b, clamped(w.b)) << n << "." << i;
    EXPECT_EQ(c.mode, w.mode) << n << "." << i;
  }
}

TEST(EffectSprites, TheKitGame) {
  kit::TempFolder folder;
  const kit::MinimalGameFolder game = kit::writeDemoGame(folder.path());
  const DataRoot root(folder.path());
  testing::internal::CaptureStderr();
  EffectSprites effects(root);
  EXPECT_EQ(effects.palette().rgb, game.fixedPalette);

  const EffectSheet* sparks = effects.sheet("funken");
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->index().kind, 0u);
  EXPECT_EQ(sparks->imageCount(), 3);
  EXPECT_EQ(effects.sheet("funken"), sparks);
  const EffectSheet* mist = effects.sheet("nebel");
  ASSERT_NE(mist, nullptr);
  EXPECT_EQ(mist->index().kind, 2u);
  EXPECT_EQ(mist->image(1).pixels, (std::vector<std::uint8_t>{60, 61, 62, 63, 64, 65}));

  EXPECT_FALSE(effects.alphaMapLoaded());
  const std::vector<AlphaMapEntry>& map = effects.alphaMap();
  EXPECT_TRUE(effects.alphaMapLoaded());
  const std::vector<kit::KitAlphaEntry> written = kit::kitAlphaMap();
  ASSERT_EQ(map.size(), written.size());
  for (std::size_t n = 0; n < map.size(); ++n) expectEntry(map[n], written[n], n);
  // Record 5 of entry 0 was written as (300, −20, 40).
  EXPECT_EQ(map[0].colours[5].r, 255);
  EXPECT_EQ(map[0].colours[5].g, 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// What loadAlphaMap takes from alpha_map_data, and where it stops.
TEST(AlphaMap, Lists) {
  const std::vector<kit::KitAlphaEntry> kitMap = kit::kitAlphaMap();
  kit::DataTableScript unset;
  unset.block("alpha_list", {word(0)});
  kit::DataTableScript notAList;
  notAList.setGlobalValue("alpha_map_data", 5);
  // 65 pointers to one entry: only 64 are read.
  kit::DataTableScript many = kit::alphaMapScript({kitMap[1]});
  std::vector<kit::TableCell> pointers(65, ptr("entry_0"));
  pointers.push_back(word(0));
  many.block("many", pointers);
  many.setGlobal("alpha_map_data", "many");
  // The list ends at a word that is no pointer: 7.
  kit::DataTableScript seven = kit::alphaMapScript(kitMap);
  seven.block("short", {ptr("entry_1"), word(7), ptr("entry_0")});
  seven.setGlobal("alpha_map_data", "short");

  struct Case {
    const char* what;
    kit::DataTableScript script;
    std::vector<kit::KitAlphaEntry> entries;
  };
  const Case cases[] = {
      {"alpha_map_data unset", unset, {}},
      {"alpha_map_data no address", notAList, {}},
      {"at most 64 entries", many, std::vector<kit::KitAlphaEntry>(64, kitMap[1])},
      {"the list ends at a word that is no pointer", seven, {kitMap[1]}},
  };
  for (const Case& c : cases) {
    TableFolder table;
    table.put(kAlphaMapFile, c.script);
    testing::internal::CaptureStderr();
    const std::vector<AlphaMapEntry> map = loadAlphaMap(table.root);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    ASSERT_EQ(map.size(), c.entries.size()) << c.what;
    for (std::size_t n = 0; n < map.size(); ++n) expectEntry(map[n], c.entries[n], n);
  }
}

// Failures are logged, and the entries read before one stay.
TEST(AlphaMap, Failures) {
  const std::vector<kit::KitAlphaEntry> kitMap = kit::kitAlphaMap();
  // The second entry's 80 words would run past the end of the data.
  kit::DataTableScript cut = kit::alphaMapScript({kitMap[0]});
  cut.block("cut", {words({16, 1, 2, 3, 0})});
  cut.block("list", {ptr("entry_0"), ptr("cut"), word(0)});
  cut.setGlobal("alpha_map_data", "list");

  TableFolder table;
  table.put(kAlphaMapFile, cut);
  testing::internal::CaptureStderr();
  std::vector<AlphaMapEntry> map = loadAlphaMap(table.root);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "alphamap.sct: Eintrag 1 reicht über das Ende der Daten\n");
  ASSERT_EQ(map.size(), 1u);
  expectEntry(map[0], kitMap[0], 0);

  table.put(kAlphaMapFile, std::string("kein Skript"));
  testing::internal::CaptureStderr();
  map = loadAlphaMap(table.root);
  const std::string broken = testing::internal::GetCapturedStderr();
  EXPECT_EQ(broken.rfind("alphamap.sct: SCT: ", 0), 0u) << broken;
  EXPECT_TRUE(map.empty());

  const TableFolder empty;
  testing::internal::CaptureStderr();
  map = loadAlphaMap(empty.root);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "alphamap.sct: Datei nicht lesbar: " + empty.path(kAlphaMapFile) + "\n");
  EXPECT_TRUE(map.empty());
}

// A game folder without fixed.pal, with a broken alphamap.sct and a sheet
// that does not decode: each gives its log line once, and sprites still
// draw. A sheet that failed is not read again, even once its file is there.
TEST(EffectSprites, MissingAndBrokenFiles) {
  TableFolder table;
  table.put(kAlphaMapFile, std::string("kaputt"));
  kit::SprFile broken = kit::kitSparkSheet().file();
  broken.images[1].block[0] ^= 0x10;  // image 1's own width disagrees with the table
  table.folder.write("halvex/sprites/kaputt.spr", kit::writeSpr(broken));

  testing::internal::CaptureStderr();
  EffectSprites effects(table.root);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "fixed.pal: Datei nicht lesbar: " + table.folder.path() + "/fixed.pal\n");
  EXPECT_EQ(effects.palette().rgb, Palette{}.rgb);

  testing::internal::CaptureStderr();
  EXPECT_EQ(effects.sheet("fehlt"), nullptr);
  EXPECT_EQ(effects.sheet("kaputt"), nullptr);
  EXPECT_TRUE(effects.alphaMap().empty());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Effektblatt fehlt: Datei nicht lesbar: " + table.path("sprites/fehlt.spr") + "\n" +
                "Effektblatt kaputt: SPR: Bildmaße im Lauflängenteil weichen ab\n" +
                "alphamap.sct: SCT: Dateigröße 6 unplausibel\n");

  table.folder.write("halvex/sprites/fehlt.spr", kit::kitSparkSheet().bytes());
  table.folder.write("halvex/sprites/nebel.spr", kit::kitMistSheet().bytes());
  testing::internal::CaptureStderr();
  EXPECT_EQ(effects.sheet("fehlt"), nullptr);
  EXPECT_EQ(effects.sheet("kaputt"), nullptr);
  EXPECT_TRUE(effects.alphaMap().empty());
  const EffectSheet* mist = effects.sheet("nebel");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(mist, nullptr);

  // A mode-2 sprite without its alpha-map entry adds the black palette's
  // colours: each of its 64 pixels keeps its colour, mapped through the
  // sample room's cube (room palette entry 7 is (7, 50, 248)).
  const test::SampleRoom& room = test::sampleRoom();
  Surface surface(320, 240);
  surface.clear(room.paletteColour(7));
  BillboardSprite sprite;
  sprite.sheet = mist;
  const Vec3 at = test::SampleRoom::worldAt(200.25, 40.25, 500.0);
  sprite.x = at.x;
  sprite.y = at.y;
  sprite.z = at.z;
  sprite.size = 2.0f;
  sprite.mode = kSpriteAlphaMap;
  const SpriteDrawCounts counts =
      drawRoomSprites(surface, room.view(), 0, 0, {&sprite, 1}, {}, effects.alphaMap(), effects.palette());
  EXPECT_EQ(counts.written, 64u);
  EXPECT_EQ(surface.pixel(200, 40), room.cubeColour(7, 50, 248));
}

}  // namespace
}  // namespace halvex

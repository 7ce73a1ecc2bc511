// The game-data dump's window views: the order of a sheet's animations,
// animation lengths, an empty sheet page and the names of numbered
// screenshots.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tools/game_data/game_data_mode.h"
#include "engine/tools/game_data/game_data_pictures.h"
#include "tests/kit/anm_writer.h"
#include "tests/kit/demo_characters.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

AnimSlot slot(const std::string& file, std::uint8_t kind = 0) {
  AnimSlot s;
  s.file = file;
  s.kind = kind;
  return s;
}

TEST(GameDataView, SheetOrder) {
  CharacterFolder folder;
  folder.name = "troll";
  folder.movementSlots = {
      slot("chars/anims/stand.anm", 1),     // 0
      slot(""),                             // 1
      slot("chars/troll/walk.anm", 2),      // 2
      slot("chars/anims/losgehen.anm", 3),  // 3
      slot("chars/troll/bruell.anm"),       // 4: the folder's own
      slot("chars/anims/stand.anm"),        // 5: the same file as slot 0
      slot("chars/anims/idle.anm"),         // 6
      slot("chars/trollx/fremd.anm"),       // 7: another folder
      slot("", 4),                          // 8: the run slot without a file
      slot("chars/anims/tod.anm", 28),      // 9
  };
  folder.attackSlots = {slot("chars/anims/hieb.anm", 56), slot("chars/troll/schwung.anm", 61),
                        slot("chars/troll/walk.anm", 57)};
  folder.extraSlots = {slot("chars/troll/jubeln.anm", 51), slot("Chars/Troll/Winken.anm", 51)};
  const auto& m = folder.movementSlots;
  const auto& a = folder.attackSlots;
  const auto& e = folder.extraSlots;
  // Stand, walk (and run); the folder's own files; slots of a kind; then
  // attacks, room-script slots and the remaining movement slots.
  const std::vector<const AnimSlot*> expected = {&m[0], &m[2], &m[4], &a[1], &e[0], &m[3],
                                                 &m[9], &a[0], &e[1], &m[6], &m[7]};
  EXPECT_EQ(sheetAnimations(folder), expected);

  EXPECT_TRUE(sheetAnimations(CharacterFolder{}).empty());
}

TEST(GameDataView, AnimationSeconds) {
  kit::TempFolder folder;
  folder.write("halvex/chars/a/lang.anm", kit::writeAnm(kit::strideAnimation(44, {0.0f, 1.0f})));
  folder.write("halvex/chars/a/kurz.anm", kit::writeAnm(kit::strideAnimation(0, {0.0f})));
  folder.write("halvex/chars/a/kaputt.anm", std::vector<std::uint8_t>{1, 2, 3});
  const DataRoot root(folder.path());
  EXPECT_DOUBLE_EQ(animationSeconds(root, "chars/a/lang.anm"), 1.5);
  EXPECT_DOUBLE_EQ(animationSeconds(root, "chars/a/kurz.anm"), 1.0 / 30.0);
  EXPECT_DOUBLE_EQ(animationSeconds(root, "chars/a/kaputt.anm"), 1.0);
  EXPECT_DOUBLE_EQ(animationSeconds(root, "chars/a/fehlt.anm"), 1.0);
}

TEST(GameDataView, SheetPagePastTheAnimationsIsCleared) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  const DataRoot root(folder.path());
  AssetCache cache(root);
  CharacterFolder held;
  held.name = "held";
  held.modelPath = kit::kDemoFigure;
  held.movementSlots = {slot(kit::kDemoAnimation, 1)};
  Surface surface(640, 480);
  surface.clear(0xFFFFFF);
  drawAnimationSheet(surface, root, cache, held, sheetAnimations(held), 20);
  int other = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) other += surface.pixel(x, y) != kGameDataBackground;
  }
  EXPECT_EQ(other, 0);
}

TEST(GameDataView, NumberedShotNames) {
  const std::tuple<std::string, std::size_t, std::string> cases[] = {
      {"p%d.bmp", 0, "p0.bmp"},
      {"p%d.bmp", 12, "p12.bmp"},
      // Only the first "%d" is the number; nothing else is a format.
      {"%s_%d_%d.bmp", 3, "%s_3_%d.bmp"},
      {"%n%x%d", 7, "%n%x7"},
      {"a%%d", 1, "a%1"},
      {"ohne.bmp", 4, "ohne.bmp"},
  };
  for (const auto& [pattern, number, name] : cases) EXPECT_EQ(numberedShotName(pattern, number), name) << pattern;
}

}  // namespace
}  // namespace halvex

/*
 * Tests AssetCache against the kit's minimal game folder. Palettes and global texts are read when
 * the cache is built, and a bad file makes construction itself fail with a message. Sprite sets,
 * fonts and tinted palettes are built on first request and then handed back as the same pointer. A
 * name whose load failed is tried again on its next request.
 */
#include "engine/render/asset_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "common/files.h"
#include "engine/formats/raw_image.h"
#include "tests/kit/eng_file.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_sprites.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

// Member order matters: folder is constructed before root, which takes its path, and the game
// files are written in SetUp after both exist.
class KitGame : public testing::Test {
 protected:
  void SetUp() override { game = kit::writeMinimalGameFolder(folder.path()); }

  // Goes through the data root, so the tests rely on dataFile("sprites/knopf.spr") and folder path
  // "halvex/sprites/knopf.spr" naming the same file.
  std::string dataFile(const std::string& relative) const { return root.path(relative); }

  kit::TempFolder folder;
  kit::MinimalGameFolder game;
  DataRoot root{folder.path()};
};

TEST_F(KitGame, PalettesAndGlobalTexts) {
  const AssetCache cache(root);
  EXPECT_EQ(cache.basePalette().rgb, game.fixedPalette);
  EXPECT_EQ(cache.optionsPalette().rgb, game.optionsPalette);
  EXPECT_EQ(&cache.root(), &root);
  EXPECT_EQ(cache.text("REB_CAMP"), "Rebellenlager");
  EXPECT_EQ(cache.text("LIB_ENT"), "Bibliothekseingang");  // the later of two records
  EXPECT_EQ(cache.text("KEY_NAME"), "Schl\xFCssel");      // Latin-1, kept as read
  // An unknown key comes back as the key itself rather than as an empty text.
  EXPECT_EQ(cache.text("NO_SUCH_KEY"), "NO_SUCH_KEY");
  EXPECT_TRUE(cache.hasText("REB_CAMP"));
  // Keys are matched with their case.
  EXPECT_FALSE(cache.hasText("rEB_CAMP"));
  EXPECT_FALSE(cache.hasText("NO_SUCH_KEY"));
  // The count matches the kit's list even though LIB_ENT is recorded twice, so a later record
  // replaces the earlier one instead of adding an entry.
  EXPECT_EQ(cache.texts().size(), game.globalTexts.size());
  for (const auto& [key, text] : game.globalTexts) EXPECT_EQ(cache.text(key), text) << key;
}

TEST_F(KitGame, FolderHoldsWhatItLists) {
  for (const std::string& file : game.files) EXPECT_TRUE(fileExists(folder.file(file))) << file;
  EXPECT_EQ(game.folder, folder.path());
  const ByteBuffer bytes = readFile(dataFile("levels/menu.raw"));
  const RawImage menu = parseRaw(bytes.data(), bytes.size());
  EXPECT_EQ(menu.width, 640);
  EXPECT_EQ(menu.height, 480);
  EXPECT_EQ(menu.palette.rgb, game.fixedPalette);
  AssetCache cache(root);
  for (const std::string& name : game.spriteSetNames) EXPECT_GT(cache.spriteSet(name)->imageCount(), 0) << name;
  for (const std::string& name : game.fontNames) EXPECT_GT(cache.font(name)->lineHeight(), 0) << name;
}

TEST_F(KitGame, OptionsPaletteMayBeMissing) {
  // Without options.pal the options palette falls back to the base palette.
  std::filesystem::remove(folder.file("options.pal"));
  const AssetCache cache(root);
  EXPECT_EQ(cache.optionsPalette().rgb, cache.basePalette().rgb);
}

TEST_F(KitGame, ConstructionFailures) {
  // A palette of 800 bytes is accepted, and only its first 768 are kept, so the padding of 0xEE
  // never shows.
  std::vector<std::uint8_t> longer(game.fixedPalette.begin(), game.fixedPalette.end());
  longer.resize(800, 0xEE);
  folder.write("fixed.pal", longer);
  EXPECT_EQ(AssetCache(root).basePalette().rgb, game.fixedPalette);

  struct Case {
    const char* what;
    std::string file;
    std::vector<std::uint8_t> bytes;  // empty: the file is removed
    std::string message;              // followed by the file's path when it ends in ": "
  };
  // One zero byte after the last record is enough for the ENG reader to refuse the file.
  kit::EngFile trailing = kit::kitGlobalEng();
  trailing.trailing = {0};
  const std::string eng = "halvex/levels/global/global/global.eng";
  const Case cases[] = {
      {"short base palette", "fixed.pal", std::vector<std::uint8_t>(700, 1), "Palette kürzer als 768 Byte"},
      {"short options palette", "options.pal", std::vector<std::uint8_t>(767, 1), "Palette kürzer als 768 Byte"},
      {"no base palette", "fixed.pal", {}, "Datei nicht lesbar: "},
      {"no global texts", eng, {}, "Datei nicht lesbar: "},
      {"broken global texts", eng, kit::writeEng(trailing), "ENG: Daten hinter der letzten Antwort"},
  };
  // Each case damages a fresh folder of its own, so the fixture's folder stays whole for the other
  // tests.
  for (const Case& c : cases) {
    kit::TempFolder other;
    kit::writeMinimalGameFolder(other.path());
    if (c.bytes.empty()) {
      std::filesystem::remove(other.file(c.file));
    } else {
      other.write(c.file, c.bytes);
    }
    const DataRoot otherRoot(other.path());
    // A message ending in ": " expects the damaged file's path after it, e.g. "Datei nicht lesbar:
    // " followed by other.file("fixed.pal").
    const std::string expected = c.message.ends_with(": ") ? c.message + other.file(c.file) : c.message;
    EXPECT_EQ(kit::messageOf([&] { AssetCache cache(otherRoot); }), expected) << c.what;
  }
}

TEST_F(KitGame, EntriesAreBuiltOnceAndShared) {
  AssetCache cache(root);
  const Font* font = cache.font("medfont");
  EXPECT_EQ(cache.font("medfont"), font);
  // The set the font was copied from is read from disk only once.
  std::filesystem::remove(dataFile("sprites/medfont.spr"));
  const SpriteSet* set = cache.spriteSet("medfont");
  EXPECT_EQ(&set->image(12), &font->sprites().image(12));
  EXPECT_EQ(set->name(), "medfont");

  // Names are keys as given: two entries that load the same file.
  const SpriteSet* lower = cache.spriteSet("sysfont2");
  const SpriteSet* mixed = cache.spriteSet("SysFont2");
  EXPECT_NE(lower, mixed);
  EXPECT_EQ(mixed->name(), "SysFont2");
  EXPECT_EQ(mixed->imageCount(), 72);
  EXPECT_EQ(cache.font("SysFont2")->mapping(), GlyphMapping::Letters);

  // Id 42 is no known colour and gives the base palette's colours. Id 1 takes entry 2 from base
  // entry 16. Each id is built once and returned as the same pointer afterwards.
  const Palette* grey = cache.tintedPalette(42);
  EXPECT_EQ(grey->rgb, cache.basePalette().rgb);
  EXPECT_EQ(cache.tintedPalette(42), grey);
  const Palette* red = cache.tintedPalette(1);
  EXPECT_EQ(cache.tintedPalette(1), red);
  EXPECT_EQ(red->rgb[3 * 2], cache.basePalette().rgb[3 * 16]);
}

TEST_F(KitGame, FailedNamesAreAskedAgain) {
  AssetCache cache(root);
  const std::string path = dataFile("sprites/knopf.spr");
  // The same missing-file message comes for the set and for the font built from it.
  EXPECT_EQ(kit::messageOf([&] { cache.spriteSet("knopf"); }), "Datei nicht lesbar: " + path);
  EXPECT_EQ(kit::messageOf([&] { cache.font("knopf"); }), "Datei nicht lesbar: " + path);

  folder.write("halvex/sprites/knopf.spr", std::vector<std::uint8_t>{1, 2, 3, 4, 5});
  // The failure was not remembered: after the file is written, the new bytes are read and give the
  // reader's own error.
  EXPECT_EQ(kit::messageOf([&] { cache.spriteSet("knopf"); }), "SPR: Größenfeld passt nicht zur Datei");

  folder.write("halvex/sprites/knopf.spr", kit::kitMouseSet().bytes());
  const SpriteSet* set = cache.spriteSet("knopf");
  EXPECT_EQ(set->imageCount(), kit::kKitMouseImages);
  EXPECT_EQ(cache.font("knopf")->mapping(), GlyphMapping::Code);
}

// Only ASCII letters fold and lengths must match; '[' and '{' differ by the same bit as a letter's
// two cases but are not letters.
TEST(EqualsIgnoreCase, Cases) {
  EXPECT_TRUE(equalsIgnoreCase("Grey", "GREY"));
  EXPECT_FALSE(equalsIgnoreCase("GREY", "GREY "));
  EXPECT_TRUE(equalsIgnoreCase("", ""));
  EXPECT_FALSE(equalsIgnoreCase("a", ""));
  EXPECT_TRUE(equalsIgnoreCase("menu_1.spr", "MENU_1.SPR"));
  EXPECT_FALSE(equalsIgnoreCase("\xE4", "\xC4"));  // only ASCII letters have a case here
  EXPECT_FALSE(equalsIgnoreCase("[", "{"));
}

}  // namespace
}  // namespace halvex

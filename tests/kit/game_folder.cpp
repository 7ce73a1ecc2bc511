/*
 * Writes the minimal game folder: both palettes, the scrambled global texts, a menu picture of 16
 * × 16 colour blocks, and the kit's sprite sets. It records each relative path, the palette bytes
 * and the text map in the returned MinimalGameFolder, so tests can compare against exactly what
 * was written. addDataFiles extends that same record afterwards.
 */
#include "tests/kit/game_folder.h"

#include "tests/kit/kit_sprites.h"
#include "tests/kit/raw_writer.h"
#include "tests/kit/temp_folder.h"

namespace kit {

PaletteBytes kitFixedPalette() {
  PaletteBytes p{};
  for (int i = 0; i < 256; ++i) {
    p[3 * i] = static_cast<std::uint8_t>(i);
    // The uint8 cast wraps 3i at 256: i = 100 gives 300, stored as 44.
    p[3 * i + 1] = static_cast<std::uint8_t>(3 * i);
    p[3 * i + 2] = static_cast<std::uint8_t>(255 - i);
  }
  return p;
}

std::uint32_t paletteColour(const PaletteBytes& palette, int index) {
  // Only the low byte of index counts, so 256 reads entry 0 and −1 reads entry 255.
  const auto i = static_cast<std::size_t>(index & 0xFF);
  return (std::uint32_t{palette[3 * i]} << 16) | (std::uint32_t{palette[3 * i + 1]} << 8) | palette[3 * i + 2];
}

std::uint32_t kitFixedColour(int index) { return paletteColour(kitFixedPalette(), index); }

PaletteBytes kitOptionsPalette() {
  PaletteBytes p{};
  for (int i = 0; i < 256; ++i) {
    p[3 * i] = static_cast<std::uint8_t>(255 - i);
    p[3 * i + 1] = static_cast<std::uint8_t>(i);
    // 5i wraps the same way: i = 60 gives 300, stored as 44.
    p[3 * i + 2] = static_cast<std::uint8_t>(5 * i);
  }
  return p;
}

EngFile kitGlobalEng() {
  EngFile eng;
  eng.headWords = {1, 2, 3, 4};
  EngEventEntry event;
  event.words = {10, 11, 12, 13, 14};
  event.name = "TALK_ELDER";
  event.qualifier = "ALWAYS";
  event.topics = {"ELDER_1"};
  eng.events.push_back(event);
  EngTopicEntry topic;
  topic.words = {20, 21, 22, 23};
  topic.name = "ELDER_1";
  topic.entries = {"ELDER_1_A", "ELDER_1_B"};
  eng.topics.push_back(topic);
  // LIB_ENT appears twice, so the later text must win in globalTexts. The KEY_NAME text holds a
  // byte above 127 for the Latin-1 case.
  eng.records = {
      {"REB_CAMP", "", "", "", "Rebellenlager"},
      {"LIB_ENT", "", "", "", "Bibliothek"},
      {"KEY_NAME", "HERO", "GREY", "", "Schl\xFC" "ssel"},
      {"LIB_ENT", "", "", "", "Bibliothekseingang"},
  };
  return eng;
}

MinimalGameFolder writeMinimalGameFolder(const std::string& folder) {
  MinimalGameFolder game;
  game.folder = folder;
  // Every file goes through put, so game.files lists exactly the files written, in order.
  const auto put = [&](const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    writeFileAt(folder + "/" + relative, bytes);
    game.files.push_back(relative);
  };

  game.fixedPalette = kitFixedPalette();
  game.optionsPalette = kitOptionsPalette();
  put("fixed.pal", {game.fixedPalette.begin(), game.fixedPalette.end()});
  put("options.pal", {game.optionsPalette.begin(), game.optionsPalette.end()});

  const EngFile global = kitGlobalEng();
  put("halvex/levels/global/global/global.eng", writeEng(global));
  // Assignment lets a later record with the same key replace an earlier one.
  for (const auto& record : global.records) game.globalTexts[record[0]] = record[4];

  std::vector<std::uint8_t> menu(640 * 480);
  for (int y = 0; y < 480; ++y) {
    // Uses 40 × 30 pixel blocks, so x / 40 and y / 30 each run 0 to 15 and every one of the 256
    // entries appears once. Pixel (100, 70) gets 2 + 2 × 16 = 34.
    for (int x = 0; x < 640; ++x) menu[static_cast<std::size_t>(y) * 640 + x] = static_cast<std::uint8_t>(x / 40 + y / 30 * 16);
  }
  put("halvex/levels/menu.raw",
      rawFile(rawPicture(640, 480, menu, {game.fixedPalette.begin(), game.fixedPalette.end()})));

  // Fonts are listed both as fonts and as sprite sets.
  for (const std::string& name : kitFontNames()) {
    put("halvex/sprites/" + name + ".spr", kitFontSet(name).bytes());
    game.fontNames.push_back(name);
    game.spriteSetNames.push_back(name);
  }
  put("halvex/sprites/mouse.spr", kitMouseSet().bytes());
  put("halvex/sprites/shadow.spr", kitShadowSet().bytes());
  game.spriteSetNames.push_back("mouse");
  game.spriteSetNames.push_back("shadow");
  return game;
}

void addDataFiles(MinimalGameFolder& game, const std::vector<DataFile>& files) {
  for (const DataFile& file : files) {
    // These paths are given below halvex/, unlike put's paths from the folder root, so the prefix
    // is added before listing.
    writeFileAt(game.folder + "/halvex/" + file.relative, file.bytes);
    game.files.push_back("halvex/" + file.relative);
  }
}

}  // namespace kit

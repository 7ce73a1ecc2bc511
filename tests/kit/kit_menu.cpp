/*
 * Builds the title menu's extra files for a minimal game folder: a slider sprite set of three
 * images, a table of menu keys with their German words, and a 600 × 440 menu picture.
 * addKitMenuFiles appends the table to the kit's global texts, writes global.eng and copies every
 * record into game.globalTexts, so the written file and the struct hold the same words.
 */
#include "tests/kit/kit_menu.h"

#include "tests/kit/raw_writer.h"
#include "tests/kit/spr_file.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

SprPicture knob(int index) {
  SprPicture picture = filledPicture(7, 12, -3, -6, index);
  // The knob is 7 pixels wide, so pixel (3, 6) sits at 6 × 7 + 3 = 45; that is the anchor under
  // the offset (−3, −6), and −1 marks it transparent.
  picture.pixels[static_cast<std::size_t>(6) * 7 + 3] = -1;
  return picture;
}

}  // namespace

KitSpriteSet kitSliderSet() {
  KitSpriteSet set;
  set.name = "slider";
  set.kind = 1;
  set.images = {filledPicture(152, 4, -76, -2, kSliderTrackIndex), knob(kSliderKnobIndex),
                knob(kSliderDraggedKnobIndex)};
  return set;
}

const std::vector<std::pair<std::string, std::string>>& kitMenuTexts() {
  static const std::vector<std::pair<std::string, std::string>> texts = {
      {"START", "Neues Spiel"},     {"LOAD", "Laden"},
      {"OPTIONS", "Optionen"},      {"QUIT", "Beenden"},
      {"BACK", "Zur\xFC" "ck"},     {"PREFS", "Einstellungen"},
      {"SOUND", "Klang"},           {"BRIGHT", "Helligkeit"},
      {"MENU_SET", "Men\xFC zu"},   {"ENERGY", "Energie"},
      {"AUTO_RAN", "Waffenwahl"},   {"DIALOGUE", "Dialog"},
      {"LFTMOUSE", "Linke Hand"},   {"ON", "An"},
      {"OFF", "Aus"},               {"ALWAYS", "Immer"},
      {"BATTLES", "Im Kampf"},      {"COM_TEXT", "Text"},
      {"COM_SPE", "Sprache"},       {"COM_D&S", "Beides"},
      {"SFX_VOL", "Effekte"},       {"MUS_VOL", "Musik"},
      {"YES", "Ja"},                {"NO", "Nein"},
      {"SURE", "Bist du sicher?"},  {"EMPTY", "leer"},
      // The game menu and the save and load pages; "REPLACE" shows its key
      // here (the demo game has it: kit_screen_texts.h).
      {"SAVE", "Speichern"},        {"CONTINUE", "Weiter"},
      {"MAIN", "Hauptmen\xFC"},     {"GAME_O", "Niederlage"},
  };
  return texts;
}

void addKitMenuTexts(EngFile& global) {
  // Each record has five fields: the key goes first, the word fifth, and the three between stay
  // empty.
  for (const auto& [key, word] : kitMenuTexts()) global.records.push_back({key, "", "", "", word});
}

void addKitMenuFiles(MinimalGameFolder& game) {
  addSpriteSet(game, kitSliderSet());
  EngFile global = kitGlobalEng();
  addKitMenuTexts(global);
  writeFileAt(game.folder + "/halvex/levels/global/global/global.eng", writeEng(global));
  // Fields 0 and 4 are the key and the word, as addKitMenuTexts fills them. If two records share a
  // key, the later one wins in the map.
  for (const auto& record : global.records) game.globalTexts[record[0]] = record[4];
}

void writeKitSmallMenuPicture(MinimalGameFolder& game) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kKitSmallMenuWidth) * kKitSmallMenuHeight);
  for (int y = 0; y < kKitSmallMenuHeight; ++y) {
    for (int x = 0; x < kKitSmallMenuWidth; ++x) {
      // Blocks of 40 × 30 pixels. Pixel (85, 65) gets 2 + 2 × 16 + 1 = 35, and the last pixel
      // (599, 439) gets 14 + 14 × 16 + 1 = 239, so no index passes 255.
      pixels[static_cast<std::size_t>(y) * kKitSmallMenuWidth + x] = static_cast<std::uint8_t>(x / 40 + y / 30 * 16 + 1);
    }
  }
  const PaletteBytes palette = kitFixedPalette();
  writeFileAt(game.folder + "/halvex/levels/menu.raw",
              rawFile(rawPicture(kKitSmallMenuWidth, kKitSmallMenuHeight, pixels, {palette.begin(), palette.end()})));
}

}  // namespace kit

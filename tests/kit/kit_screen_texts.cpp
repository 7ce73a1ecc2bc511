#include "tests/kit/kit_screen_texts.h"

namespace kit {

const std::vector<std::pair<std::string, std::string>>& kitScreenTexts() {
  // The status screen writes its headings in capitals, one word per line
  // under a tile 63 pixels wide: every word at most ten letters.
  static const std::vector<std::pair<std::string, std::string>> texts = {
      // Options and the save page.
      {"CON_KEY", "Tastenbelegung"},
      {"SPEC_VOL", "Stimmen"},
      {"REPLACE", "Spielstand \xFC" "berschreiben?"},
      // The status screen's headings, also the ring menu's categories.
      {"INV_ORBS", "Kugeln"},
      {"RANGED", "Fernwaffen"},
      {"MAGICAL", "Zauber"},
      {"BACKPACK", "Rucksack"},
      {"SHIELDS", "Schilde"},
      {"SWORDS", "Schwerter"},
      {"SPECIALS", "Anderes"},
      {"POTIONS", "Tr\xE4nke"},
      {"FOOD", "Essen"},
      {"KEYS", "Schl\xFCssel"},
      {"INVENT", "Inventar"},
      // The hero's values.
      {"LEVEL", "Stufe"},
      {"H_POINTS", "Lebenspunkte"},
      {"MAGIC", "Magie"},
      {"STRENGTH", "St\xE4rke"},
      {"DEXT", "Geschick"},
      {"R_SKILL", "Fernkampf"},
      {"CONST", "Ausdauer"},
      {"WISDOM", "Weisheit"},
      {"A_CLASS", "R\xFCstung"},
      {"DEFENCE", "Abwehr"},
      {"LEVELUP", "Neue Stufe!"},
      {"GOLD", "Gold"},
      // The orbs' magic.
      {"F_MAGIC", "Feuerzauber"},
      {"I_MAGIC", "Eiszauber"},
      {"E_MAGIC", "Erdzauber"},
      {"LF_MAGIC", "Lebenszauber"},
      {"T_MAGIC", "Zeitzauber"},
      {"A_MAGIC", "S\xE4urezauber"},
      {"LN_MAGIC", "Blitzzauber"},
      {"LT_MAGIC", "Lichtzauber"},
  };
  return texts;
}

void addKitScreenTexts(EngFile& global) {
  for (const auto& [key, text] : kitScreenTexts()) global.records.push_back({key, "", "", "", text});
}

}  // namespace kit

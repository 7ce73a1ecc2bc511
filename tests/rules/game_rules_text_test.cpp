// The rules worked through on a small hand-made catalogue.

#include "engine/rules/game_rules_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvex {
namespace {

// Fills only dexterity, strength, armour class and hit points and sets hasStats; every other stat
// keeps its default, so catalogue sets the hero's magic and wisdom itself.
CharacterFolder figure(const std::string& name, std::int32_t dexterity, std::int32_t strength,
                       std::int32_t armourClass, std::int32_t hitPoints) {
  CharacterFolder folder;
  folder.name = name;
  folder.hasStats = true;
  folder.stats[kStatDexterity] = dexterity;
  folder.stats[kStatStrength] = strength;
  folder.stats[kStatArmourClass] = armourClass;
  folder.stats[kStatHp] = hitPoints;
  return folder;
}

SpellDef spell(const std::string& name) {
  SpellDef s;
  s.name = name;
  // Each row holds three entries; the expected spell line prints them joined by slashes, with -1
  // entries printed as they are.
  s.rangedCost = {1, 2, 3};
  s.areaCost = {4, 5, 6};
  s.rangedRows = {0, 1, -1};
  s.areaRows = {16, -1, 17};
  return s;
}

// The hero walking 120 units in 24 frames and running 0, "sgrunt", item 16
// "Axt" with damage 12 as its fourth value, and one spell.
GameData catalogue() {
  GameData data;
  // The hero is the second folder; the lines name it capitalised as Vemur, while the foe keeps its
  // lowercase name.
  CharacterFolder hero = figure("vemur", 30, 45, 0, 60);
  hero.stats[kStatMagic] = 20;
  hero.stats[kStatWisdom] = 40;
  // 120 units over 24 frames is 5 a frame, which the expected line reports as 150/s, so thirty
  // frames make a second.
  hero.walkDistance = 120.0f;
  hero.walkFrames = 24;
  data.characterFolders = {figure("sgrunt", 20, 11, 8, 35), hero};
  // Resizing to 17 makes index 16 exist; the second test shrinks back to 16 to take the weapon
  // away.
  data.items.resize(17);
  data.items[16].name = "Axt";
  data.items[16].hasDamage = true;
  data.items[16].damage = {1, 2, 3, 12};
  // The single byte 0xB2 in the name comes out as a two-byte UTF-8 sequence in the expected line.
  data.spells = {spell("Feuer\xB2")};
  return data;
}

// These lines end every result, even with no hero and no spell.
const std::vector<std::string> kLevels = {
    "Stufe 2 ab 200 Erfahrung", "Stufe 3 ab 600 Erfahrung", "Stufe 4 ab 1200 Erfahrung", "Stufe 5 ab 2000 Erfahrung"};

std::vector<std::string> withLevels(std::vector<std::string> lines) {
  lines.insert(lines.end(), kLevels.begin(), kLevels.end());
  return lines;
}

TEST(GameRulesText, HeroExampleSpellsAndLevels) {
  EXPECT_EQ(describeGameRules(catalogue()),
            withLevels({
                "Vemur: gehen 120 in 24 Bildern = 150 Einheiten/s, laufen 0 in 0 Bildern = 300/s",
                "Beispiel Vemur (DEX 30, STR 45) mit Axt gegen sgrunt (DEX 20, AC 8, HP 35): Treffer 78 %, "
                "Ausfall 12 bis 19 Schaden vor Rüstung, 14 nach Rüstung (Mitte)",
                "Vemur: Magie 20, Erholung 1.30 Punkte/s",
                "Zauber Feuer\xC2\xB2: Kosten fern 1/2/3, Fläche 4/5/6, Schaden fern 0/1/-1, Fläche 16/-1/17",
            }));
}

TEST(GameRulesText, WhatIsMissingIsLeftOut) {
  GameData data = catalogue();
  // Without damage item 16 counts as 3; without a walk the hero walks 228.
  data.items[16].hasDamage = false;
  // With zero walk frames the distance 120 is still printed, but the speed falls back to 228.
  data.characterFolders[1].walkFrames = 0;
  // 90 units in 9 frames is 10 a frame, the same 300/s the hero's empty run gave.
  data.characterFolders[1].runDistance = 90.0f;
  data.characterFolders[1].runFrames = 9;
  std::vector<std::string> lines = describeGameRules(data);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Vemur: gehen 120 in 0 Bildern = 228 Einheiten/s, laufen 90 in 9 Bildern = 300/s");
  EXPECT_NE(lines[1].find("Ausfall 5 bis 8 Schaden vor Rüstung, 6 nach Rüstung"), std::string::npos) << lines[1];

  data.items.resize(16);  // no item 16: no example
  lines = describeGameRules(data);
  // With the example gone, the magic line moves up to index 1.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "Vemur: Magie 20, Erholung 1.30 Punkte/s");

  data.characterFolders.pop_back();  // no hero: spells and levels only
  data.spells.clear();
  EXPECT_EQ(describeGameRules(data), kLevels);
}

TEST(GameRulesText, LongLinesAreCutBeforeAWholeCharacter) {
  GameData data;
  // 2 bytes a character in UTF-8: the cut at 511 bytes falls inside one.
  data.spells = {spell(std::string("Zauber ") + std::string(300, '\xE4'))};
  const std::string line = describeGameRules(data).front();
  // A cut after 511 bytes would split the last two-byte character, so that whole character is
  // dropped and 510 bytes remain.
  EXPECT_EQ(line.size(), 510u);
  EXPECT_EQ(line.substr(line.size() - 2), "\xC3\xA4");
}

}  // namespace
}  // namespace halvex

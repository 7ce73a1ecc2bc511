/*
 * Builds text lines that work the game's rules through on loaded data. These cover the hero
 * folder's walk and run speeds, an example blow against another folder with a fixed item, its
 * magic recovery, each spell's costs and damage rows, and the experience needed for levels 2 to 5.
 * Every line goes through addLine, which formats printf-style into a 512-byte buffer and uses
 * krv::withoutCutSequence to limit the length of text that did not fit.
 */
#include "engine/rules/game_rules_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "common/utf8_text.h"
#include "engine/core/text_encoding.h"
#include "engine/gamedata/character_stats.h"
#include "engine/rules/hit_rules.h"
#include "engine/rules/magic_rules.h"
#include "engine/world/world.h"

namespace halvex {

namespace {

constexpr std::size_t kLineBuffer = 512;
constexpr double kDefaultWalkSpeed = 228.0;
constexpr int kExampleItem = 16;

// The format attribute lets the compiler check the arguments against each format string.
void addLine(std::vector<std::string>& lines, const char* format, ...) __attribute__((format(printf, 2, 3)));

void addLine(std::vector<std::string>& lines, const char* format, ...) {
  char buffer[kLineBuffer];
  va_list args;
  va_start(args, format);
  const int formatted = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // A negative vsnprintf result, which signals an encoding error, yields an empty line.
  std::size_t length = formatted < 0 ? 0 : static_cast<std::size_t>(formatted);
  // On overflow, the buffer holds 511 written bytes, and the kept length is whatever
  // krv::withoutCutSequence returns within them.
  if (length >= sizeof buffer) length = krv::withoutCutSequence(buffer, sizeof buffer - 1);
  lines.emplace_back(buffer, length);
}

// Units a second of an animation that carries the figure distance units in
// frames frames, played at its normal speed; fallback when either is not
// above 0.
double speedOf(float distance, std::int32_t frames, double fallback) {
  // Distance divided by frames gives units per frame, and multiplying by the frame rate gives
  // units per second.
  if (distance > 0.0f && frames > 0) return static_cast<double>(distance) / frames * game::kAnimationFramesPerSecond;
  return fallback;
}

void describeHero(const GameData& data, const CharacterFolder& hero, std::vector<std::string>& lines) {
  const double walkSpeed = speedOf(hero.walkDistance, hero.walkFrames, kDefaultWalkSpeed);
  // Running falls back to twice the walking speed, which is itself 456 when walking also fell back
  // to 228.
  const double runSpeed = speedOf(hero.runDistance, hero.runFrames, 2.0 * walkSpeed);
  addLine(lines, "Vemur: gehen %.0f in %d Bildern = %.0f Einheiten/s, laufen %.0f in %d Bildern = %.0f/s",
          static_cast<double>(hero.walkDistance), hero.walkFrames, walkSpeed, static_cast<double>(hero.runDistance),
          hero.runFrames, runSpeed);

  const CharacterStats heroStats = folderStats(hero);
  const CharacterFolder* grunt = data.characterFolder("sgrunt");
  const ItemDef* item = data.item(kExampleItem);
  if (grunt != nullptr && item != nullptr) {
    const CharacterStats gruntStats = folderStats(*grunt);
    // The blow is the item's damage[3] (or 3 when it has no damage) plus strength / 10. For
    // example, 6 with strength 25 gives 8, a range of 6 to 9 by integer division, and never below
    // 1.
    const std::int64_t w = item->hasDamage ? item->damage[3] : 3;
    const std::int64_t blow = w + heroStats.strength / 10;
    const std::int64_t lowest = std::max<std::int64_t>(blow * 80 / 100, 1);
    const std::int64_t highest = std::max<std::int64_t>(blow * 120 / 100, 1);
    // The middle value is the unscaled blow, clamped into 1 to INT32_MAX before armour reduces it.
    const std::int32_t middle = armourReduce(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(blow, 1, INT32_MAX)), gruntStats);
    addLine(lines,
            "Beispiel Vemur (DEX %d, STR %d) mit %s gegen sgrunt (DEX %d, AC %d, HP %d): Treffer %d %%, Ausfall "
            "%lld bis %lld Schaden vor Rüstung, %d nach Rüstung (Mitte)",
            heroStats.dexterity, heroStats.strength, krv::latin1ToUtf8(item->name).c_str(), gruntStats.dexterity,
            gruntStats.armourClass, gruntStats.hitPoints, hitChance(heroStats, gruntStats),
            static_cast<long long>(lowest), static_cast<long long>(highest), middle);
  }
  addLine(lines, "Vemur: Magie %d, Erholung %.2f Punkte/s", heroStats.magic, magicRecoveryRate(heroStats));
}

}  // namespace

std::vector<std::string> describeGameRules(const GameData& gameData) {
  std::vector<std::string> lines;
  // The hero lines appear only when the hero's folder exists.
  if (const CharacterFolder* hero = gameData.characterFolder("vemur")) describeHero(gameData, *hero, lines);
  for (const SpellDef& spell : gameData.spells) {
    addLine(lines,
            "Zauber %s: Kosten fern %d/%d/%d, Fläche %d/%d/%d, Schaden fern %d/%d/%d, Fläche %d/%d/%d",
            krv::latin1ToUtf8(spell.name).c_str(), spell.rangedCost[0], spell.rangedCost[1], spell.rangedCost[2],
            spell.areaCost[0], spell.areaCost[1], spell.areaCost[2], spell.rangedRows[0], spell.rangedRows[1],
            spell.rangedRows[2], spell.areaRows[0], spell.areaRows[1], spell.areaRows[2]);
  }
  // Experience is level × 100 × (level − 1): level 2 needs 200, 3 needs 600, 4 needs 1200 and 5
  // needs 2000.
  for (int level = 2; level <= 5; ++level) addLine(lines, "Stufe %d ab %d Erfahrung", level, level * 100 * (level - 1));
  return lines;
}

}  // namespace halvex

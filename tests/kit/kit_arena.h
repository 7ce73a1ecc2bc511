#pragma once
// The kit game's arena (kit_game.h): the room ovlen/arena, a flat ground
// where the hero arrives at its exit 1 with a foe beside it, and what the
// fights there use.
//
// levels/ovlen/arena/arena.sct: its initial script, when it finds no
// living foe (get_num_of_enemies answers 0), creates the arena's foe
// (create_enemy) at kKitArenaFoeSpot and its archer at kKitArenaArcherSpot,
// both facing the hero.
// chars/sgrunt/ (the foe's folder)
//   sgrunt.chr  boxes: a body 60 wide, 20 deep and 140 high, and a head
//   sgrunt.sct  the stats kKitGruntStats (LEVEL, STRENGTH, DEXTERITY,
//               RANGED, WISDOM, CONSTITUTION, HP, MAGIC, ARMOUR_CLASS as
//               typed kind 3 words 4 to 44); its script 0 calls fn_84
//               three times: (0, -1), (0, kKitAxe), (0, kKitSword);
//               movement overrides for the death, the hit reaction, the
//               dodge, raising and lowering the shield, the shot and a
//               teleporting figure's appearing and vanishing; its own attacks
//               (kKitGruntAttacks)
//   one .anm per animation below, none of them moving the root
// The foe's template kKitArenaFoeType (chars/chartemp.sct, demo_tables.h)
// is "fsgrunt" with fighting style 3 and the sabre equipped.
// The weapons (items of chars/items/weapons.sct): the sabre kKitSword with
// its damage values, the two-handed axe kKitAxe (grip 2) and the shield
// kKitShield of kKitShieldHits hits.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_scripts.h"

namespace kit {

inline constexpr std::int32_t kKitArenaFoeType = 3;
inline constexpr const char* kKitGruntName = "fsgrunt";
inline constexpr const char* kKitGruntFolder = "sgrunt";
inline constexpr std::int32_t kKitGruntStyle = 3;

inline constexpr std::int32_t kKitSword = 16;
// The sabre's word 0: major class 7 (a hand weapon, the status screen's
// tile column 5), minor 0; and its icon, p_pack's image 6, a sword the demo
// draws (demo_symbols.h) clear of image 0, the ring menu's POTIONS.
inline constexpr std::int32_t kKitSwordClass = 0x00070000;
inline constexpr std::int32_t kKitSwordIcon = 2 * (80 + 6);
inline constexpr std::int32_t kKitAxe = 17;
inline constexpr std::int32_t kKitShield = 18;
inline constexpr std::int32_t kKitTwoHandedGrip = 2;
inline constexpr std::int32_t kKitShieldHits = 5;
inline constexpr std::array<std::int32_t, 4> kKitSwordDamage{6, 9, 8, 12};

// The folder's stats in the order LEVEL, STRENGTH, DEXTERITY, RANGED,
// WISDOM, CONSTITUTION, HP, MAGIC, ARMOUR_CLASS.
inline constexpr std::array<std::int32_t, 9> kKitGruntStats{2, 30, 20, 10, 5, 20, 12, 0, 8};

// An animation of the foe's folder: its name as the script gives it and
// its last frame.
struct KitGruntAnimation {
  std::string name;
  std::uint32_t lastFrame = 0;
};

// A movement slot the folder's script overrides.
struct KitGruntSlot {
  std::int32_t slot = 0;
  KitGruntAnimation animation;
};

// An attack of its own: slot (the code's low 16 bits; the code's high
// half is 1), its hit frame.
struct KitGruntAttack {
  std::int32_t slot = 0;
  KitGruntAnimation animation;
  std::int32_t hitFrame = 0;
};

inline const std::vector<KitGruntSlot>& kitGruntSlots() {
  static const std::vector<KitGruntSlot> slots = {
      {38, {"Umfallen", 14}}, {21, {"Zucken", 5}},     {13, {"Ducken", 7}},     {106, {"Deckung", 3}},
      {108, {"Senken", 3}},   {47, {"Schiessen", 9}}, {141, {"Auftauchen", 5}}, {142, {"Verschwinden", 5}}};
  return slots;
}

inline const std::vector<KitGruntAttack>& kitGruntAttacks() {
  static const std::vector<KitGruntAttack> attacks = {{0, {"Stich", 11}, 6}, {12, {"Schwinger", 13}, 8}};
  return attacks;
}

// The missile weapons (items of chars/items/weapons.sct after the empty
// rows 19 to 39): a bow (kind code 2, a ranged weapon), knives and a
// throwing axe (kind code 11, thrown weapons), each with its missile key
// in word 0. The knives have word 20 = 9 and word 21 = 2.
inline constexpr std::int32_t kKitBow = 40;
inline constexpr std::int32_t kKitArenaKnives = 41;
inline constexpr std::int32_t kKitArenaThrowingAxe = 42;
inline constexpr std::int32_t kKitBowMissileKey = 34;          // speed 35, damage row 32, no gravity
inline constexpr std::int32_t kKitKnivesMissileKey = 32;       // speed 45, damage row 31, gravity
inline constexpr std::int32_t kKitThrowingAxeMissileKey = 42;  // speed 20, damage row 40, gravity, hit reaction

// chars/damage.sct rows 31 to 44 (the missiles' rows) have word 0 = 1 (the
// required level) and word 1 = kitMissileDamageBase(row); row 40 has base
// 0, so the throwing axe's hits take the fallback roll. Rows 3 to 30 are
// empty (level 1, base 0).
inline constexpr int kKitFirstMissileDamageRow = 31;
inline constexpr int kKitLastMissileDamageRow = 44;
inline constexpr std::int32_t kitMissileDamageBase(int row) { return row == 40 ? 0 : row - 27; }

// The arena's fighters: foe templates from kKitFirstFighterType on in
// chars/chartemp.sct, all named "fsgrunt" (folder sgrunt) with kind word
// `kind`, effects -1 and the fighting style, the items equipped, then a -1
// and the AI words. Templates 4 to 9 before them are placeholders with an
// empty name (kind 0, no items, no AI words).
struct KitArenaFighter {
  std::int32_t type = 0;
  const char* title = "";  // the second name
  std::int32_t kind = 1;
  std::int32_t style = 2;
  std::vector<std::int32_t> items;
  std::vector<std::int32_t> aiWords;
  const char* name = kKitGruntName;  // the kind letter and the folder
};

inline constexpr std::int32_t kKitFirstFighterType = 10;
inline constexpr std::int32_t kKitArcherType = 10;       // style 1, the bow
inline constexpr std::int32_t kKitTeleporterType = 11;   // kind 14; keys 6, 7, 9, 11
inline constexpr std::int32_t kKitStayingType = 12;      // kind 14; keys 6, 9, 11 but no 7
inline constexpr std::int32_t kKitStyleTypes = 13;       // 13 to 17: styles 0 to 4, the sabre
inline constexpr std::int32_t kKitTeleportTrigger = 900;
inline constexpr std::int32_t kKitTeleportChance = 60;
inline constexpr std::int32_t kKitTeleportInterval = 30;

inline const std::vector<KitArenaFighter>& kitArenaFighters() {
  static const std::vector<KitArenaFighter> fighters = [] {
    std::vector<KitArenaFighter> list = {
        {kKitArcherType, "Bogensch\xFCtze", 1, 1, {kKitBow}, {5, 1}},
        {kKitTeleporterType, "Springer", 14, 2, {kKitSword},
         {5, 1, 6, kKitTeleportTrigger, 7, kKitTeleportChance, 9, kKitTeleportInterval, 11, 1}},
        {kKitStayingType, "Steher", 14, 2, {kKitSword}, {5, 1, 6, kKitTeleportTrigger, 9, kKitTeleportInterval, 11, 1}},
    };
    for (std::int32_t style = 0; style <= 4; ++style) {
      list.push_back({kKitStyleTypes + style, "K\xE4mpfer", 1, style, {kKitSword}, {5, 1}});
    }
    return list;
  }();
  return fighters;
}

// Where the arena's script puts the foe: beside the arrival point of the
// arena's exit 1, where the hero stands.
inline constexpr KitSpot kKitArenaFoeSpot{-250, 0, 0};
// And its archer (kKitArcherType), across the ground from the hero.
inline constexpr KitSpot kKitArenaArcherSpot{250, 0, 100};
// Set data word kKitArenaReinforceWord of the arena's script to 1 and its
// tick script creates the tower's fire caster (kit_turm.h) at
// kKitArenaCasterSpot facing the hero, keeps its id in word
// kKitArenaCasterWord and sets the first word to 2. Set word
// kKitArenaGuardWord to 1 and the foe and the archer, whose ids the initial
// script keeps in the two words after it, raise their shields (fn_47); the
// word then reads 0 again.
inline constexpr std::uint32_t kKitArenaReinforceWord = 3;
inline constexpr std::uint32_t kKitArenaCasterWord = 4;
inline constexpr std::uint32_t kKitArenaGuardWord = 5;
inline constexpr KitSpot kKitArenaCasterSpot{100, 0, -150};

// Writes the arena's script and the foe's folder into the game folder and
// lists them in game.files.
void addKitArena(MinimalGameFolder& game);

}  // namespace kit

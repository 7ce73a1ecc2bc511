#pragma once
// The kit game's arena (kit_game.h): the room ovlen/arena, a flat ground
// where the hero arrives at its exit 1 with a foe beside it, and what the
// fights there use.
//
// levels/ovlen/arena/arena.sct: its initial script, when it finds no
// living foe of the arena's template (get_num_of_enemies answers 0),
// creates one (create_enemy) at kKitArenaFoeSpot facing the hero.
// chars/sgrunt/ (the foe's folder)
//   sgrunt.chr  boxes: a body 60 wide, 20 deep and 140 high, and a head
//   sgrunt.sct  the stats kKitGruntStats (LEVEL, STRENGTH, DEXTERITY,
//               RANGED, WISDOM, CONSTITUTION, HP, MAGIC, ARMOUR_CLASS as
//               typed kind 3 words 4 to 44); its script 0 calls fn_84
//               three times: (0, -1), (0, kKitAxe), (0, kKitSword);
//               movement overrides for the death, the hit reaction, the
//               dodge and raising and lowering the shield; its own attacks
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
      {38, {"Umfallen", 14}}, {21, {"Zucken", 5}}, {13, {"Ducken", 7}}, {106, {"Deckung", 3}}, {108, {"Senken", 3}}};
  return slots;
}

inline const std::vector<KitGruntAttack>& kitGruntAttacks() {
  static const std::vector<KitGruntAttack> attacks = {{0, {"Stich", 11}, 6}, {12, {"Schwinger", 13}, 8}};
  return attacks;
}

// Where the arena's script puts the foe: beside the arrival point of the
// arena's exit 1, where the hero stands.
inline constexpr KitSpot kKitArenaFoeSpot{-250, 0, 0};

// Writes the arena's script and the foe's folder into the game folder and
// lists them in game.files.
void addKitArena(MinimalGameFolder& game);

}  // namespace kit

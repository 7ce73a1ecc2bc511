#pragma once
// The kit game's spells: the orbs among the first eight items of
// chars/items/weapons.sct (demo_tables.h), their word-20 records, the
// damage rows of their elements, the models their spells fly as and the
// sounds of the element table.
//
// Spell o is built from item o, and an item's element word (word 4) ties
// it to the damage rows whose word 10 holds the same number: the kit gives
// orb o the element word o + 1. Items 0, 1, 5, 6 and 7 are orbs (kind code
// 6); items 2 to 4 stay the sword, the bow and the key that many tests
// know by their numbers, so the spells Leben, Blitz and Erde have no record
// of their own (Leben heals by its level and needs none).
//
// An orb's word 20 points at its record: ranged costs of levels 0 to 2,
// area costs of levels 0 to 2, then a pointer to a list of pointers to the
// level values (shot interval, shot count, flags; flag bit value 2: several
// shots), ended by 0. Its word 11 lists the extra templates (chars/extra.sct,
// after "Pfeil" and "Feuerpfeil") whose names are the models of its spells,
// one per level, the last for the higher levels; chars/items/<name>.chr
// holds each model.
//
//   item  name         element  ranged   area     level values           models
//   0     feuerkugel   1        1 2 3    4 5 6    (10 11 12) (5 3 2)     Feuerball, Feuerpfeil
//   1     eiskugel     2        2 3 4    5 6 7    (12 1 0)               Eiszapfen
//   5     saeurekugel  6        3 4 5    6 7 8    (9 1 0) (6 2 2)        Giftblase
//   6     zeitkugel    7        4 5 6    8 9 10   (15 1 0)               -
//   7     lichtkugel   8        2 2 2    5 5 5    (10 1 0)               -
// Level 0 of Feuer casts one shot (flags 12 lack bit value 2); level 1
// casts kKitFireShots at kKitFireShotInterval.
//
// Damage rows (chars/damage.sct) of the elements, word 10 the element
// word; rows below 16 are ranged rows, rows from 16 with word 2 >= 1 area
// rows whose 7th word is the radius:
//   0   Feuer ranged, required level (word 0) 100, base kKitFireBoltBase
//   1   Eis ranged, required level 101, base 0: no damage
//   2   Feuer ranged, required level 102, base 0
//   3   Säure ranged, required level 1, base kKitAcidBoltBase
//   4   Licht ranged, required level 1, base kKitLightBoltBase
//   16  Feuer area, level 1, base kKitFireAreaBase, radius kKitFireAreaRadius
//   17  Feuer area, radius 5000 (outside 100 to 1500)
//   18  Säure area, radius kKitAcidAreaRadius (the lowest valid)
//   19  Licht area, radius kKitLightAreaRadius (the highest valid)
//
// sound/: the element table's cast, impact and area sounds, one WAV file
// each (fireball.wav, fireexp.wav, firarea1.wav, iblaunch.wav, …).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/data_table_script.h"
#include "tests/kit/game_folder.h"

namespace kit {

inline constexpr std::int32_t kKitFireBoltBase = 30;
inline constexpr std::int32_t kKitFireAreaRow = 16;
inline constexpr std::int32_t kKitFireAreaBase = 12;
inline constexpr std::int32_t kKitFireAreaRadius = 600;
inline constexpr std::int32_t kKitFireShotInterval = 5;
inline constexpr std::int32_t kKitFireShots = 3;
inline constexpr std::int32_t kKitAcidBoltBase = 20;
inline constexpr std::int32_t kKitLightBoltBase = 15;
inline constexpr std::int32_t kKitAcidAreaRadius = 100;
inline constexpr std::int32_t kKitLightAreaRadius = 1500;

inline constexpr std::int32_t kKitFireOrb = 0;
inline constexpr std::int32_t kKitIceOrb = 1;
inline constexpr std::int32_t kKitAcidOrb = 5;
inline constexpr std::int32_t kKitTimeOrb = 6;
inline constexpr std::int32_t kKitLightOrb = 7;
// The fire and ice orbs' symbols (icon codes, image c / 2 of p_main), which
// the demo draws (demo_symbols.h): the fire orb's is the ring menu's
// INV_ORBS too, the ice orb's an image no sector of the ring takes.
inline constexpr std::int32_t kKitFireOrbIcon = 2 * 1;
inline constexpr std::int32_t kKitIceOrbIcon = 2 * 6;

struct KitOrb {
  std::int32_t item = 0;  // the spell's number
  const char* name = "";
  const char* key = "";   // the second name
  const char* text = "";  // its text in global.eng (demo_tables.h), Latin-1
  std::int32_t word0 = 0x00020000;
  std::int32_t icon = 0;  // word 13
  std::array<std::int32_t, 3> rangedCost{};
  std::array<std::int32_t, 3> areaCost{};
  std::vector<std::array<std::int32_t, 3>> levels;  // interval, count, flags
  std::vector<std::int32_t> models;                 // extra template numbers
};

const std::vector<KitOrb>& kitOrbs();
// The orb of the item, or null for an item that is none.
const KitOrb* kitOrb(std::int32_t item);
// The row of the item table for the orb.
std::vector<TableCell> kitOrbRow(const KitOrb& orb);
// The word-20 records, level values and model lists of the orbs.
void addKitOrbBlocks(DataTableScript& weapons);

// The extra templates after "Pfeil" and "Feuerpfeil": the spells' models.
const std::vector<std::string>& kitSpellModelNames();

// The 12 words of damage row n for the spells, or empty when the spells
// leave the row to others.
std::vector<std::int64_t> kitSpellDamageRow(int n);

// chars/items/<model>.chr for the models and the element table's sounds.
void addKitSpellFiles(MinimalGameFolder& game);

}  // namespace kit

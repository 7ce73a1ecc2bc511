#pragma once
// The kit game's staged fights: the boss folder koloss and the templates
// of the figures that fight in ovlen/halle.
//
// chars/koloss/ (the bosses' folder)
//   koloss.chr  boxes: a body 80 wide, 40 deep and 220 high
//   koloss.sct  the stats kKitKolossStats; movement overrides for the slots
//               of kitKolossSlots(), each an animation of its own; one
//               attack of its own (kKitKolossAttack)
//   apocfly.anm the flying base animation, kKitFlyLastFrame
// Templates (chars/chartemp.sct, added after the arena's fighters, the
// rows between them empty placeholders), each named kind letter + folder,
// with class word (body word 0), type word (word 1) and style -1:
//   kKitSinkingBossType  "fkoloss"  class 16: sinks in, speaks, strikes
//   kKitFinalBossType    "fkoloss"  class 19: flies in, gets up once more
//   kKitFlyerType        "fkoloss"  class 1: the special fight's fighter
//   kKitFireDemonType    "fsgrunt"  type 13: a fire demon
//   kKitDemonMasterType  "fsgrunt"  class 1, type 1: their master
//   kKitSummonType       "fsgrunt"  (100) summoned by the flyer
//   kKitStrongSummonType "fkoloss"  (105) its strong summon
// chars/damage.sct: after the missiles' rows an empty row 45 and the
// flyer's aimed shot row kKitFlyerShotRow with base kKitFlyerShotBase.
// The teleporting figure of class 14 is the arena's kKitTeleporterType.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/data_table_script.h"
#include "tests/kit/eng_file.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_scripts.h"

namespace kit {

inline constexpr const char* kKitKolossFolder = "koloss";
inline constexpr const char* kKitKolossName = "fkoloss";
inline constexpr std::array<std::int32_t, 9> kKitKolossStats{5, 40, 20, 10, 10, 30, 60, 20, 10};
inline constexpr std::uint32_t kKitFlyLastFrame = 19;

inline constexpr int kKitFlyerShotRow = 46;
inline constexpr std::int32_t kKitFlyerShotBase = 8;

inline constexpr std::int32_t kKitSinkingBossType = 20;
inline constexpr std::int32_t kKitFinalBossType = 21;
inline constexpr std::int32_t kKitFlyerType = 22;
inline constexpr std::int32_t kKitFireDemonType = 23;
inline constexpr std::int32_t kKitDemonMasterType = 24;
inline constexpr std::int32_t kKitSummonType = 100;
inline constexpr std::int32_t kKitStrongSummonType = 105;

// A movement slot of the boss folder, its animation and last frame.
struct KitKolossSlot {
  std::int32_t slot = 0;
  std::string animation;
  std::uint32_t lastFrame = 0;
};

inline const std::vector<KitKolossSlot>& kitKolossSlots() {
  static const std::vector<KitKolossSlot> slots = {
      {33, "Schwinden", 5}, {34, "Winken", 5},  {38, "Sturz", 11},   {39, "Rufen", 34},   {57, "Schrei", 9},
      {58, "Feuer", 43},    {59, "Salve", 29},  {74, "Erholen", 7},  {131, "Schlag", 39}};
  return slots;
}

// Its one attack of its own (slot 0, code 0x10000): the animation, its
// last frame and its hit frame.
inline constexpr const char* kKitKolossAttack = "Hieb";
inline constexpr std::uint32_t kKitKolossAttackLastFrame = 15;
inline constexpr std::int32_t kKitKolossAttackHit = 8;

// The last frame of the slot's animation.
std::uint32_t kitKolossLastFrame(std::int32_t slot);

// A hall template: its type, name, class and type words.
struct KitHallTemplate {
  std::int32_t index = 0;
  const char* name = "";
  std::int32_t classWord = 0;
  std::int32_t typeWord = -1;
};

inline const std::vector<KitHallTemplate>& kitHallTemplates() {
  static const std::vector<KitHallTemplate> templates = {
      {kKitSinkingBossType, kKitKolossName, 16, -1}, {kKitFinalBossType, kKitKolossName, 19, -1},
      {kKitFlyerType, kKitKolossName, 1, -1},        {kKitFireDemonType, "fsgrunt", 1, 13},
      {kKitDemonMasterType, "fsgrunt", 1, 1},        {kKitSummonType, "fsgrunt", 1, -1},
      {kKitStrongSummonType, kKitKolossName, 1, -1}};
  return templates;
}

// Appends the hall templates to chartemp.sct's list and blocks, with
// empty placeholders from firstFree up to each.
void addKitHallTemplates(std::vector<TableCell>& list, DataTableScript& templates, std::int32_t firstFree);

// The number of templates up to the last hall template.
inline constexpr std::int32_t kKitTemplateCount = kKitStrongSummonType + 1;

// The hall ovlen/halle (area 3, room 3): a wide floor at height 625 under
// the flyer's summoning points and its hover point; the party arrives at
// its exit 1 (from nowhere: no exit leads here). Its room script, on the
// first entry (kitHallScript):
//   - creates the sinking boss at kKitHallBossSpot, calms it (freeze_enemy)
//     and rouses it (fn_2), which starts its entrance;
//   - creates the blow's victim "nopfer" (folder opfer, handle 0x2F0000 of
//     charstat.sct's handle names) at kKitHallVictimSpot;
//   - starts the boss's conversation KOLOSS of halle.eng: a line, a pause,
//     a line, each line with speech as long as a slow reader needs
//     (reading_time.h), so that the conversation runs on without the
//     player; every tick, once the boss's entrance stage (fn_101 with 2)
//     is 6, it resumes the conversation once (resume_conversation);
//   - creates the flyer at the hover point, arms (fn_83 with 2) and starts
//     (fn_301) the special fight;
//   - creates two fire demons far off, raises the first to level 10
//     (set_char_lvl) and arms the fire-demon watch (fn_133); no master:
//     with the two bosses a third living f-figure would keep the flyer
//     from summoning;
//   - calls fn_308 and asks fn_55 and fn_92 of the boss, noting the
//     answers in its data.
inline constexpr const char* kKitHallRoom = "ovlen/halle";
inline constexpr const char* kKitHallVictimName = "nopfer";
inline constexpr const char* kKitHallVictimFolder = "opfer";
inline constexpr std::int32_t kKitHallVictimHandle = 0x2F0000;
inline constexpr KitSpot kKitHallBossSpot{300, 625, 7000};
inline constexpr KitSpot kKitHallVictimSpot{400, 625, 7000};
inline constexpr KitSpot kKitHallHoverSpot{545, 640, 7725};
inline constexpr KitSpot kKitHallDemonSpot{1900, 625, 8300};
// Data words of its script after the three shared ones.
inline constexpr std::uint32_t kKitHallBossWord = 3;
inline constexpr std::uint32_t kKitHallFlyerWord = 4;
inline constexpr std::uint32_t kKitHallResumedWord = 5;
inline constexpr std::uint32_t kKitHallReadyWord = 6;  // fn_55 with 13 of the boss
inline constexpr std::uint32_t kKitHallIdleWord = 7;   // fn_92 of the boss
inline constexpr std::uint32_t kKitHallDemonWord = 8;
inline constexpr const char* kKitHallEvent = "KOLOSS";

const KitRoom& kitHallRoom();
EngFile kitHallEng();

// Writes the boss folder, the victim's folder, the hall's script and its
// conversation into the game folder.
void addKitHall(MinimalGameFolder& game);

}  // namespace kit

#pragma once
// The characters of the demo game: the general animation tables of
// gen_anim.sct, three character folders and their animations.
//
// chars/anims/gen_anim.sct
//   general_movement_anims_table_p: 165 rows of 5 words, then a 0; named
//     rows 0 "Stand", 2 "Walk", 3 "Losgehen", 8 "Run", 38 "Tod" (the
//     death: no file in chars/anims, a folder may hold its tod.anm),
//     53 "DrehLinks", 96 "Zaubern" (a ranged cast), 131 "Flaechenzauber"
//     (an area cast), 164 "Gruss", every other row without a name
//   attack_anims_table_pp: 5 groups of 28 words; entries (code, name,
//     word4, hit frame, word6; words 2, 3, 7, 8, 9 are 2, 3, 7, 8, 9):
//       group 0 entry 0  (0, "Hieb", 30, 12, 5)
//       group 0 entry 6  (6, "Drehhieb", 31, 15, 6)
//       group 1 entry 10 (0x1000A, "Ausfall", 32, 9, 0)
//       group 2 entry 0  (0x20000, "Klingenhieb", 33, 10, 0)
//       group 2 entry 1  the same entry as group 0 entry 0
//       group 3 entry 0  (0x30000, "Axthieb", 34, 14, 0)
//       group 4 entry 27 (0x4001B, "Wirbel", -1, 20, 1)
// chars/anims/: stand.anm (one key), walk.anm (two root tracks: z 0 to 50,
//   then z 0 to 100, the later giving the speed 5; last frame 20), run.anm
//   (z 10 to 210, last frame 11), hieb.anm (last frame 12),
//   klingenhieb.anm (last frame 15), axthieb.anm (last frame 20),
//   zaubern.anm (last frame kDemoCastLastFrame), flaechenzauber.anm (last
//   frame kDemoAreaCastLastFrame)
// chars/held/ (the existing held.chr and winken.anm, and)
//   held.sct   LEVEL 5, STRENGTH 14, DEXTERITY 11, HP 40, ARMOUR_CLASS 3,
//              stats word 52 = 9, chr_body_p word 0 = 2, psys_p word 15 =
//              -1, and 99 at kind 5 offset 252 (past its block);
//              inventory 2 3 0; selected weapon 2; movement overrides
//              slot 38 "Sterben" and slot 164 "Winken"; attack overrides
//              (0x10000, "Schlag", hit frame 11) and (0x20010, "Schwung",
//              hit frame 14)
//   walk.anm   root z 0, 60, 120 over 23 frames (node 1 moves 500 along z)
//   run.anm    root z 0 to 250, last frame 15
//   jubeln.anm, sterben.anm, schlag.anm
// chars/wache/
//   wache.chr  boxes: body 40 × 100 × 20 above a root at y 0 (personBody in
//              grey mail and blue trousers, box_people.h), head 20 × 20 × 20
//              on top (height 120, width 40, depth 20, foot 0)
//   wache.sct  LEVEL 2, STRENGTH 10, HP 20; nothing else
//   walk.an2   root z 0 to 90, last frame 31
//   jubeln.an2, ausfall.anm
// chars/golem/golem.chr (no script): boxes: body at y 50 with the box
//   x ±20, y −50..0, z ±10 and a head 40 above it with the box x ±10,
//   y 0..20, z ±10 (height 110, width 40, depth 20, foot 0); a grey body
//   and an ochre head

#include "tests/kit/anm_writer.h"
#include "tests/kit/chr_writer.h"
#include "tests/kit/data_table_script.h"
#include "tests/kit/game_folder.h"

namespace kit {

inline constexpr const char* kDemoGenAnim = "chars/anims/gen_anim.sct";
inline constexpr std::uint32_t kDemoCastSlot = 96;
inline constexpr std::uint32_t kDemoAreaCastSlot = 131;
inline constexpr const char* kDemoCastAnimation = "chars/anims/zaubern.anm";
inline constexpr const char* kDemoAreaCastAnimation = "chars/anims/flaechenzauber.anm";
inline constexpr std::uint32_t kDemoCastLastFrame = 10;
inline constexpr std::uint32_t kDemoAreaCastLastFrame = 16;

DataTableScript demoGenAnimScript();
DataTableScript demoHeldScript();
ChrModel demoWacheModel();
ChrModel demoGolemModel();

// A root track (node 0) along z through the values, keys evenly spread
// from frame 0 to lastFrame (one key at frame 0 for one value).
AnmAnimation strideAnimation(std::uint32_t lastFrame, const std::vector<float>& zs);

// Each writes its files into the game folder and lists them in game.files.
void addDemoGenAnim(MinimalGameFolder& game);
void addDemoCharacters(MinimalGameFolder& game);  // everything above but gen_anim

// What building the catalogue needs besides the character folders and the
// room scripts: gen_anim.sct, the tables of demo_tables.h and global.eng.
// For tests that build small game folders of their own.
void addCatalogueTables(MinimalGameFolder& game);

}  // namespace kit

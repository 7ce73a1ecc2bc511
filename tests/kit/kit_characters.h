#pragma once
// The characters of the kit game (kit_game.h): four character folders and
// the general idle animation, beside the demo game's folders.
//
// Each folder holds <folder>.chr and <folder>.sct. The character script
// sets LEVEL, HP and MAGIC (typed kind 3, offsets 4, 28 and 32) of its
// object and points override_movement_anims_table at a word that points at
// rows of 6 words (name with a capital first letter, slot, four zeros),
// ended by a row of zeros.
//   chars/vemur/  vemur.chr: kit::figureModel (seed 2)
//                 vemur.sct: LEVEL 3, HP 60, MAGIC 25; slot 0 "Atmen"
//                 atmen.anm: 30 frames, looping, node 0 bobs 3 units
//   chars/mira/   mira.chr: boxes, body 30 × 150 × 16 and a head
//                 mira.sct: LEVEL 2, HP 45, MAGIC 40; slot 2 "Schleichen"
//                 (no such file), slot 8 "Sprint"
//                 sprint.an2: node 0 from z 0 to 375 over frames 0 to 15
//   chars/raeuber/ raeuber.chr: boxes, body 50 × 130 × 24 and a head
//                 raeuber.sct: LEVEL 2, HP 30, MAGIC 5; slot 2 "Pirschen"
//                 pirschen.anm: node 0 from z 0 to 200 over frames 0 to 10
//   chars/kiste/  kiste.chr: boxes, a chest 80 × 50 × 50 and its lid
//                 kiste.sct: LEVEL 1, HP 10, MAGIC 2; slot 0 "Zu"
//                 zu.anm: 10 frames, not looping, the lid rattles
//   chars/anims/ustand.anm: 30 frames, looping, node 0 bobs 2 units
//   chars/anims/huepfen.anm: a hop over frames 0 to 10, looping: node 0
//                 from (0, 0, 0) to (30, 12, 60) at frame 10
//   chars/anims/starr.anm: 10 frames, its loop word 2 (a kind the reader
//                 marks unusable), node 0 up by 50
// The handle names, hero rows and the enemy's template are in
// demo_tables.h.

#include "tests/kit/data_table_script.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_game.h"

namespace kit {

inline constexpr const char* kKitHopAnimation = "chars/anims/huepfen.anm";
inline constexpr const char* kKitRigidAnimation = "chars/anims/starr.anm";

// The character script of a kit character, as written.
DataTableScript kitCharacterScript(const KitCharacter& character);

// Writes the files above into the game folder and lists them in game.files.
void addKitCharacters(MinimalGameFolder& game);

}  // namespace kit

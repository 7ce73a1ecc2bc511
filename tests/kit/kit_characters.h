#pragma once
// The characters of the kit game (kit_game.h): five character folders and
// the general idle animation, beside the demo game's folders.
//
// Each folder holds <folder>.chr and <folder>.sct. The character script
// sets LEVEL, HP and MAGIC (typed kind 3, offsets 4, 28 and 32) of its
// object and points override_movement_anims_table at a word that points at
// rows of 6 words (name with a capital first letter, slot, four zeros),
// ended by a row of zeros.
//   chars/vemur/  vemur.chr: kit::figureModel (seed 2), dressed
//                 vemur.sct: LEVEL 3, HP 60, MAGIC 25; slot 0 "Atmen",
//                 slot 38 (death) "Liegen"
//                 atmen.anm: 30 frames, looping, node 0 bobs 3 units
//                 liegen.anm: the death below, sinking by 83 (the figure
//                 turns about its pelvis, 100 above its feet)
//   chars/ismera/ ismera.chr: boxPerson 30 × 150 × 16 (box_people.h) in
//                 kKitCompanionClothes
//                 ismera.sct: LEVEL 2, HP 45, MAGIC 40; slot 2 "Schleichen"
//                 (no such file), slot 8 "Sprint"
//                 sprint.an2: node 0 from z 0 to 375 over frames 0 to 15
//   chars/raeuber/ raeuber.chr: boxPerson 50 × 130 × 24 in kKitRobberClothes
//                 raeuber.sct: LEVEL 2, HP 24, MAGIC 5, DEXTERITY -40 (typed
//                 kind 3, offset 12); slot 2 "Pirschen";
//                 its own attacks (KitCharacter::attacks, rows of 10 words:
//                 code, name, 2, 3, 40, hit frame, 0, 7, 8, 9, then a row
//                 of zeros) with their animations knueppeln.anm,
//                 stossen.anm, schwingen.anm and ausholen.anm (no root
//                 motion, the torso turning)
//                 pirschen.anm: node 0 from z 0 to 200 over frames 0 to 10
//   chars/strolch/ strolch.chr: boxPerson 42 × 125 × 22 in kKitThiefClothes
//                 strolch.sct: LEVEL 2, HP 24, MAGIC 5, DEXTERITY -40, its
//                 own attacks
//                 with pruegeln.anm, stechen.anm, schlagen.anm, treten.anm
//   chars/kiste/  kiste.chr: boxes, a chest 80 × 40 × 50 and its lid, of
//                 chestBoards
//                 kiste.sct: LEVEL 1, HP 10, MAGIC 2; slot 0 "Zu"
//                 zu.anm: 10 frames, not looping, the lid rattles
//   chars/anims/ustand.anm: 30 frames, looping, node 0 bobs 2 units
//   chars/anims/tod.anm: the general death (slot 38, "Tod", of gen_anim):
//                 15 frames, once, node 0 tips over sideways (90 degrees
//                 about z) and rises by 20, so that a box person (turning
//                 about its feet) lies on the floor
//   chars/anims/huepfen.anm: a hop over frames 0 to 10, looping: node 0
//                 from (0, 0, 0) to (30, 12, 60) at frame 10
//   chars/anims/starr.anm: 10 frames, its loop word 2 (a kind the reader
//                 marks unusable), node 0 up by 50
//   chars/<folder>/<folder>.chr for the townsfolk (kitTownsfolk): a
//                 boxPerson each, in clothes of their own; those with hit
//                 points have a <folder>.sct that sets LEVEL 1 and HP
// The handle names, hero rows and the enemy's template are in
// demo_tables.h.

#include "tests/kit/box_people.h"
#include "tests/kit/data_table_script.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_game.h"

namespace kit {

inline constexpr const char* kKitHopAnimation = "chars/anims/huepfen.anm";
inline constexpr const char* kKitRigidAnimation = "chars/anims/starr.anm";
inline constexpr const char* kKitDeathAnimation = "chars/anims/tod.anm";
inline constexpr std::int32_t kKitDeathSlot = 38;
inline constexpr std::uint32_t kKitDeathFrames = 15;
inline constexpr float kKitDeathLift = 20.0f;
inline constexpr float kKitHeroDeathLift = -83.0f;

inline constexpr Clothes kKitCompanionClothes{kFigureGreen, kFigureBrown, kFigureOchre};
inline constexpr Clothes kKitRobberClothes{kFigureRed, kFigureBrown, kFigureGrey};
inline constexpr Clothes kKitThiefClothes{kFigureBrown, kFigureRed, kFigureOchre};

// The people the room scripts create without a character of their own in
// kitGame(): the market's trader and maid, the dockside's villager and
// trader. Each has a folder with a model, found from its name. The market's
// two have hit points enough to live through a fight of robbers near them.
struct KitTownsperson {
  std::string name;    // as created: "nHaendler"
  std::string folder;  // "haendler"
  float width = 0.0f;  // of the body; the head is 24 on top
  float height = 0.0f;
  float depth = 0.0f;
  Clothes clothes;
  std::int32_t hitPoints = 0;  // 0: no character script
};

const std::vector<KitTownsperson>& kitTownsfolk();

// The character script of a kit character, as written.
DataTableScript kitCharacterScript(const KitCharacter& character);

// Writes the files above into the game folder and lists them in game.files.
void addKitCharacters(MinimalGameFolder& game);

}  // namespace kit

#pragma once
// The command lists of the kit game's market (tessival/markt). Its room
// script, written with the kit's assemblers, keeps the data words 0 to 2 of
// every kit room script (kit_room_scripts.h) and adds: its initial script
// creates the trader and the maid with create_char at their starting points
// and starts a fresh list for each (script function 277), the ids kept in
// the data words "trader" and "maid".
//
//   trader ("nHaendler", from (-240, 0, -160)):
//     SetWalking; WalkTo -150 0 -100; FacePoint -150 0 100;
//     PlayAnimation "ahem" 0; Wait 10; Converse maid; Store talked 1;
//     WalkTo -240 0 40; Halt
//   maid ("nMagd", from (220, 0, -160)):
//     WalkTo 120 0 -120; Wait 15; WalkTo 220 0 -60; FaceCharacter trader;
//     WaitForFlag talked; WaitRandom 5 10; WalkTo 150 0 60; Halt
//
// So the two walk their lists, the trader opens an idle conversation with
// the maid wherever her list stands (she walks over: they stand farther
// apart than 200), both go back to their lists afterwards and end at their
// halts. Neither name has a character folder: both use the general
// animations.
//
// The gestures of the idle conversation are one-shot animations in
// chars/anims (KitMarketLists::gestureFrames frames each, the root nodding
// once): gstqustn, bravado, fistshak, angry, talk15, talk15b, talk15c,
// talk15d, talk15e, ahem, no, yes, confused, madlaugh, emph_no, head_nod,
// bigsigh, what, calmdown, head_sad.
//
// The scene of kit_market_scene.h follows at the end of the initial and
// the tick script.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/point3.h"
#include "tests/kit/sct_module.h"

namespace kit {

struct KitLister {
  std::string name;       // as created: "nHaendler"
  Point3 start;           // where it is created
  std::string idLabel;    // the data word that keeps its id
  std::string listLabel;  // the data label of its list
  std::vector<Point3> walkTargets;  // the points of its WalkTo instructions, in list order
};

struct KitMarketLists {
  KitLister trader;  // opens the conversation
  KitLister maid;
  std::string flagLabel;  // "talked": set by the trader after the conversation
  std::vector<std::string> gestures;
  std::int32_t gestureFrames = 0;
};

const KitMarketLists& kitMarketLists();

// The market's room script, assembled (its data labels name the lists).
const SctModule& kitMarketScript();

// Writes the gesture animations into the game folder.
void addKitGestures(MinimalGameFolder& game);

}  // namespace kit

#pragma once
// The tutorial variant of the kit game (kit::writeDemoGame with tutorial
// set): the opening of a new game as the game's own data play it, for the
// combat bot and the autopilot. The other kit files stay as they are.
//
// Two more rooms of the area tessival (area table rows 2 and 3 of the
// area):
//   tessival/vemhouse  exit 0 on the left to dockside's exit 1, exit 2 on
//                      the right into veminner (arriving at its exit 0)
//   tessival/veminner  exit 0 on the left back to vemhouse's exit 2, and a
//                      chest (the kit chest's folder) holding the item
//                      types of kitTutorial().chestItems
// Every exit is open.
//
// The story, in the rooms' scripts (levels/tessival/<room>/<room>.sct,
// kit::kitRoomScriptText's words first):
//   dockside   the kit's start script (kit_room_scripts.h) and, in a new
//              game, the event heroEvent on its first tick; once that
//              conversation is over, change_scene (fn_230) to vemhouse
//   vemhouse   its word 8 (room_state) becomes 1 on the first entry; on an
//              entry with word 8 at 1 after that (back from veminner) it
//              becomes 2 and the lessons begin: the event "system" with
//              each qualifier of lessonWords in turn, each started
//              lessonGap ticks after the one before ended; lessonGap ticks
//              after the last, the practice enemy (the kit enemy's
//              template) at enemySpot; its death sets word 8 to 3
//   veminner   its exit 0 opened on every entry (flag word 2, not left to
//              the clearance check); the chest, made on the first entry
//
// The texts: dockside.eng gains the event heroEvent (topic S_VMRHUR_1, one
// line); vemhouse.eng holds SYSTEM with each lesson word (one line each).
// No line has speech.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_scripts.h"

namespace kit {

inline constexpr const char* kKitTutorialHouse = "tessival/vemhouse";
inline constexpr const char* kKitTutorialInner = "tessival/veminner";

struct KitTutorial {
  std::string heroEvent;                 // "s_vmrhur"
  std::vector<std::string> lessonWords;  // the "system" qualifiers, in order
  std::int32_t lessonGap = 0;            // ticks
  std::string enemyName;                 // the practice enemy's template name
  std::int32_t enemyType = 0;            // its template index
  KitSpot enemySpot;                     // in vemhouse, near the arrival from veminner
  std::string chestName;
  KitSpot chestSpot;                     // in veminner
  std::vector<std::int32_t> chestItems;  // item types
};

const KitTutorial& kitTutorial();

// The rooms as kitGame() lists them.
KitRoom kitVemhouseRoom();
KitRoom kitVeminnerRoom();

// dockside's part of the tutorial: in a new game the hero's event on the
// first tick and, once it is over, the change to vemhouse.
KitStartRoomPart kitTutorialDocksidePart();

// Writes the tutorial rooms, their scripts and texts, and dockside's
// script, dockside.eng and levels.sct anew.
void addKitTutorial(MinimalGameFolder& game);

}  // namespace kit

#pragma once
// Two more rooms of the demo game, for the navigation viewer:
//
//   halvex/levels/demo/gang/gang.pak        the corridor behind the demo
//                                           room's aisle door, 640 × 480
//   halvex/levels/keller/treppe/treppe.pak  a stairway without exits or a
//                                           floor flat enough to stand on
//
// Their pictures are rendered from their solids with the demo room's
// materials, so they share its palette and colour cube; at half size, each
// pixel drawn as 2 × 2.

#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/room_picture.h"
#include "tests/kit/room_writer.h"

namespace kit {

// The demo room's materials, by their places in demoPictureScene's list.
enum DemoMaterial : std::uint8_t {
  kDemoHallStone,   // chequered
  kDemoDaisStone,
  kDemoWall,
  kDemoPillar,
  kDemoLedge,
  kDemoDoor,
  kDemoAisleStone,  // chequered
};

// Sets the spec's picture and palette: the solids rendered through its
// camera with the demo room's materials (so the room shares the demo
// room's palette and colour cube), at half the size and then doubled (each
// pixel becomes 2 × 2), which keeps the time the demo game takes to write
// low. The occluding solids become occluders of doubled pixels too.
void renderAtHalfSize(RoomSpec& spec, std::vector<RoomSolid> solids);

inline constexpr const char* kDemoCorridor = "demo/gang";
inline constexpr const char* kDemoStairs = "keller/treppe";

// The corridor (camera eye (0, 300, −500), target (0, 0, 50), focal length
// 25, film width 32: 500 pixels):
//   floor 0, the corridor: x −120..120, z −250..300 at y 0
//   floor 1, an island:    x 200..320, z −150..0 at y 40 (the top of a
//                          platform), linked to nothing: area 1
//   exit 0 (face 2): the door in the corridor's end wall, x −40..40 at
//     z 300, up to y 110; to area 0 room 0 exit 1 (demo/halle, the aisle
//     door) with door set 0
//   exit 2 (face 3): a door in the left wall, z −200..−120 at x −120, up to
//     y 110; to area 7, which the area table lacks, with door set 3, which
//     the room lacks
// Door set 0 (1 in all): A (0, 55, 300), B (0, 0, 270), C (0, 0, 230),
// D (0, 0, 295), E (−40, 0, 300) at words 19 to 21 and F (40, 0, 300) at
// words 22 to 24.
const RoomSpec& demoCorridorSpec();

// The stairway (camera eye (0, 450, −650), target (0, 150, 0)): one floor,
// a ramp from (−100, 0, −100) up to (100, 400, 100) whose normal has a
// height part of 2/√20 ≈ 0.447; its picture shows four steps. No exits,
// no door sets.
const RoomSpec& demoStairsSpec();

// Write the rooms into the game folder and list them in game.files.
void addDemoCorridor(MinimalGameFolder& game);
void addDemoStairs(MinimalGameFolder& game);

}  // namespace kit

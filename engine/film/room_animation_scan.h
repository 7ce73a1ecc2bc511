#pragma once
// The room animations a room script starts, found without running it: every
// play_2d_anim call whose film name is a string of the script's data, with
// the SMACKER_X and SMACKER_Y constants assigned before it in the same
// top-level script. The film player places a film played on its own in its
// room by them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/script/sct_file.h"

namespace halvex {

struct RoomAnimationDecl {
  std::string name;  // the film name as the script's data holds it
  int x = -1;        // SMACKER_X before the call, −1 when none was assigned
  int y = -1;        // SMACKER_Y the same
  int repeat = -1;   // the second argument when it is one constant, else −1
  int script = 0;    // index of the top-level script in the file's script list
};

// The calls in script order and code order, a call inside another call's
// arguments before the outer one. Assignments of computed values leave the
// position as it was; one made in a condition's body holds for the rest of
// its top-level script. A bad data address throws SctFile::dataString's
// errors.
std::vector<RoomAnimationDecl> findRoomAnimations(const SctFile& file);

}  // namespace halvex

#pragma once
// A small model and animation, each twice: typed in word by word from the
// byte layout (the "hand" files), and described for the kit's writers. The
// two must give the same bytes; the pose tests check matrices worked out by
// hand from the hand files.
//
// The model: node 0 a root at (1, 0, 0); node 1 below it at (0, 2, 0); one
// mesh (id 100), a unit quad in the z = 0 plane, bound to node 1 and
// textured from material 0 (texel offset 5 of a 4 × 4 texture).
//
// The animation (frames 0 to 10, looping): node 1 moves from (5, 5, 5) to
// (5, 7, 5), node 0 turns from no rotation to the file quaternion
// (0, 0, s, s), s = sqrt(1/2), and node 1 scales from (1, 1, 1) to (3, 1, 1).

#include "tests/kit/anm_writer.h"
#include "tests/kit/chr_writer.h"

namespace halvex::quad {

kit::Bytes handChr();
kit::Bytes handAnm();
kit::ChrModel kitChr();
kit::AnmAnimation kitAnm();

}  // namespace halvex::quad

#pragma once
// The pictures of the market's room animations (kit_room_films.h), painted
// in a few colours of their own palettes and coded with the block types
// their pixels need (smkPaintedPicture):
//
//   the flag      a red cloth with a gold stripe on a brown pole against
//                 the black of the night sky it stands in, its wave running
//                 out from the pole over 8 frames; from frame 4 on a cloud
//                 dims the cloth (the second palette); the ring frame is
//                 frame 0 again
//   the fountain  a grey basin and column before the market's brown wall
//                 (the wall's joints in a darker brown), the jet rising and
//                 falling in two arcs whose drops move on each of 5 frames
//   the pigeons   two light grey pigeons that fly in flapping from the
//                 night at the upper left and settle on the end of a brown
//                 beam in the last of 6 frames (32 × 16), which stays; mono
//                 and solid blocks only, each of two colours at most

#include "tests/kit/smacker_writer.h"

namespace kit {

SmackerWriter kitFlagFilm();
SmackerWriter kitFountainFilm();
SmackerWriter kitPigeonsFilm();

}  // namespace kit

#pragma once
// The pointer pictures of the kit's cursor set "mouse" (kit_sprites.h):
// 32 × 32 pictures drawn as 16 × 16 pixel art doubled, in the demo
// palette's colours (demo_palette.h): a black outline around white, skin,
// wood, gold and red.
//
//   0          the arrow, its tip on the point (offsets 0, 0); 1 to 3 the
//              same arrow with a gold glint, for the set's timeline
//   9          a speech bubble (talk partner)
//   10         a door crossed out in red (an exit that is closed)
//   11         a door with a gold arrow into it (an exit)
//   12         a red cross-hair (a combat target)
//   14, 16     an open hand (the status screen's top band; floor items
//              and chests)
//   22         a hand pointing with its forefinger, its tip on the point
//              (a map place, a hero of the party bar)
//   the others the arrow
// Every picture but the arrows and the pointing hand is centred on the
// point (offsets −16, −16).

#include "tests/kit/spr_file.h"

namespace kit {

inline constexpr int kKitPointerSize = 32;
inline constexpr int kKitPointerArrow = 0;
inline constexpr int kKitPointerHand = 16;
inline constexpr int kKitPointerFinger = 22;

SprPicture kitPointerPicture(int image);

}  // namespace kit

#pragma once
// The demo game folder: the minimal game folder, the sample room as
// "demo/halle", and a figure with a waving animation. The run script writes
// it for korvel's viewer when no game folder is given, and the end-to-end
// tests use it.
//
//   halvex/levels/demo/halle/halle.pak    the sample room, 640 × 480, calm picture
//   halvex/levels/demo/halle/halle.sct    its room script (demo_room_script.h)
//   halvex/chars/held/held.chr            kit::figureModel()
//   halvex/chars/held/winken.anm          kit::wavingAnimation()
//   halvex/levels/levels.sct              the area table (demo_data_scripts.h)
//   halvex/sound/sfxdefs.sct              the sound definitions (demo_data_scripts.h)
//   halvex/intro/info.avi, intro.avi      two films, the first with a converted
//                                         version in intro/korvel (demo_films.h)

#include <string>

#include "tests/kit/anm_writer.h"
#include "tests/kit/game_folder.h"

namespace kit {

inline constexpr const char* kDemoRoom = "demo/halle";
inline constexpr const char* kDemoFigure = "chars/held/held.chr";
inline constexpr const char* kDemoAnimation = "chars/held/winken.anm";

// 30 frames, looping: the right arm (node 3) swings up by 60 degrees about
// the z axis and back, the pelvis (node 0) bobs by 4 units and drifts 10
// units sideways (which the viewers take out).
AnmAnimation wavingAnimation();

MinimalGameFolder writeDemoGame(const std::string& folder);

}  // namespace kit

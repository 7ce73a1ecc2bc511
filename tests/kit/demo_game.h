#pragma once
// The demo game folder: the minimal game folder, the demo room "demo/halle"
// and a figure with a waving animation. The run script writes it for
// korvel's viewer when no game folder is given, and the end-to-end tests
// use it.
//
//   halvex/levels/demo/halle/halle.pak    the demo room, 960 × 480
//   halvex/chars/held/held.chr            kit::figureModel()
//   halvex/levels/demo/halle/halle.sct    its room script (demo_room_script.h)
//   halvex/levels/demo/halle/halle.eng    its conversation (kit_demo_talk.h)
//   halvex/chars/held/winken.anm          kit::wavingAnimation()
//   halvex/levels/levels.sct              the area table (demo_data_scripts.h)
//   halvex/sound/sfxdefs.sct              the sound definitions (demo_data_scripts.h)
//   halvex/chars/*.sct, chars/items/weapons.sct, sound/*.wav, the item
//                                         texts in global.eng: the game-data
//                                         tables (demo_tables.h)
//   halvex/intro/info.avi, intro.avi      two films, the first with a converted
//                                         version in intro/korvel (demo_films.h)
//   halvex/intro/halvex2.smk              a Smacker film with sound
//                                         (smacker_films.h)
//   halvex/sprites/funken.spr, nebel.spr,  the effect sheets and the alpha
//   halvex/sprites/alphamap.sct           map (kit_effects.h)
//   halvex/chars/anims/gen_anim.sct, the character folders held, wache
//                                         and golem and their animations
//                                         (demo_characters.h)
//   halvex/levels/demo/gang/gang.sct, levels/keller/gruft/gruft.sct, the
//                                         room scripts for the census, and
//                                         levels/map.sct (demo_census_scripts.h)
//   halvex/levels/pesmar.raw              the world map, 1024 × 768, painted
//                                         as coast and sea (demo_world_map.h),
//                                         and the texts of two place labels
//                                         in global.eng (kit_world_map.h)
//   halvex/levels/demo/gang/gang.pak, halvex/levels/keller/treppe/treppe.pak
//                                         two more rooms (demo_side_rooms.h)
//   halvex/sound/ping.wav, theme1.wav, …,  sound files for the audio device
//   halvex/levels/demo/halle/gruss.wav    and the viewer (demo_sounds.h)
//   halvex/sound/schritt.wav, markt.wav, …, the kit game's sounds: the sound
//   levels/tessival/markt/magd.wav        table's files, music, a cue and
//                                         speech (kit_game_sounds.h)
//   halvex/sprites/p_main.spr, p_pack.spr, the item symbol sheets
//   c_items.spr, p_misc.spr               (kit_symbols.h)
//   halvex/sprites/slider.spr             the menus' slider (kit_menu.h)
//   halvex.exe, halvex/levels/credit/burg.raw, ende
//                                         the end credits (kit_credits.h)
//   fixed.pal, levels/menu.raw,          the demo's own palette, title
//   sprites/font.spr, c_ports.spr,        picture, labelled yes and no
//   c_gports.spr, bigports.spr,           buttons, painted faces, item
//   p_pack.spr, c_items.spr, p_misc.spr,  symbols and sparkles, over the
//   p_main.spr, twinkle.spr               kit's (demo_palette.h,
//                                         demo_scenes.h, demo_font.h,
//                                         demo_portraits.h, demo_symbols.h,
//                                         demo_sparks.h)
//   the kit game: the areas tessival and ovlen with their rooms, room
//   scripts, room animations and characters (kit_game.h, kit_rooms.h,
//   kit_room_scripts.h, kit_room_films.h, kit_characters.h,
//   kit_market_lists.h: the market's command lists and the gestures in
//   chars/anims)
//
// The demo room is a hall seen from its open front: a tiled floor with an
// aisle to the right (a second floor joined to it), a raised dais at the back
// (a step up), a door in the dais's back wall and one at the aisle's end
// (exits), walls, a pillar standing in front of the hall's middle and a low
// ledge to the left. Its picture is rendered from these solids through the
// room's camera (renderRoomPicture), so the floors, the occlusion (pillar
// and ledge) and the picture agree. A figure without a position stands on
// the hall's centre, partly behind the pillar. The picture is wider than
// the screen, so the viewer scrolls it.

#include <string>

#include "tests/kit/anm_writer.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/room_picture.h"
#include "tests/kit/room_writer.h"

namespace kit {

inline constexpr const char* kDemoRoom = "demo/halle";
inline constexpr const char* kDemoFigure = "chars/held/held.chr";
inline constexpr const char* kDemoAnimation = "chars/held/winken.anm";
inline constexpr std::uint32_t kDemoRoomWidth = 960;
inline constexpr std::uint32_t kDemoRoomHeight = 480;

// 30 frames, looping: the right arm (node 3) swings up by 60 degrees about
// the z axis and back, the pelvis (node 0) bobs by 4 units and drifts 10
// units sideways (which the viewers take out).
AnmAnimation wavingAnimation();

// The demo room's solids and camera, as its picture is rendered.
//   hall floor   x −380..380, z −320..220, y 0 (floor 0, chequered)
//   aisle floor  x 380..500, z −320..80, y 0 (floor 1, joined at x = 380)
//   dais         x −380..380, z 220..400, top at y 30 (floor 2; the step
//                from the hall's back edge to the dais's front edge)
//   walls        left x = −380, back z = 400, right of the dais x = 380,
//                the aisle's end z = 80 and its outer side x = 500
//   doors        x −50..50 in the back wall, x 400..480 at the aisle's end
//   pillar       x −64..−14, z −140..−90, up to the walls' top (occludes)
//   ledge        x −330..−150, z 40..70, 55 high (occludes)
// Camera: eye (0, 320, −760), target (0, 50, 150), focal length 25, film
// width 32 (750 pixels for the picture).
PictureScene demoPictureScene();

// The demo room: demoPictureScene's picture and occluders, its floors,
// exits (area 1 room 2 exit 3 through the back door with door set 5, area 0
// room 1 exit 0 through the aisle's door with door set 0), a click zone (7)
// on the dais, the aisle joined to the hall and the step to the dais. Made
// once per process, like its sections.
const RoomSpec& demoRoomSpec();
const PakRoomParts& demoRoomParts();

// With tutorial, the kit game's tutorial variant (kit_tutorial.h).
MinimalGameFolder writeDemoGame(const std::string& folder, bool tutorial = false);

}  // namespace kit

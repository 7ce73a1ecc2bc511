/*
 * Builds the demo game folder. It renders the hall's picture from a scene of boxes, describes the
 * hall's floors, exits and door sets with the same measures, and packs both into halle.pak. It
 * then calls the demo and kit add functions that fill the rest of the folder. The shared constants
 * keep the rendered picture and the walkable faces in line, so a change to one measure moves both.
 * The room spec, its pak parts and the pak bytes are built once, in statics, and reused by every
 * writeDemoGame call. The final group of calls writes the palette and sprites over the kit's
 * earlier files, so its place in the order matters.
 */
#include "tests/kit/demo_game.h"

#include "tests/kit/chr_writer.h"
#include "tests/kit/demo_census_scripts.h"
#include "tests/kit/demo_characters.h"
#include "tests/kit/demo_data_scripts.h"
#include "tests/kit/demo_font.h"
#include "tests/kit/demo_item_models.h"
#include "tests/kit/demo_palette.h"
#include "tests/kit/demo_portraits.h"
#include "tests/kit/demo_sparks.h"
#include "tests/kit/demo_symbols.h"
#include "tests/kit/demo_scenes.h"
#include "tests/kit/demo_films.h"
#include "tests/kit/demo_room_script.h"
#include "tests/kit/demo_side_rooms.h"
#include "tests/kit/kit_demo_talk.h"
#include "tests/kit/demo_sounds.h"
#include "tests/kit/demo_tables.h"
#include "tests/kit/demo_world_map.h"
#include "tests/kit/kit_menu.h"
#include "tests/kit/kit_world_map.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_hall.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_orbs.h"
#include "tests/kit/kit_credits.h"
#include "tests/kit/kit_turm.h"
#include "tests/kit/kit_tutorial.h"
#include "tests/kit/kit_effects.h"
#include "tests/kit/kit_characters.h"
#include "tests/kit/kit_figure.h"
#include "tests/kit/kit_game_sounds.h"
#include "tests/kit/kit_market_lists.h"
#include "tests/kit/kit_hud_sprites.h"
#include "tests/kit/kit_status_sprites.h"
#include "tests/kit/kit_symbols.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/kit_rooms.h"
#include "tests/kit/kit_scene_effects.h"
#include "tests/kit/pak_writer.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_room_films.h"
#include "tests/kit/smacker_films.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

// The room's measures (world units).
constexpr float kHallLeft = -380.0f;
// The hall spans x −380 to 380 and z −320 to 220. The aisle continues right to x 500 from the
// front up to z 80. The dais, 30 high, runs from z 220 to 400.
constexpr float kHallRight = 380.0f;
constexpr float kHallFront = -320.0f;
constexpr float kHallBack = 220.0f;   // where the dais begins
constexpr float kAisleRight = 500.0f;
constexpr float kAisleEnd = 80.0f;
constexpr float kDaisBack = 400.0f;
constexpr float kDaisHeight = 30.0f;
constexpr float kWallHeight = 360.0f;
constexpr float kWallThickness = 10.0f;
// The side walls run from here, which lies behind the camera's z of −760.
constexpr float kFarFront = -800.0f;  // the side walls run out of the picture

// Each value indexes scene.materials, so both lists must stay in the same order.
enum Material : std::uint8_t { kHallStone, kDaisStone, kWall, kPillar, kLedge, kDoor, kAisleStone };

CameraSection demoCamera() {
  CameraSection camera;
  camera.eye = {0.0f, 320.0f, -760.0f};
  camera.target = {0.0f, 50.0f, 150.0f};
  return camera;
}

// Only the pillar and the ledge pass true, and renderRoomPicture returns the occluders of such
// solids.
RoomSolid solid(Point3 min, Point3 max, Material material, bool occludes = false) {
  return RoomSolid{min, max, material, occludes};
}

// The room's files, written one after another into the game folder.
class DemoWriter {
 public:
  // Holds a reference, so the game folder must outlive the writer.
  explicit DemoWriter(MinimalGameFolder& game) : game_(game) {}

  // Unlike the data-script helper, the relative path here carries its own halvex/ prefix.
  void add(const std::string& relative, const Bytes& bytes) {
    writeFileAt(game_.folder + "/" + relative, bytes);
    game_.files.push_back(relative);
  }

 private:
  MinimalGameFolder& game_;
};

}  // namespace

AnmAnimation wavingAnimation() {
  AnmAnimation animation;
  // Frames 0 to 29 loop. The keys at 29 equal those at 0, so the loop has no jump.
  animation.lastFrame = 29;
  animation.loop = 1;
  AnmVectorTrack pelvis;
  pelvis.node = 0;
  // The pelvis moves 10 along x and 4 up by frame 15, then returns.
  pelvis.keys = {{0, 0.0f, 0.0f, 0.0f}, {15, 10.0f, 4.0f, 0.0f}, {29, 0.0f, 0.0f, 0.0f}};
  animation.translation.push_back(pelvis);
  AnmRotationTrack arm;
  arm.node = 3;
  // Turns about the engine's z axis: the file's quaternion axes lie
  // differently, the engine's (x, y, z) are the file's (-q0, -q2, q1).
  arm.keys = {anmTurnKey(0, 0.0), anmTurnKey(15, 60.0), anmTurnKey(29, 0.0)};
  animation.rotation.push_back(arm);
  return animation;
}

PictureScene demoPictureScene() {
  PictureScene scene;
  scene.camera = demoCamera();
  // One entry per Material; the float is non-zero only for the two chequered floors.
  scene.materials = {
      {{205, 185, 150}, 80.0f},  // hall stone, chequered
      {{165, 150, 195}, 0.0f},   // dais stone
      {{195, 150, 110}, 0.0f},   // walls
      {{150, 175, 185}, 0.0f},   // pillar
      {{120, 170, 105}, 0.0f},   // ledge
      {{115, 70, 45}, 0.0f},     // doors
      {{175, 160, 135}, 60.0f},  // aisle stone, chequered
  };
  const float top = kWallHeight;
  const float t = kWallThickness;
  // The floors are flat boxes whose min y equals max y; the walls are kWallThickness thick and
  // kWallHeight high.
  scene.solids = {
      solid({kHallLeft, 0, kHallFront}, {kHallRight, 0, kHallBack}, kHallStone),
      solid({kHallRight, 0, kHallFront}, {kAisleRight, 0, kAisleEnd}, kAisleStone),
      solid({kHallLeft, 0, kHallBack}, {kHallRight, kDaisHeight, kDaisBack}, kDaisStone),
      solid({kHallLeft, 0, kDaisBack}, {kHallRight, top, kDaisBack + t}, kWall),
      solid({kHallLeft - t, 0, kFarFront}, {kHallLeft, top, kDaisBack + t}, kWall),
      solid({kHallRight, 0, kAisleEnd}, {kHallRight + t, top, kDaisBack + t}, kWall),
      solid({kHallRight, 0, kAisleEnd}, {kAisleRight, top, kAisleEnd + t}, kWall),
      solid({kAisleRight, 0, kFarFront}, {kAisleRight + t, top, kAisleEnd + t}, kWall),
      // Doors just in front of their walls.
      solid({-50, kDaisHeight, kDaisBack - 1}, {50, 150, kDaisBack - 1}, kDoor),
      solid({400, 0, kAisleEnd - 1}, {480, 110, kAisleEnd - 1}, kDoor),
      solid({-64, 0, -140}, {-14, top, -90}, kPillar, true),
      solid({-330, 0, 40}, {-150, 55, 70}, kLedge, true),
  };
  return scene;
}

namespace {

RoomSpec makeDemoRoomSpec() {
  RoomSpec spec;
  spec.width = kDemoRoomWidth;
  spec.height = kDemoRoomHeight;
  const PictureScene scene = demoPictureScene();
  spec.camera = scene.camera;
  RoomPicture picture = renderRoomPicture(scene, spec.width, spec.height);
  spec.pixels = std::move(picture.pixels);
  spec.palette = std::move(picture.palette);
  spec.occluders = std::move(picture.occluders);

  const float h = kDaisHeight;
  // The position in this list gives the floor numbers 0, 1 and 2, which transitions and steps
  // refer to.
  spec.faces = {
      // Floor 0, the hall; its right edge is split where the aisle ends.
      floorFace({{kHallLeft, 0, kHallFront}, {kHallRight, 0, kHallFront}, {kHallRight, 0, kAisleEnd},
                 {kHallRight, 0, kHallBack}, {kHallLeft, 0, kHallBack}}),
      // Floor 1, the aisle.
      floorRect(kHallRight, kHallFront, kAisleRight, kAisleEnd, 0),
      // Floor 2, the dais.
      floorRect(kHallLeft, kHallBack, kHallRight, kDaisBack, h),
      exitFace({{-50, h, kDaisBack}, {50, h, kDaisBack}, {50, 150, kDaisBack}, {-50, 150, kDaisBack}},
               ExitTarget{1, 2, 3, 10, 5}),
      exitFace({{400, 0, kAisleEnd}, {480, 0, kAisleEnd}, {480, 110, kAisleEnd}, {400, 110, kAisleEnd}},
               ExitTarget{0, 1, 0, 1, 0}),
      clickZoneFace({{-250, h, 280}, {-180, h, 280}, {-180, h, 350}, {-250, h, 350}}, 7),
  };
  spec.transitions = {{0, 1}};
  spec.steps = {{0, 3, 2, 0}};  // the hall's back edge up to the dais's front edge
  // Resizing to 6 makes indices 0 and 5 valid; the other sets stay empty. Each set's first point
  // is its door's middle: x 440 is halfway across 400 to 480 and y 55 is half of 110; x 0 and y 90
  // are the centre of the dais door, which runs from 30 to 150.
  spec.doorSets.resize(6);
  spec.doorSets[0] = {{440, 55, kAisleEnd}, {440, 0, 50}, {440, 0, 10}, {440, 0, kAisleEnd - 5}};
  spec.doorSets[5] = {{0, 90, kDaisBack}, {0, h, 370}, {0, h, 330}, {0, h, kDaisBack - 5}};
  return spec;
}

}  // namespace

const RoomSpec& demoRoomSpec() {
  // Renders the picture only on the first call.
  static const RoomSpec spec = makeDemoRoomSpec();
  return spec;
}

const PakRoomParts& demoRoomParts() {
  static const PakRoomParts parts = roomParts(demoRoomSpec());
  return parts;
}

MinimalGameFolder writeDemoGame(const std::string& folder, bool tutorial) {
  // Packed once for all calls, while each call still writes a fresh minimal folder.
  static const Bytes roomFile = pakFile(demoRoomParts());
  MinimalGameFolder game = writeMinimalGameFolder(folder);
  DemoWriter out(game);
  out.add(std::string("halvex/levels/") + kDemoRoom + "/halle.pak", roomFile);
  out.add(std::string("halvex/") + kDemoFigure, writeChr(figureModel()));
  out.add(std::string("halvex/") + kDemoAnimation, writeAnm(wavingAnimation()));
  addDemoRoomScript(game);
  addDemoTalk(game);
  addDemoFilms(game);
  addDemoSmackerFilm(game);
  addDemoLevels(game);
  addDemoSoundDefs(game);
  addDemoCharacterTables(game);
  addDemoItemTables(game);
  addDemoItemModels(game);
  addDemoDoorKeys(game);
  addDemoFxScripts(game);
  addDemoItemTexts(game);
  addDemoSoundFiles(game);
  addKitSpellFiles(game);
  addDemoPlayableSounds(game);
  addEffectSprites(game);
  addSceneEffectSheets(game);
  addDemoGenAnim(game);
  addDemoCharacters(game);
  addDemoCensusScripts(game);
  addDemoMap(game);
  addKitWorldMap(game);
  addDemoCorridor(game);
  addDemoStairs(game);
  addSymbolSheets(game);
  addKitHudSets(game);
  addKitStatusSets(game);
  addSpriteSet(game, kitSliderSet());
  addKitRooms(game);
  addKitRoomScripts(game);
  addKitDialogues(game);
  addKitRoomFilms(game);
  addKitCharacters(game);
  addKitGestures(game);
  addKitGameSounds(game);
  addKitArena(game);
  addKitHall(game);
  addKitStoreRoom(game);
  addKitTurm(game);
  addKitCredits(game);
  // The tutorial's files are added only when asked for.
  if (tutorial) addKitTutorial(game);
  // What a player sees: the palette, the title picture, the world map,
  // the buttons' labels, the faces, the item symbols and the sparkles, over
  // the kit's plainer ones.
  writeDemoPalette(game);
  addDemoTitlePicture(game);
  addDemoWorldMap(game);
  addDemoFont(game);
  addDemoPortraits(game);
  addDemoSymbols(game);
  addDemoSparks(game);
  return game;
}

}  // namespace kit

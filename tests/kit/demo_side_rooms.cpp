/*
 * Builds the corridor and stairway rooms. Each spec gets its picture from renderAtHalfSize, then
 * its floor and exit faces and any door sets, and is cached in a function-local static. The
 * corridor's file patches two points of door set 0 after its sections are built. Both rooms are
 * then packed with the demo room's colour cube and written under halvex/levels/<name>/<leaf>.pak.
 * Each file's bytes are also built once per process, so adding a room to several game folders
 * reuses them.
 */
#include "tests/kit/demo_side_rooms.h"

#include "tests/kit/byte_writer.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/pak_writer.h"
#include "tests/kit/room_picture.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

constexpr DemoMaterial kSideStone = kDemoHallStone;
constexpr DemoMaterial kSideRaised = kDemoDaisStone;
constexpr DemoMaterial kSideWall = kDemoWall;
constexpr DemoMaterial kSideDoor = kDemoDoor;

RoomSolid solidDemoSideRooms(Point3 min, Point3 max, DemoMaterial material) { return RoomSolid{min, max, material, false}; }

// Stores a point as three float bit patterns in consecutive words from first, so first = 19 fills
// words 19, 20 and 21.
void putPoint(DoorSetWords& words, std::size_t first, const Point3& p) {
  words[first] = floatBits(p.x);
  words[first + 1] = floatBits(p.y);
  words[first + 2] = floatBits(p.z);
}

void addRoom(MinimalGameFolder& game, const std::string& name, const Bytes& file) {
  // The leaf is the text after the first slash, so "demo/gang" gives
  // halvex/levels/demo/gang/gang.pak. For a name without a slash, find returns npos, npos + 1
  // wraps to 0, and the whole name becomes the leaf.
  const std::string leaf = name.substr(name.find('/') + 1);
  const std::string relative = "halvex/levels/" + name + "/" + leaf + ".pak";
  writeFileAt(game.folder + "/" + relative, file);
  game.files.push_back(relative);
}

RoomSpec makeCorridorSpec() {
  RoomSpec spec;
  spec.width = 640;
  spec.height = 480;
  spec.camera.eye = {0.0f, 300.0f, -500.0f};
  spec.camera.target = {0.0f, 0.0f, 50.0f};
  // Thin solids stand for walls and doors; the door solids sit one unit inside the room (z 299, x
  // −119), in front of the wall faces at z 300 and x −120.
  renderAtHalfSize(spec, {
                             solidDemoSideRooms({-120, 0, -600}, {120, 0, 300}, kSideStone),
                             solidDemoSideRooms({200, 0, -150}, {320, 40, 0}, kSideRaised),
                             solidDemoSideRooms({-130, 0, -600}, {-120, 200, 310}, kSideWall),
                             solidDemoSideRooms({120, 0, -600}, {130, 200, 310}, kSideWall),
                             solidDemoSideRooms({-130, 0, 300}, {130, 200, 310}, kSideWall),
                             solidDemoSideRooms({-40, 0, 299}, {40, 110, 299}, kSideDoor),
                             solidDemoSideRooms({-119, 0, -200}, {-119, 110, -120}, kSideDoor),
                         });
  spec.faces = {
      floorRect(-120, -250, 120, 300, 0),
      floorRect(200, -150, 320, 0, 40),
      exitFace({{-40, 0, 300}, {40, 0, 300}, {40, 110, 300}, {-40, 110, 300}}, ExitTarget{0, 0, 1, 0, 0}),
      exitFace({{-120, 0, -120}, {-120, 0, -200}, {-120, 110, -200}, {-120, 110, -120}}, ExitTarget{7, 0, 0, 2, 3}),
  };
  // One door set of four points; the header's E and F are written into its words later by
  // corridorFile.
  spec.doorSets = {{{0, 55, 300}, {0, 0, 270}, {0, 0, 230}, {0, 0, 295}}};
  return spec;
}

RoomSpec makeStairsSpec() {
  RoomSpec spec;
  spec.width = 640;
  spec.height = 480;
  spec.camera.eye = {0.0f, 450.0f, -650.0f};
  spec.camera.target = {0.0f, 150.0f, 0.0f};
  std::vector<RoomSolid> solids = {solidDemoSideRooms({-110, 0, -100}, {-100, 420, 110}, kSideWall),
                                   solidDemoSideRooms({100, 0, -100}, {110, 420, 110}, kSideWall)};
  // Four blocks 50 deep, each 100 higher than the one before: k = 2 spans z 0..50 up to y 300.
  // They give the picture its steps, while the floor face is one straight ramp.
  for (int k = 0; k < 4; ++k) {
    const float z0 = -100.0f + 50.0f * static_cast<float>(k);
    solids.push_back(solidDemoSideRooms({-100, 0, z0}, {100, 100.0f * static_cast<float>(k + 1), z0 + 50}, kSideStone));
  }
  renderAtHalfSize(spec, std::move(solids));
  spec.faces = {floorFace({{-100, 0, -100}, {100, 0, -100}, {100, 400, 100}, {-100, 400, 100}})};
  return spec;
}

Bytes corridorFile() {
  RoomSections sections = roomSections(demoCorridorSpec(), demoRoomParts().colourCube);
  // Words 19 to 24 of door set 0 take the door's two lower corners, which the spec's four door-set
  // points do not carry.
  DoorSetWords& set = sections.geometry.doorSets.at(0);
  putPoint(set, 19, {-40, 0, 300});
  putPoint(set, 22, {40, 0, 300});
  return pakFile(roomParts(sections));
}

}  // namespace

void renderAtHalfSize(RoomSpec& spec, std::vector<RoomSolid> solids) {
  PictureScene scene;
  scene.camera = spec.camera;
  scene.materials = demoPictureScene().materials;
  scene.solids = std::move(solids);
  // Each full pixel (x, y) takes half pixel (x / 2, y / 2); for example, pixel (5, 3) reads half
  // pixel (2, 1) in rows halfWidth wide.
  const std::uint32_t halfWidth = spec.width / 2;
  const RoomPicture picture = renderRoomPicture(scene, halfWidth, spec.height / 2);
  spec.pixels.assign(static_cast<std::size_t>(spec.width) * spec.height, 0);
  for (std::uint32_t y = 0; y < spec.height; ++y) {
    for (std::uint32_t x = 0; x < spec.width; ++x) {
      spec.pixels[static_cast<std::size_t>(y) * spec.width + x] = picture.pixels[(y / 2) * halfWidth + x / 2];
    }
  }
  spec.palette = picture.palette;
  // Each occluder's rectangle doubles in pixels while its depth value stays, and each doubled
  // pixel takes the depth of the half pixel under it, in half rows of half.x1 − half.x0.
  for (const Occluder& half : picture.occluders) {
    Occluder occluder{2 * half.x0, 2 * half.y0, 2 * half.x1, 2 * half.y1, half.depth};
    const int halfColumns = half.x1 - half.x0;
    for (int y = occluder.y0; y < occluder.y1; ++y) {
      for (int x = occluder.x0; x < occluder.x1; ++x) {
        // For x from 2·x0 to 2·x1 − 1, x / 2 − half.x0 runs from 0 to halfColumns − 1, each value
        // twice; rows repeat the same way.
        occluder.depths.push_back(half.depths[static_cast<std::size_t>((y / 2 - half.y0) * halfColumns + x / 2 - half.x0)]);
      }
    }
    spec.occluders.push_back(std::move(occluder));
  }
}

const RoomSpec& demoCorridorSpec() {
  // Built on first use and kept; every caller gets a reference to the same spec.
  static const RoomSpec spec = makeCorridorSpec();
  return spec;
}

const RoomSpec& demoStairsSpec() {
  static const RoomSpec spec = makeStairsSpec();
  return spec;
}

void addDemoCorridor(MinimalGameFolder& game) {
  // Cached, so the corridor is rendered and packed only once however many folders receive it.
  static const Bytes file = corridorFile();
  addRoom(game, kDemoCorridor, file);
}

void addDemoStairs(MinimalGameFolder& game) {
  static const Bytes file = pakFile(roomParts(roomSections(demoStairsSpec(), demoRoomParts().colourCube)));
  addRoom(game, kDemoStairs, file);
}

}  // namespace kit

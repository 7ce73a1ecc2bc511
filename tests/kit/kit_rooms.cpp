/*
 * Builds a RoomSpec for each kit room from its KitRoom record and writes the rooms as PAK files.
 * makeSpec renders the room's solids (the ones every room shares plus the room's own) at half size
 * into the spec's picture, then adds floor faces, exit faces with their door sets, the click and
 * collision zones, wall zones, ledge tops and one step. Specs are built once per process into two
 * maps, one for the main and tutorial rooms and one for the path rooms, and kitRoomSpec searches
 * them in that order. roomFiles turns specs into PAK bytes with the demo room's colour cube,
 * adding a bannered copy for a room with a variant PAK.
 */
#include "tests/kit/kit_rooms.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "tests/kit/demo_game.h"
#include "tests/kit/demo_side_rooms.h"
#include "tests/kit/pak_writer.h"

namespace kit {
namespace {

// Height of the back wall and the side walls above the floor they stand on; the arena's barrier
// uses kLowBarrier instead.
constexpr float kWallHeightKitRooms = 240.0f;
constexpr float kLowBarrier = 60.0f;
constexpr float kThin = 10.0f;
constexpr float kFar = 700.0f;  // how far walls, water and fences run out of the picture

// Every solid made here starts as a non-occluder; commonSolids sets occludes only on the collision
// board.
RoomSolid solidKitRooms(Point3 min, Point3 max, DemoMaterial material) { return RoomSolid{min, max, material, false}; }

// A box under the floor's rectangle with its top at floor.y; for example, ground at y 0 with depth
// 40 spans y −40 to 0.
RoomSolid block(const KitFloor& floor, float depth, DemoMaterial material) {
  return solidKitRooms({floor.x0, floor.y - depth, floor.z0}, {floor.x1, floor.y, floor.z1}, material);
}

struct Bounds {
  Point3 min;
  Point3 max;
};

// Needs at least one point, since front() on an empty vector is undefined; the first point seeds
// both corners and is compared again harmlessly in the loop.
Bounds boundsOf(const std::vector<Point3>& points) {
  Bounds b{points.front(), points.front()};
  for (const Point3& p : points) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

// An upright face moved by `offset` along its facing (−dz, 0, dx), and
// `thickness` deep behind that.
RoomSolid slab(const std::vector<Point3>& outline, float offset, float thickness, DemoMaterial material) {
  // Only the first two outline points set the facing, so they must differ in x or z, or length is
  // 0 and the normal divides by zero.
  const float dx = outline[1].x - outline[0].x;
  const float dz = outline[1].z - outline[0].z;
  const float length = std::sqrt(dx * dx + dz * dz);
  const float nx = -dz / length;
  const float nz = dx / length;
  // Worked case: outline from (0,0,0) to (10,0,0) gives normal (0,0,1). A door with offset 1 and
  // thickness 1 spans z 0 to 1, just in front of its face. The board with offset 0 and thickness 4
  // spans z −4 to 0, behind its face. Height is always the outline's own y range.
  Bounds b = boundsOf(outline);
  const Point3 front{nx * offset, 0.0f, nz * offset};
  const Point3 back{-nx * (thickness - offset), 0.0f, -nz * (thickness - offset)};
  const Point3 a{b.min.x + std::min(front.x, back.x), b.min.y, b.min.z + std::min(front.z, back.z)};
  const Point3 c{b.max.x + std::max(front.x, back.x), b.max.y, b.max.z + std::max(front.z, back.z)};
  return solidKitRooms(a, c, material);
}

// What every kit room shows: its floors as blocks, the back wall, the
// doors just in front of their faces, the click zone's mark and the board,
// which hides what stands behind it.
std::vector<RoomSolid> commonSolids(const KitRoom& room) {
  // The ground block is 40 deep and the island block 60 deep. The raised floor fills from ground
  // level up to r.y. The back wall stands kThin deep behind r.z1 and runs kThin past both ground
  // edges.
  const KitFloor& g = room.ground;
  const KitFloor& r = room.raised;
  std::vector<RoomSolid> solids = {
      block(g, 40.0f, kDemoHallStone),
      solidKitRooms({r.x0, g.y, r.z0}, {r.x1, r.y, r.z1}, kDemoDaisStone),
      block(room.island, 60.0f, kDemoAisleStone),
      solidKitRooms({g.x0 - kThin, r.y, r.z1}, {g.x1 + kThin, r.y + kWallHeightKitRooms, r.z1 + kThin}, kDemoWall),
  };
  for (const KitExit& exit : room.exits) solids.push_back(slab(exit.outline, 1.0f, 1.0f, kDemoDoor));
  const Bounds zone = boundsOf(room.clickZone);
  // A flat box of no height, lifted half a unit above the zone's lowest point so it is drawn on
  // the floor rather than inside it.
  solids.push_back(solidKitRooms({zone.min.x, zone.min.y + 0.5f, zone.min.z}, {zone.max.x, zone.min.y + 0.5f, zone.max.z},
                         kDemoLedge));
  RoomSolid board = slab(room.collisionZone, 0.0f, 4.0f, kDemoPillar);
  board.occludes = true;
  solids.push_back(board);
  return solids;
}

// Beside the common solids, per room.
std::vector<RoomSolid> ownSolids(const KitRoom& room) {
  // Each branch returns early, so dockside and markt never get ledges or the stream; any other
  // room name falls through to the wall-and-stream layout.
  const KitFloor& g = room.ground;
  const KitFloor& r = room.raised;
  if (room.name == kKitStartRoom) {
    return {
        solidKitRooms({g.x0 - kThin, g.y, -kFar}, {g.x0, g.y + kWallHeightKitRooms, r.z1 + kThin}, kDemoWall),
        solidKitRooms({g.x1, g.y - 45.0f, -kFar}, {g.x1 + kFar, g.y - 45.0f, r.z1 + kThin}, kDemoPillar),  // the water
    };
  }
  if (room.name == kKitMarket) {
    return {
        solidKitRooms({g.x0 - kThin, g.y, -kFar}, {g.x0, g.y + kWallHeightKitRooms, r.z1 + kThin}, kDemoWall),
        solidKitRooms({g.x1, g.y, -kFar}, {g.x1 + kThin, g.y + 40.0f, r.z1 + kThin}, kDemoLedge),  // a fence
        solidKitRooms({g.x1 + kThin, g.y, -kFar}, {g.x1 + kFar, g.y, r.z1 + kThin}, kDemoAisleStone),
    };
  }
  // The arena's barrier is low, so its ledges show above it.
  const float barrier = room.ledges.empty() ? kWallHeightKitRooms : kLowBarrier;
  std::vector<RoomSolid> solids = {
      solidKitRooms({g.x1, g.y, -kFar}, {g.x1 + kThin, g.y + barrier, r.z1 + kThin}, kDemoWall),
      solidKitRooms({g.x0 - kFar, g.y - 30.0f, -kFar}, {g.x0, g.y - 30.0f, r.z1 + kThin}, kDemoPillar),  // the stream
  };
  // Ledges become 10-deep blocks whose tops are the ledge heights that makeSpec also adds as solid
  // tops.
  for (const KitFloor& ledge : room.ledges) solids.push_back(block(ledge, kThin, kDemoLedge));
  return solids;
}

RoomFace floorOf(const KitFloor& floor) { return floorRect(floor.x0, floor.z0, floor.x1, floor.z1, floor.y); }

RoomSpec makeSpec(const KitRoom& room) {
  RoomSpec spec;
  spec.width = room.width;
  spec.height = room.height;
  spec.camera = room.camera;
  std::vector<RoomSolid> solids = commonSolids(room);
  for (const RoomSolid& s : ownSolids(room)) solids.push_back(s);
  renderAtHalfSize(spec, std::move(solids));

  // Keep this order: the three floors take face positions 0, 1 and 2 before any exit or zone face
  // is appended.
  spec.faces = {floorOf(room.ground), floorOf(room.raised), floorOf(room.island)};
  for (const KitExit& exit : room.exits) {
    const KitRoom& target = kitGame().room(exit.target);
    spec.faces.push_back(exitFace(exit.outline, ExitTarget{target.area, target.room, exit.targetExit, exit.number,
                                                           exit.doorSet}));
    // Grows the list just enough to index doorSet, so doorSet 2 on an empty list resizes it to 3.
    // Two exits sharing a door set leave the later exit's points.
    if (spec.doorSets.size() <= exit.doorSet) spec.doorSets.resize(exit.doorSet + 1u);
    spec.doorSets[exit.doorSet] = exit.points;
  }
  spec.faces.push_back(clickZoneFace(room.clickZone, kKitClickZone));
  spec.faces.push_back(clickZoneFace(room.collisionZone, kKitCollisionZone));
  for (const KitWallZone& zone : room.wallZones) spec.faces.push_back(clickZoneFace(zone.outline, zone.id));
  for (const KitFloor& ledge : room.ledges) {
    spec.faces.push_back(solidTop(ledge.x0, ledge.z0, ledge.x1, ledge.z1, ledge.y));
  }
  spec.steps = {{0, 2, 1, 0}};  // the ground's back edge up to the raised floor's front edge
  return spec;
}

const std::map<std::string, RoomSpec>& specs() {
  // Built on the first call and kept for the process. emplace keeps the first entry for a name, so
  // a tutorial room named like a main room does not replace it.
  static const std::map<std::string, RoomSpec> all = [] {
    std::map<std::string, RoomSpec> made;
    for (const KitRoom* room : kitGame().rooms()) made.emplace(room->name, makeSpec(*room));
    for (const KitRoom* room : kitGame().tutorialRooms()) made.emplace(room->name, makeSpec(*room));
    return made;
  }();
  return all;
}

const std::map<std::string, RoomSpec>& pathSpecs() {
  static const std::map<std::string, RoomSpec> all = [] {
    std::map<std::string, RoomSpec> made;
    for (const KitRoom* room : kitGame().pathRooms()) made.emplace(room->name, makeSpec(*room));
    return made;
  }();
  return all;
}

// The variant's banner: a band of door colour across the picture's top.
PakRoomParts withBanner(PakRoomParts parts, std::uint32_t width) {
  // Rows 16 to 39 are filled from width/8 for three quarters of the width; for width 640 that is
  // pixels 80 to 559 of each row. The picture must be row-major, width pixels wide and at least 40
  // rows high.
  constexpr std::uint8_t kBannerColour = 32 * (kDemoDoor + 1) + 24;
  for (std::size_t y = 16; y < 40; ++y) {
    std::fill_n(parts.picture.pixels.begin() + static_cast<std::ptrdiff_t>(y * width + width / 8), width * 3 / 4,
                kBannerColour);
  }
  return parts;
}

std::vector<DataFile> roomFiles(const std::vector<const KitRoom*>& rooms) {
  std::vector<DataFile> files;
  for (const KitRoom* room : rooms) {
    const PakRoomParts parts = roomParts(roomSections(kitRoomSpec(room->name), demoRoomParts().colourCube));
    files.push_back({room->pakPath(), pakFile(parts)});
    // A room with variantPak 2 also gets levels/<name>/rep2.pak, with the same sections and only
    // the picture changed.
    if (room->variantPak != 0) {
      files.push_back({"levels/" + room->name + "/rep" + std::to_string(room->variantPak) + ".pak",
                       pakFile(withBanner(parts, room->width))});
    }
  }
  return files;
}

}  // namespace

// Main and tutorial rooms win over path rooms of the same name; a name found in neither map throws
// invalid_argument.
const RoomSpec& kitRoomSpec(const std::string& name) {
  const auto found = specs().find(name);
  if (found != specs().end()) return found->second;
  const auto path = pathSpecs().find(name);
  if (path == pathSpecs().end()) throw std::invalid_argument("kit: no kit room " + name);
  return path->second;
}

void addKitRooms(MinimalGameFolder& game) {
  // The file list is made on the first call and reused, so later calls add the same bytes.
  static const std::vector<DataFile> files = roomFiles(kitGame().rooms());
  addDataFiles(game, files);
}

void addKitTutorialRooms(MinimalGameFolder& game) {
  static const std::vector<DataFile> files = roomFiles(kitGame().tutorialRooms());
  addDataFiles(game, files);
}

void addKitPathRooms(MinimalGameFolder& game, const std::vector<const KitRoom*>& rooms) {
  addDataFiles(game, roomFiles(rooms));
}

Bytes kitRoomPak(const KitRoom& room) {
  // Builds the spec from the record itself rather than the cache, so a variant sharing a room's
  // name gets its own sections.
  return pakFile(roomParts(roomSections(makeSpec(room), demoRoomParts().colourCube)));
}

}  // namespace kit

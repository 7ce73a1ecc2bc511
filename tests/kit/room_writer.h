#pragma once
// Whole synthetic rooms: a compact description (RoomSpec) of a room's
// picture, camera, faces (floors, exits, click zones), floor links, door
// sets and occluders, turned into the seven sections of a PAK room and
// written as a packed PAK file into a game folder.
//
// From a RoomSpec the kit derives:
//   vertices: the faces' corners, equal points shared, in face order;
//   faces: one group and one plane per face (the outline's normal, turned
//     upwards for floors; d = −n · first corner), bounds from the corners;
//   floors: the faces of kind byte 1, numbered in face order;
//   transitions: per FloorLink the edge the two floors share;
//   border edges: every floor edge not shared with another floor, floor by
//     floor, edge by edge (edge k runs from corner k to corner k + 1);
//   steps: per FloorStep the border edges it names;
//   occlusion: 32 × 32 tiles over the picture. The occluders paint the
//     room's surface depth (the nearest occluder at a pixel; infinitely far
//     where none is). A tile that an occluder covers a pixel of gets one
//     layer per distinct depth of the occluders there, farthest first: an
//     occluder's depth, or for one given pixel by pixel the farthest of its
//     pixels in the tile. A layer's bit is set where the surface lies behind
//     its depth, so the occluders at that depth and anything nearer leave it
//     clear.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/colour_cube_writer.h"
#include "tests/kit/pak_writer.h"
#include "tests/kit/point3.h"
#include "tests/kit/room_camera_writer.h"
#include "tests/kit/room_geometry_writer.h"
#include "tests/kit/room_occlusion_writer.h"

namespace kit {

struct RoomFace {
  std::uint32_t kind = 1;  // low byte: 1 floor, 3 exit, 4 click zone, 0 a plain face
  std::uint32_t param = 0;
  std::vector<Point3> corners;  // outline order
};

// Where an exit leads, packed into its face's param word as the bytes
// area, room, exit and (number | doorSet << 4).
struct ExitTarget {
  std::uint8_t area = 0;
  std::uint8_t room = 0;
  std::uint8_t exit = 0;
  std::uint8_t number = 0;   // 0 to 15
  std::uint8_t doorSet = 0;  // 0 to 15
};

std::uint32_t exitParam(const ExitTarget& target);

// The outline of a rectangle standing upright on the line from a to b, h
// high: a, b, then both raised by h. Its normal is (−dz, 0, dx) for
// d = b − a, so with the room on that side it faces into the room.
std::vector<Point3> uprightOutline(Point3 a, Point3 b, float h);
// The outline of the rectangle x0..x1 by z0..z1 lying at height y; corners
// (x0, z0), (x1, z0), (x1, z1), (x0, z1).
std::vector<Point3> lyingOutline(float x0, float z0, float x1, float z1, float y);

RoomFace floorFace(std::vector<Point3> corners);
// The rectangle x0..x1 by z0..z1 at height y; corners (x0, z0), (x1, z0),
// (x1, z1), (x0, z1).
RoomFace floorRect(float x0, float z0, float x1, float z1, float y);
// The upper side of a solid, x0..x1 by z0..z1 at height y: a plain face
// (kind byte 0, so the walk data leaves it out) whose corners run so that
// its normal points up.
RoomFace solidTop(float x0, float z0, float x1, float z1, float y);
RoomFace exitFace(std::vector<Point3> corners, const ExitTarget& target);
RoomFace clickZoneFace(std::vector<Point3> corners, std::uint8_t id);

// A transition between two floors (numbers among the floors) that share an
// edge.
struct FloorLink {
  std::uint32_t floorA = 0;
  std::uint32_t floorB = 0;
};

// A step between edge cornerA of floor A and edge cornerB of floor B, both
// border edges.
struct FloorStep {
  std::uint32_t floorA = 0;
  std::uint32_t cornerA = 0;
  std::uint32_t floorB = 0;
  std::uint32_t cornerB = 0;
};

// Points A (words 1 to 3), B (4 to 6), C (10 to 12) and D (16 to 18); the
// other words carry markers.
struct DoorSetSpec {
  Point3 a;
  Point3 b;
  Point3 c;
  Point3 d;
};

DoorSetWords doorSetWords(const DoorSetSpec& set, std::uint32_t number);

// Room surface at depth (world units) over the picture pixels x0 ≤ x < x1,
// y0 ≤ y < y1; or, when depths is given, at depths[(y − y0) × (x1 − x0) +
// x − x0] per pixel, infinity where the occluder does not cover the pixel
// (a solid as a picture shows it).
struct Occluder {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  float depth = 0.0f;
  std::vector<float> depths{};
};

struct RoomSpec {
  std::uint32_t width = 320;
  std::uint32_t height = 240;
  std::uint64_t pictureSeed = 1;  // for roomLikePixels
  Bytes pixels;                   // width × height; empty: roomLikePixels(width, height, pictureSeed)
  Bytes palette;                  // 768 bytes; empty: distinctPalette()
  CameraSection camera;
  std::vector<RoomFace> faces;
  std::vector<FloorLink> transitions;
  std::vector<FloorStep> steps;
  std::vector<DoorSetSpec> doorSets;  // at most 8
  std::vector<Occluder> occluders;
  std::vector<OcclusionExtraSpec> occlusionExtras;
};

// The byte-level sections, for tests that change a field before writing.
struct RoomSections {
  RawPicture picture;
  OcclusionSection occlusion;
  GeometrySection geometry;
  CameraSection camera;
  Bytes colourCube;
};

OcclusionSection occlusionOf(const RoomSpec& spec);
GeometrySection geometryOf(const RoomSpec& spec);
RoomSections roomSections(const RoomSpec& spec);
// With the given colour cube in place of the one searched out from the
// palette (which takes a while): for readers that only check its size.
RoomSections roomSections(const RoomSpec& spec, Bytes colourCube);

PakRoomParts roomParts(const RoomSections& sections);
PakRoomParts roomParts(const RoomSpec& spec);

// Writes the packed PAK of a room as
// <gameFolder>/halvex/levels/<area>/<room>/<room>.pak and returns its path.
std::string writeRoom(const std::string& gameFolder, const std::string& name, const PakRoomParts& parts);
std::string writeRoom(const std::string& gameFolder, const std::string& name, const RoomSpec& spec);

// The sample room, 320 × 240 pixels.
//
// Camera: focal length 25, film width 32 (250 pixels for the picture), eye
// (0, 300, −400), target (0, 0, 0), roll 0: forward (0, −0.6, 0.8), right
// (−1, 0, 0), up (0, 0.8, 0.6), centre (160, 120).
//
// Faces (all rectangles listed corner by corner):
//   0 floor 0, the hall: x −200..200, z −200..0 at y 0
//     (−200,0,−200) (200,0,−200) (200,0,0) (−200,0,0)
//   1 exit: door in the dais's back wall (−50,20,150) (50,20,150)
//     (50,120,150) (−50,120,150); param bytes 1, 2, 3, 0x5A: area 1,
//     room 2, exit 3, number 10, door set 5
//   2 floor 1, the dais: x −200..200, z 0..150 at y 20
//     (−200,20,0) (200,20,0) (200,20,150) (−200,20,150)
//   3 floor 2, the alcove: x 200..300, z −200..0 at y 0
//     (200,0,−200) (300,0,−200) (300,0,0) (200,0,0)
//   4 exit: door in the alcove's side wall (300,0,−150) (300,0,−50)
//     (300,100,−50) (300,100,−150); area 0, room 1, exit 0, number 1,
//     door set 0
//   5 click zone 7 on the dais (−150,20,50) (−100,20,50) (−100,20,100)
//     (−150,20,100)
// Floors are faces 0, 2, 3; 22 vertices; 24 indices.
// Transition: floor 0 with floor 2 across x = 200 (vertices 1 and 2).
// Border edges (10): floor 0 edges 0, 2, 3; floor 1 edges 0 to 3; floor 2
//   edges 0 to 2. Step: floor 0 edge 2 (border edge 1) with floor 1 edge 0
//   (border edge 3).
// Door sets (6): set 0 A (300,50,−100) B (270,0,−100) C (230,0,−100)
//   D (295,0,−100); set 5 A (0,70,150) B (0,20,120) C (0,20,90)
//   D (0,20,145); sets 1 to 4 all points 0.
// Occluders: a pillar x 40..72, y 64..192 at depth 300 in front of a ledge
//   x 48..160, y 96..128 at depth 800. Tiles (1,3) and (2,3) hold layers
//   800 and 300; tiles (3,3) and (4,3) the layer 800; tiles (1,2), (1,4),
//   (1,5), (2,2), (2,4), (2,5) the layer 300; all others none. Layer 800
//   is clear on pillar and ledge, layer 300 on the pillar only. One extra
//   area at tile (10, 2), 2 × 1 tiles: the first with one layer at 500, all
//   bits set; the second without layers.
RoomSpec sampleRoomSpec();

}  // namespace kit

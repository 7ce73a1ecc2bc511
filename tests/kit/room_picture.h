#pragma once
// Room pictures rendered from solids, so that a synthetic room's picture,
// occlusion and floors agree: a small ray caster through the room camera.
// Every solid is an axis-aligned box; one of zero thickness is a floor or a
// wall. A pixel shows the nearest solid that the ray through its centre
// meets, lit by the side it meets (tops brightest) and darkened with the
// distance. Solids that stand in the room (pillars, ledges) can be marked as
// occluding: the pixels where they show become an occluder with their depth
// pixel by pixel.
//
// The camera as the room file describes it, fitted to a w × h picture:
// forward = (target − eye) normalised, r = (−forward.z, 0, forward.x)
// normalised, u = r × forward, then right and up are r and u turned by the
// roll; the focal length in pixels is w × focal length / film width and the
// centre (w / 2, h / 2). A world point p with d = p − eye and depth =
// forward · d lands at x = cx − (right · d) × f / depth, y = cy − (up · d) ×
// f / depth.

#include <cstdint>
#include <vector>

#include "tests/kit/byte_writer.h"
#include "tests/kit/point3.h"
#include "tests/kit/raw_writer.h"
#include "tests/kit/room_camera_writer.h"
#include "tests/kit/room_writer.h"

namespace kit {

struct RoomSolid {
  Point3 min;
  Point3 max;
  std::uint8_t material = 0;  // index into PictureScene::materials
  bool occludes = false;
};

struct PictureMaterial {
  Rgb colour;
  float tile = 0.0f;  // tops chequered in squares of this size (world units); 0 plain
};

struct PictureScene {
  CameraSection camera;
  std::vector<PictureMaterial> materials;  // at most 7
  std::vector<RoomSolid> solids;           // a later one wins where two meet at the same depth
};

struct RoomPicture {
  Bytes pixels;   // width × height palette indices
  // Ramps of 32 shades, darkest first: entries 0 to 3 black (0: no solid
  // met), the figure colours in entries 4 to 31 (figure_palette.h),
  // material m at 32 (m + 1) to 32 (m + 1) + 31.
  Bytes palette;
  std::vector<Occluder> occluders;  // one per occluding solid that shows, in solid order
};

RoomPicture renderRoomPicture(const PictureScene& scene, std::uint32_t width, std::uint32_t height);

// The camera of the section fitted to a width × height picture.
struct KitCamera {
  Point3 eye;
  Point3 right;
  Point3 up;
  Point3 forward;
  double focal = 0.0;
  double centreX = 0.0;
  double centreY = 0.0;

  KitCamera(const CameraSection& camera, std::uint32_t width, std::uint32_t height);
  // The picture position and depth of a world point; false at or behind
  // the eye.
  bool project(const Point3& p, double& x, double& y, double& depth) const;
};

}  // namespace kit

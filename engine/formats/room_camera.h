#pragma once
// The camera section of a PAK room (112 bytes, 28 little-endian words) and
// the camera fitted to the room picture, through which every world point is
// mapped to picture pixels.

#include <array>
#include <cstdint>

#include "engine/core/byte_view.h"
#include "engine/core/vec3.h"

namespace halvex {

inline constexpr std::uint32_t kRoomCameraBytes = 112;

// Words 0 to 10 as floats, then all 28 words as stored; words 11 to 27 are
// not interpreted.
struct RoomCamera {
  float focalLength = 0.0f;  // millimetres
  Vec3 eye;
  Vec3 target;
  float roll = 0.0f;  // degrees
  float word8 = 0.0f;
  float word9 = 0.0f;
  float filmWidth = 0.0f;  // millimetres
  std::array<std::uint32_t, 28> words{};
};

// Reads the section. Errors begin "Kamera: ".
RoomCamera parseRoomCamera(ByteView section);

// Points nearer to the room camera than this do not project: the room
// view's near plane, which what lies under the pointer and the viewers'
// overlays keep as well.
inline constexpr float kRoomCameraNear = 10.0f;

// A camera for a picture of a given size. Picture x grows to the right and
// y downwards; a point along the right vector lands left of the centre.
struct ImageCamera {
  Vec3 eye;
  Vec3 right;
  Vec3 up;
  Vec3 forward;
  float focal = 0.0f;  // focal length in pixels
  float centreX = 0.0f;
  float centreY = 0.0f;

  // Writes the depth along forward always; true with the picture position
  // when the depth lies beyond near (x and y are left alone otherwise).
  bool project(Vec3 point, float& outX, float& outY, float& outDepth, float near) const {
    const Vec3 d = point - eye;
    const float depth = forward.x * d.x + forward.y * d.y + forward.z * d.z;
    outDepth = depth;
    if (!(depth > near)) return false;  // also refuses a NaN depth
    const float across = right.x * d.x + right.y * d.y + right.z * d.z;
    const float upward = up.x * d.x + up.y * d.y + up.z * d.z;
    outX = centreX - across * focal / depth;
    outY = centreY - upward * focal / depth;
    return true;
  }
};

// The camera of the record fitted to a width × height picture.
ImageCamera makeImageCamera(const RoomCamera& camera, int width, int height);

}  // namespace halvex

/*
 * Reads the 112-byte camera section into a RoomCamera and builds from it an ImageCamera for a
 * picture of a given size. parseRoomCamera keeps all 28 words as stored and also reads the first
 * eleven as floats. It refuses a focal length or film width that is not positive. makeImageCamera
 * derives a forward, right and up frame from eye and target, turns right and up by the roll, and
 * scales the focal length from the record's units to pixels.
 */
#include "engine/formats/room_camera.h"

#include <cmath>

#include "engine/core/angles.h"
#include "engine/formats/format_error.h"

namespace halvex {
namespace {

// v divided by its length when that is greater than 0; the square root is
// taken in double precision, as is the division.
Vec3 normalised(Vec3 v) {
  const double length = std::sqrt(static_cast<double>(v.x * v.x + v.y * v.y + v.z * v.z));
  // The negated test also catches a NaN length, so a zero or NaN vector comes back unchanged
  // instead of being divided.
  if (!(length > 0.0)) return v;
  return Vec3{static_cast<float>(v.x / length), static_cast<float>(v.y / length), static_cast<float>(v.z / length)};
}

}  // namespace

RoomCamera parseRoomCamera(ByteView section) {
  if (section.size != kRoomCameraBytes) failFormat("Kamera: Abschnitt nicht 112 Byte");
  RoomCamera camera;
  // The raw words and the float fields read the same bytes; words 0 to 10 appear in both.
  for (std::uint32_t i = 0; i < camera.words.size(); ++i) camera.words[i] = section.readU32(4 * i);
  camera.focalLength = section.readFloat(0);
  camera.eye = Vec3{section.readFloat(4), section.readFloat(8), section.readFloat(12)};
  camera.target = Vec3{section.readFloat(16), section.readFloat(20), section.readFloat(24)};
  camera.roll = section.readFloat(28);
  camera.word8 = section.readFloat(32);
  camera.word9 = section.readFloat(36);
  camera.filmWidth = section.readFloat(40);
  // The negated comparisons also reject NaN, and a zero film width would otherwise divide by zero
  // in makeImageCamera.
  if (!(camera.focalLength > 0.0f) || !(camera.filmWidth > 0.0f)) {
    failFormat("Kamera: Brennweite oder Filmbreite nicht positiv");
  }
  return camera;
}

ImageCamera makeImageCamera(const RoomCamera& camera, int width, int height) {
  const Vec3 f = normalised(camera.target - camera.eye);
  // A horizontal vector perpendicular to forward in the x–z plane; looking straight along y makes
  // it zero, which normalised leaves zero.
  const Vec3 r = normalised(Vec3{-f.z, 0.0f, f.x});
  const Vec3 u{f.z * r.y - f.y * r.z, f.x * r.z - f.z * r.x, f.y * r.x - f.x * r.y};
  const float angle = radiansOf(camera.roll);
  const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
  const float s = static_cast<float>(std::sin(static_cast<double>(angle)));

  ImageCamera image;
  image.eye = camera.eye;
  image.right = r * c + u * s;
  image.up = u * c - r * s;
  image.forward = f;
  // Picture width times focal length over film width, for example 640 × 35 / 36 gives about 622
  // pixels.
  image.focal = static_cast<float>(width) * camera.focalLength / camera.filmWidth;
  image.centreX = static_cast<float>(width) * 0.5f;
  image.centreY = static_cast<float>(height) * 0.5f;
  return image;
}

}  // namespace halvex

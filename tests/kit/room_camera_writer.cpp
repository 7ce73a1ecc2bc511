/*
 * Serializes the camera section as eleven floats in file order followed by the seventeen raw later
 * words.
 */
#include "tests/kit/room_camera_writer.h"

namespace kit {

Bytes cameraSectionBytes(const CameraSection& c) {
  ByteWriter out;
  out.f32(c.focalLength).f32(c.eye.x).f32(c.eye.y).f32(c.eye.z);
  out.f32(c.target.x).f32(c.target.y).f32(c.target.z);
  out.f32(c.roll).f32(c.word8).f32(c.word9).f32(c.filmWidth);
  for (const std::uint32_t word : c.laterWords) out.u32(word);
  return out.data();
}

}  // namespace kit

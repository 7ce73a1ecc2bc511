/*
 * Serialises ANM animations. writeAnm counts the tracks into the head and turns each track into
 * bytes in translation, rotation, scale order, recording where each one starts. anmFile then joins
 * the head, the offset table and the track bytes. The lower-level functions are exposed so that
 * tests can write heads, offsets or tracks that disagree with each other.
 */
#include "tests/kit/anm_writer.h"

#include <cmath>

namespace kit {

AnmRotationKey anmTurnKey(std::uint32_t time, double degrees) {
  // This is half the angle in radians, as a quaternion needs: 90 degrees gives half = pi/4 and q =
  // (0, 0.7071, 0, 0.7071).
  const double half = degrees * 3.14159265358979323846 / 360.0;
  AnmRotationKey key;
  key.time = time;
  key.q = {0.0f, static_cast<float>(std::sin(half)), 0.0f, static_cast<float>(std::cos(half))};
  return key;
}

Bytes anmHead(const AnmHead& head) {
  ByteWriter out;
  out.u32(head.header0).u32(head.lastFrame).u32(head.loop).u32(head.header3);
  out.u32(head.translationCount).u32(head.rotationCount).u32(head.scaleCount);
  for (const std::uint32_t word : head.reserved) out.u32(word);
  return out.data();
}

Bytes anmTrack(std::uint8_t kind, const AnmVectorTrack& track) {
  ByteWriter out;
  // The key count is stored in one byte, hence the limit of 255 keys per track.
  out.u8(kind).u8(track.node).u8(static_cast<std::uint8_t>(track.keys.size())).u8(track.extra);
  for (const AnmVectorKey& key : track.keys) out.u32(key.time).f32(key.x).f32(key.y).f32(key.z);
  return out.data();
}

Bytes anmTrack(const AnmRotationTrack& track) {
  ByteWriter out;
  out.u8(kAnmKindRotation).u8(track.node).u8(static_cast<std::uint8_t>(track.keys.size())).u8(track.extra);
  for (const AnmRotationKey& key : track.keys) {
    out.u32(key.time).f32(key.a).f32(key.b).f32(key.c).u32(key.word);
    for (const float component : key.q) out.f32(component);
  }
  return out.data();
}

Bytes anmFile(const AnmHead& head, const std::vector<std::uint32_t>& offsets, const Bytes& tracks) {
  ByteWriter out;
  out.bytes(anmHead(head));
  for (const std::uint32_t offset : offsets) out.u32(offset);
  out.bytes(tracks);
  return out.data();
}

Bytes writeAnm(const AnmAnimation& animation) {
  AnmHead head;
  head.header0 = animation.header0;
  head.lastFrame = animation.lastFrame;
  head.loop = animation.loop;
  head.header3 = animation.header3;
  head.translationCount = static_cast<std::uint32_t>(animation.translation.size());
  head.rotationCount = static_cast<std::uint32_t>(animation.rotation.size());
  head.scaleCount = static_cast<std::uint32_t>(animation.scale.size());

  std::vector<std::uint32_t> offsets;
  ByteWriter tracks;
  const auto place = [&](const Bytes& track) {
    // Offsets count from the first track byte. A translation track with two keys is 4 + 2 * 16 =
    // 36 bytes, so the track after it gets offset 36.
    offsets.push_back(static_cast<std::uint32_t>(tracks.size()));
    tracks.bytes(track);
  };
  for (const AnmVectorTrack& track : animation.translation) place(anmTrack(kAnmKindTranslation, track));
  for (const AnmRotationTrack& track : animation.rotation) place(anmTrack(track));
  for (const AnmVectorTrack& track : animation.scale) place(anmTrack(kAnmKindScale, track));
  return anmFile(head, offsets, tracks.data());
}

}  // namespace kit

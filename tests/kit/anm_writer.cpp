#include "tests/kit/anm_writer.h"

namespace kit {

Bytes anmHead(const AnmHead& head) {
  LeBytes out;
  out.u32(head.header0).u32(head.lastFrame).u32(head.loop).u32(head.header3);
  out.u32(head.translationCount).u32(head.rotationCount).u32(head.scaleCount);
  for (const std::uint32_t word : head.reserved) out.u32(word);
  return out.bytes();
}

Bytes anmTrack(std::uint8_t kind, const AnmVectorTrack& track) {
  LeBytes out;
  out.u8(kind).u8(track.node).u8(static_cast<std::uint8_t>(track.keys.size())).u8(track.extra);
  for (const AnmVectorKey& key : track.keys) out.u32(key.time).f32(key.x).f32(key.y).f32(key.z);
  return out.bytes();
}

Bytes anmTrack(const AnmRotationTrack& track) {
  LeBytes out;
  out.u8(kAnmKindRotation).u8(track.node).u8(static_cast<std::uint8_t>(track.keys.size())).u8(track.extra);
  for (const AnmRotationKey& key : track.keys) {
    out.u32(key.time).f32(key.a).f32(key.b).f32(key.c).u32(key.word);
    for (const float component : key.q) out.f32(component);
  }
  return out.bytes();
}

Bytes anmFile(const AnmHead& head, const std::vector<std::uint32_t>& offsets, const Bytes& tracks) {
  LeBytes out;
  out.append(anmHead(head));
  for (const std::uint32_t offset : offsets) out.u32(offset);
  out.append(tracks);
  return out.bytes();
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
  LeBytes tracks;
  const auto place = [&](const Bytes& track) {
    offsets.push_back(static_cast<std::uint32_t>(tracks.size()));
    tracks.append(track);
  };
  for (const AnmVectorTrack& track : animation.translation) place(anmTrack(kAnmKindTranslation, track));
  for (const AnmRotationTrack& track : animation.rotation) place(anmTrack(track));
  for (const AnmVectorTrack& track : animation.scale) place(anmTrack(kAnmKindScale, track));
  return anmFile(head, offsets, tracks.bytes());
}

}  // namespace kit

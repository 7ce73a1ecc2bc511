#pragma once
// Writes ANM animation files from their byte layout.
//
// Layout: a head of 14 uint32 words (0 header0, 1 last frame, 2 loop,
// 3 header3, 4..6 the translation, rotation and scale track counts, 7..13
// reserved), then one uint32 offset per track (translation tracks first,
// then rotation, then scale), relative to the end of that table. A track is
// {uint8 kind, uint8 node, uint8 key count, uint8 extra} and its keys:
// 16 bytes {time, x, y, z} for translation and scale, 36 bytes {time, a, b,
// c, word, q0..q3} for rotation. Little-endian throughout.

#include <array>
#include <cstdint>
#include <vector>

#include "tests/kit/byte_writer.h"

namespace kit {

struct AnmVectorKey {
  std::uint32_t time = 0;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

struct AnmRotationKey {
  std::uint32_t time = 0;
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  std::uint32_t word = 0;
  std::array<float, 4> q{0.0f, 0.0f, 0.0f, 1.0f};  // scalar part last
};

struct AnmVectorTrack {
  std::uint8_t node = 0;
  std::uint8_t extra = 0;
  std::vector<AnmVectorKey> keys;  // at most 255
};

struct AnmRotationTrack {
  std::uint8_t node = 0;
  std::uint8_t extra = 0;
  std::vector<AnmRotationKey> keys;  // at most 255
};

struct AnmHead {
  std::uint32_t header0 = 0;
  std::uint32_t lastFrame = 0;
  std::uint32_t loop = 0;
  std::uint32_t header3 = 0;
  std::uint32_t translationCount = 0;
  std::uint32_t rotationCount = 0;
  std::uint32_t scaleCount = 0;
  std::array<std::uint32_t, 7> reserved{};  // words 7..13
};

struct AnmAnimation {
  std::uint32_t header0 = 0;
  std::uint32_t lastFrame = 0;
  std::uint32_t loop = 0;
  std::uint32_t header3 = 0;
  std::vector<AnmVectorTrack> translation;
  std::vector<AnmRotationTrack> rotation;
  std::vector<AnmVectorTrack> scale;
};

// A rotation key at time turning by degrees about the quaternion's second
// axis: q = (0, sin(degrees / 2), 0, cos(degrees / 2)).
AnmRotationKey anmTurnKey(std::uint32_t time, double degrees);

constexpr std::uint8_t kAnmKindTranslation = 0;
constexpr std::uint8_t kAnmKindRotation = 1;
constexpr std::uint8_t kAnmKindScale = 2;

Bytes anmHead(const AnmHead& head);  // the 56 head bytes
Bytes anmTrack(std::uint8_t kind, const AnmVectorTrack& track);
Bytes anmTrack(const AnmRotationTrack& track);  // kind 1
// The head, the offset table as given, then the track bytes.
Bytes anmFile(const AnmHead& head, const std::vector<std::uint32_t>& offsets, const Bytes& tracks);
// The tracks one after another in list order, right after the table.
Bytes writeAnm(const AnmAnimation& animation);

}  // namespace kit

#pragma once
// ANM animations (".anm", and ".an2" read the same way): key-framed node
// tracks for translation, rotation and scale. A 56-byte head of 14 uint32
// words, an offset table with one word per track, and the tracks, each a
// 4-byte header followed by its keys. All values are little-endian and
// unaligned.

#include <array>
#include <cstdint>
#include <vector>

namespace halvex {

// x, y, z and the scalar part last.
using Quaternion = std::array<float, 4>;

// A translation or scale key.
struct VectorKey {
  std::uint32_t time = 0;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

struct RotationKey {
  std::uint32_t time = 0;
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  std::uint32_t word = 0;
  Quaternion q{0.0f, 0.0f, 0.0f, 1.0f};  // unit quaternion as stored in the file
};

struct AnimTrack {
  std::uint8_t node = 0;
  std::vector<VectorKey> keys;
};

struct RotationTrack {
  std::uint8_t node = 0;
  std::vector<RotationKey> keys;
};

struct Animation {
  std::uint32_t header0 = 0;
  std::uint32_t lastFrame = 0;
  std::uint32_t loop = 0;
  std::uint32_t header3 = 0;
  std::vector<AnimTrack> translationTracks;
  std::vector<RotationTrack> rotationTracks;
  std::vector<AnimTrack> scaleTracks;
  bool unsupported = false;          // loop word above 1: no tracks were read
  std::uint32_t extraByteTracks = 0; // tracks whose header byte 3 is not 0
  std::uint32_t droppedKeys = 0;     // keys dropped as unusable
};

// The kinds of the three track lists, in file order.
enum AnmTrackKind : std::uint8_t { kAnmTranslation = 0, kAnmRotation = 1, kAnmScale = 2 };

struct AnmTrackHeader {
  std::uint8_t kind = 0;
  std::uint8_t node = 0;
  std::uint8_t keyCount = 0;
  std::uint8_t extra = 0;
  std::uint64_t keysStart = 0;  // offset of the first key
};

// Parses one ANM file or throws ("ANM: " runtime errors, byte-view range
// errors). Keys with unusable values are dropped and counted.
Animation parseAnm(const std::uint8_t* data, std::uint32_t size);

// Reads the 4-byte track header at position (any 64-bit offset) and checks
// that it lies in the file and has the expected kind.
AnmTrackHeader readAnmTrackHeader(const std::uint8_t* data, std::uint32_t size, std::uint64_t position,
                                  std::uint8_t expectedKind);

}  // namespace halvex

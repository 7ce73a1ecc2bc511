#pragma once
// The camera section of a PAK room: 28 little-endian words (112 bytes).
// Words 0 to 10 are floats: focal length (millimetres), eye x, y, z, target
// x, y, z, roll (degrees), two further floats, film width (millimetres).
// Words 11 to 27 are kept by the engine without meaning.

#include <array>
#include <cstdint>

#include "tests/kit/byte_writer.h"
#include "tests/kit/point3.h"

namespace kit {

// Word i (11 to 27) as 0xCA000000 + i, so a dropped or swapped word shows.
inline std::array<std::uint32_t, 17> cameraMarkerWords() {
  std::array<std::uint32_t, 17> words{};
  for (std::uint32_t i = 0; i < words.size(); ++i) words[i] = 0xCA000000u + 11 + i;
  return words;
}

struct CameraSection {
  float focalLength = 25.0f;
  Point3 eye{0.0f, 300.0f, -400.0f};
  Point3 target{0.0f, 0.0f, 0.0f};
  float roll = 0.0f;
  float word8 = 1.5f;
  float word9 = 2.5f;
  float filmWidth = 32.0f;
  std::array<std::uint32_t, 17> laterWords = cameraMarkerWords();  // words 11 to 27
};

Bytes cameraSectionBytes(const CameraSection& camera);

}  // namespace kit

#pragma once

#include <cstdint>

namespace halvex {

// A view of an 8-bit picture: width × height palette indices, row-major,
// top row first. RAW pictures and sprite images both hand one out.
struct IndexedImage {
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = nullptr;
};

}  // namespace halvex

#pragma once
// Small CHR models made of boxes, for tests that measure models: one node
// per part, each with a box mesh (8 corners, no faces) around the node's
// origin, bound to it by its group.

#include <array>
#include <vector>

#include "tests/kit/chr_writer.h"

namespace kit {

struct BoxPart {
  std::int32_t parent = -1;
  std::array<float, 3> rest{};  // relative to the parent
  std::array<float, 3> min{};   // the box, node-local
  std::array<float, 3> max{};
};

inline constexpr std::uint32_t kBoxMeshIdBase = 40;

// Part i is node i with mesh i (id kBoxMeshIdBase + i) in group i.
ChrModel boxModel(const std::vector<BoxPart>& parts);

// The 8 corners of a box as vertex floats.
std::vector<float> boxCorners(const std::array<float, 3>& min, const std::array<float, 3>& max);

}  // namespace kit

#pragma once
// A figure-like CHR model for drawing tests and benchmarks: seven nodes
// (pelvis, torso, head, two arms, two legs) in a tree, one mesh per node,
// each mesh the side of a cylinder made of triangle faces. About 1,000
// triangles and 200 units tall, standing on y = 0 with its feet, like the
// game's characters.
//
// Texture 64 × 64: columns 0 to 62 noise in 16 to 143, column 63 the colour
// ramp 160 + row. Material 0 has origin (0, 0), material 1 origin (63, 0).
// The head's faces are colour-ramp faces on material 1; every other face is
// a texture face on material 0 whose texel coordinates wrap the texture
// once around the cylinder.

#include "tests/kit/chr_writer.h"

namespace kit {

struct FigureOptions {
  int slices = 12;  // around each cylinder
  int stacks = 6;   // along it; triangles = 7 × 2 × slices × stacks
  std::uint64_t seed = 1;
};

ChrModel figureModel(const FigureOptions& options = {});

}  // namespace kit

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
//
// Dressed (FigureOptions::clothes), the texture holds clothes in figure
// colours (figure_palette.h), each column in the shade of its side of the
// cylinder (the side facing −z, column 46, brightest): rows 0 to 15 the shirt over a
// belt (rows 0 and 1), rows 16 to 31 the trousers over shoes (rows 16 and
// 17), rows 32 to 47 the sleeves over the hands (rows 32 to 36). Each
// cylinder wraps once around its band: torso the shirt, pelvis and legs the
// trousers, arms the sleeves. Column 63 holds the skin's four shades in
// rows 0 to 3 and the hair's in rows 4 to 7, and the head's ramp corners
// name those entries: skin, its top ring hair. Faces and corners are the
// same as undressed.

#include "tests/kit/chr_writer.h"
#include "tests/kit/figure_palette.h"

namespace kit {

struct FigureOptions {
  int slices = 12;  // around each cylinder
  int stacks = 6;   // along it; triangles = 7 × 2 × slices × stacks
  std::uint64_t seed = 1;
  bool clothes = false;
};

inline constexpr FigureColour kFigureShirt = kFigureBlue;
inline constexpr FigureColour kFigureTrousers = kFigureGrey;
inline constexpr FigureColour kFigureHair = kFigureBrown;

ChrModel figureModel(const FigureOptions& options = {});

}  // namespace kit

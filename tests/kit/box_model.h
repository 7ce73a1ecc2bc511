#pragma once
// Small CHR models made of boxes: one node per part, each with a mesh of
// coloured boxes (pieces) around the node's origin, bound to it by its
// group. A part without pieces is one box of its colour. Every box has its
// 8 corners and 12 triangle faces on the texture of figure colours, each
// side in a shade of its piece's colour: the top brightest, the front and
// back next, the left and right sides darker, the bottom darkest.
//
// Texture 64 × 32: colour c (figure_palette.h) in shade s fills the 8 × 8
// block at (8c, 8s); a face's texel coordinates stay inside its block.

#include <array>
#include <vector>

#include "tests/kit/chr_writer.h"
#include "tests/kit/figure_palette.h"

namespace kit {

struct BoxPiece {
  std::array<float, 3> min{};  // node-local
  std::array<float, 3> max{};
  FigureColour colour = kFigureGrey;
};

struct BoxPart {
  BoxPart(std::int32_t parentNode, const std::array<float, 3>& restPosition, const std::array<float, 3>& boxMin,
          const std::array<float, 3>& boxMax, FigureColour boxColour = kFigureGrey)
      : parent(parentNode), rest(restPosition), min(boxMin), max(boxMax), colour(boxColour) {}

  std::int32_t parent = -1;
  std::array<float, 3> rest{};  // relative to the parent
  std::array<float, 3> min{};   // the box, node-local
  std::array<float, 3> max{};
  FigureColour colour = kFigureGrey;  // of the box when there are no pieces
  std::vector<BoxPiece> pieces;       // inside min..max, reaching each of its sides
};

inline constexpr std::uint32_t kBoxMeshIdBase = 40;
inline constexpr int kBoxFacesPerPiece = 12;
inline constexpr std::int32_t kBoxTextureWidth = 64;
inline constexpr std::int32_t kBoxTextureHeight = 32;

// Part i is node i with mesh i (id kBoxMeshIdBase + i) in group i.
ChrModel boxModel(const std::vector<BoxPart>& parts);

// The 8 corners of a box as vertex floats.
std::vector<float> boxCorners(const std::array<float, 3>& min, const std::array<float, 3>& max);

// The shade of each side of a box: sides −x, +x, −y, +y, −z, +z.
inline constexpr int kBoxSideShades[6] = {1, 1, 0, 3, 2, 2};

// The texture described above.
ChrTexture boxTexture();

}  // namespace kit

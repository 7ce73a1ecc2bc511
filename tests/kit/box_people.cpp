/*
 * Builds the piece lists of a box person and a chest by mapping fixed per-axis fractions of a box
 * onto its min..max, and assembles a two-part person model for boxModel. Each piece is the sub-box
 * between fractions from and to, so the same proportions fit any body size. boxPerson sizes the
 * body box from its arguments and gives the head a fixed box on a second node placed at the body's
 * top.
 */
#include "tests/kit/box_people.h"

namespace kit {
namespace {

// The piece of min..max between the fractions from and to on each axis.
BoxPiece part(const Box3& min, const Box3& max, const Box3& from, const Box3& to, FigureColour colour) {
  BoxPiece piece;
  for (int a = 0; a < 3; ++a) {
    // Fraction 0 lands on min and 1 on max: for min 0, max 40, from 0.15 and to 0.47 the piece
    // spans 6 to 18.8.
    piece.min[a] = min[a] + (max[a] - min[a]) * from[a];
    piece.max[a] = min[a] + (max[a] - min[a]) * to[a];
  }
  piece.colour = colour;
  return piece;
}

}  // namespace

std::vector<BoxPiece> personBody(const Box3& min, const Box3& max, const Clothes& clothes) {
  const auto p = [&](Box3 from, Box3 to, FigureColour colour) { return part(min, max, from, to, colour); };
  // The sleeves reach x 0 and 1, the legs y 0, the torso y 1 and z 0 and 1, so together the pieces
  // touch every side of min..max.
  return {
      p({0.15f, 0.0f, 0.1f}, {0.47f, 0.45f, 0.9f}, clothes.trousers),
      p({0.53f, 0.0f, 0.1f}, {0.85f, 0.45f, 0.9f}, clothes.trousers),
      p({0.15f, 0.45f, 0.05f}, {0.85f, 0.52f, 0.95f}, kFigureBrown),
      p({0.15f, 0.52f, 0.0f}, {0.85f, 1.0f, 1.0f}, clothes.shirt),
      p({0.0f, 0.58f, 0.25f}, {0.15f, 0.97f, 0.75f}, clothes.shirt),
      p({0.85f, 0.58f, 0.25f}, {1.0f, 0.97f, 0.75f}, clothes.shirt),
      p({0.0f, 0.45f, 0.25f}, {0.15f, 0.58f, 0.75f}, kFigureSkin),
      p({0.85f, 0.45f, 0.25f}, {1.0f, 0.58f, 0.75f}, kFigureSkin),
  };
}

std::vector<BoxPiece> personHead(const Box3& min, const Box3& max, const Clothes& clothes) {
  return {part(min, max, {0, 0, 0}, {1, 0.7f, 1}, kFigureSkin), part(min, max, {0, 0.7f, 0}, {1, 1, 1}, clothes.hair)};
}

std::vector<BoxPiece> chestBoards(const Box3& min, const Box3& max) {
  // Five slices lie between consecutive cuts; even k (0, 2, 4) are brown boards and odd k (12–20
  // %, 80–88 %) are grey bands.
  const float cuts[] = {0.0f, 0.12f, 0.2f, 0.8f, 0.88f, 1.0f};
  std::vector<BoxPiece> pieces;
  for (int k = 0; k < 5; ++k) {
    pieces.push_back(part(min, max, {cuts[k], 0, 0}, {cuts[k + 1], 1, 1}, k % 2 == 0 ? kFigureBrown : kFigureGrey));
  }
  return pieces;
}

ChrModel boxPerson(float width, float height, float depth, const Clothes& clothes) {
  const float w = width / 2.0f;
  const float d = depth / 2.0f;
  // The root body is centred on x and z and stands on y = 0; width 30 gives x from −15 to 15.
  BoxPart body{-1, {0, 0, 0}, {-w, 0, -d}, {w, height, d}};
  body.pieces = personBody(body.min, body.max, clothes);
  // The head box is local to node 1, whose rest position (0, height, 0) lifts it onto the body's
  // top.
  BoxPart head{0, {0, height, 0}, {-10, 0, -10}, {10, 24, 10}};
  head.pieces = personHead(head.min, head.max, clothes);
  // The order of the parts sets the node numbers: the body is node 0, the head node 1 with parent
  // 0.
  return boxModel({body, head});
}

}  // namespace kit

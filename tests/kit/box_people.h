#pragma once
// People and chests made of coloured boxes (box_model.h): a body of legs,
// belt, torso, sleeves and hands inside its box, a head of skin under its
// hair, a chest of wooden boards between two iron bands. Each piece set
// reaches every side of its box, so a model measures as its boxes do.

#include <array>
#include <vector>

#include "tests/kit/box_model.h"

namespace kit {

struct Clothes {
  FigureColour shirt = kFigureGrey;
  FigureColour trousers = kFigureBrown;
  FigureColour hair = kFigureBrown;
};

using Box3 = std::array<float, 3>;

// The body in min..max, its feet at min's y:
//   legs     x 15–47 % and 53–85 %, y 0–45 %, z 10–90 %   trousers
//   belt     x 15–85 %, y 45–52 %, z 5–95 %               brown
//   torso    x 15–85 %, y 52–100 %, z 0–100 %             shirt
//   sleeves  x 0–15 % and 85–100 %, y 58–97 %, z 25–75 %   shirt
//   hands    below the sleeves, y 45–58 %                 skin
std::vector<BoxPiece> personBody(const Box3& min, const Box3& max, const Clothes& clothes);
// The head in min..max: skin up to 70 % of its height, hair above.
std::vector<BoxPiece> personHead(const Box3& min, const Box3& max, const Clothes& clothes);
// A chest or lid in min..max: brown boards, with grey bands across x at
// 12–20 % and 80–88 %.
std::vector<BoxPiece> chestBoards(const Box3& min, const Box3& max);

// A person of a body width × height × depth standing on y = 0 around the
// root (node 0) and a head 20 × 24 × 20 on node 1 at the body's top.
ChrModel boxPerson(float width, float height, float depth, const Clothes& clothes);

}  // namespace kit

#include "tests/kit/demo_ring_symbols.h"

#include <cmath>
#include <numbers>

#include "tests/kit/demo_palette.h"
#include "tests/kit/symbol_art.h"

namespace kit {

namespace {
namespace ring_art {

using namespace symbol_art;

// An upright sword: a steel blade with a lit fuller, tip up, over a gold
// guard, a leather grip and a gold pommel.
Canvas sword() {
  Canvas c = blank();
  c.polygon({{12.0, 1.5}, {14.2, 4.5}, {14.2, 14.5}, {9.8, 14.5}, {9.8, 4.5}}, kMetal);
  c.rect(11.5, 4.0, 1.0, 10.5, kSteelLight);
  c.rect(5.0, 14.5, 14.0, 2.5, kGold);
  c.rect(10.5, 17.0, 3.0, 3.5, kClothBrown);
  c.ellipse(12.0, 20.8, 2.0, 1.6, kGold);
  outline(c, kNearBlack);
  return c;
}

// A bow bulging to the left, its string drawn back to the right, and an
// arrow on the string pointing left: iron head, red feathers.
Canvas bow() {
  Canvas c = blank();
  constexpr int kSteps = 12;
  PaintPoint last{14.0, 2.0};
  for (int i = 1; i <= kSteps; ++i) {
    const double t = std::numbers::pi * (static_cast<double>(i) / kSteps - 0.5);
    const PaintPoint next{14.0 - 9.0 * std::cos(t), 12.0 + 10.0 * std::sin(t)};
    c.polygon(band(last, next, 2.4), kClothBrown);
    c.ellipse(next.x, next.y, 1.2, 1.2, kClothBrown);
    last = next;
  }
  c.rect(4.0, 10.0, 3.0, 4.0, kClothRed);  // the grip
  c.polygon(band({14.0, 2.0}, {19.5, 12.0}, 1.0), kEyeWhite);
  c.polygon(band({19.5, 12.0}, {14.0, 22.0}, 1.0), kEyeWhite);
  c.rect(5.0, 11.3, 16.0, 1.4, kHairBlond);
  c.polygon({{1.5, 12.0}, {5.5, 9.5}, {5.5, 14.5}}, kMetal);
  c.polygon({{17.0, 12.0}, {21.5, 9.0}, {21.5, 11.3}}, kClothRed);
  c.polygon({{17.0, 12.0}, {21.5, 15.0}, {21.5, 12.7}}, kClothRed);
  outline(c, kNearBlack);
  return c;
}

// A five-pointed star of the points around (cx, cy).
std::vector<PaintPoint> star(double cx, double cy, double outer, double inner) {
  std::vector<PaintPoint> points;
  for (int k = 0; k < 10; ++k) {
    const double r = k % 2 == 0 ? outer : inner;
    const double a = -std::numbers::pi / 2.0 + k * std::numbers::pi / 5.0;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return points;
}

// A plus-shaped spark of three pixels a side.
void spark(Canvas& c, int x, int y, std::uint8_t colour) {
  c.rect(x - 1, y, 3, 1, colour);
  c.rect(x, y - 1, 1, 3, colour);
}

// A wand from the bottom left with a bright star at its tip and two sparks.
Canvas starWand() {
  Canvas c = blank();
  c.polygon(band({3.5, 20.5}, {13.0, 11.0}, 2.2), kClothBrown);
  c.polygon(star(15.0, 8.5, 7.0, 2.9), kSun);
  c.ellipse(15.0, 9.0, 1.6, 1.6, kEyeWhite);
  spark(c, 5, 6, kCyanLight);
  spark(c, 20, 18, kLilacLight);
  outline(c, kNearBlack);
  return c;
}

// A pointed shield: an iron rim round a blue field with a gold cross.
Canvas pointedShield() {
  Canvas c = blank();
  c.polygon({{3.0, 2.5}, {21.0, 2.5}, {21.0, 11.0}, {19.5, 16.0}, {16.0, 20.0}, {12.0, 22.5}, {8.0, 20.0}, {4.5, 16.0},
             {3.0, 11.0}},
            kMetal);
  c.polygon({{5.0, 4.5}, {19.0, 4.5}, {19.0, 11.0}, {17.7, 15.2}, {14.8, 18.6}, {12.0, 20.4}, {9.2, 18.6}, {6.3, 15.2},
             {5.0, 11.0}},
            kClothBlue);
  c.rect(11.0, 4.5, 2.0, 15.5, kGold);
  c.rect(5.0, 9.0, 14.0, 2.0, kGold);
  outline(c, kNearBlack);
  return c;
}

// A gold ring lying open, a red stone set on its top.
Canvas stoneRing() {
  Canvas c = blank();
  c.ellipse(12.0, 16.0, 8.0, 6.0, kGold);
  c.ellipse(12.0, 17.5, 7.0, 4.0, kGoldShade);  // the inside of its far side in shade
  c.ellipse(12.0, 17.0, 5.0, 3.6, kClear);
  c.rect(8.5, 9.0, 7.0, 3.0, kGoldShade);  // the setting
  c.polygon({{12.0, 3.0}, {16.5, 7.5}, {12.0, 13.0}, {7.5, 7.5}}, kClothRed);
  c.polygon({{12.0, 4.5}, {14.0, 6.5}, {12.0, 8.0}, {10.0, 6.5}}, kRedLight);
  outline(c, kNearBlack);
  return c;
}

// A round loaf: a golden brown crust with a lit top, three cuts across it
// and the dark bake of its foot.
Canvas bread() {
  Canvas c = blank();
  c.ellipse(12.0, 15.0, 10.0, 5.5, kClothBrown);
  c.ellipse(12.0, 12.5, 9.5, 6.5, kGoldMid);
  c.ellipse(9.5, 10.0, 4.5, 2.2, kGoldLight);
  for (const double x : {7.0, 11.5, 16.0}) c.polygon(band({x, 8.5}, {x + 2.0, 15.0}, 1.3), kHairDark);
  outline(c, kNearBlack);
  return c;
}

// A sack of brown cloth with a lit side, its neck tied with a gold cord
// whose end hangs down, its mouth frayed above.
Canvas sack() {
  Canvas c = blank();
  c.ellipse(12.0, 15.5, 8.5, 7.0, kClothBrown);
  c.ellipse(9.0, 14.0, 3.0, 4.0, kGoldShade);
  c.polygon({{9.0, 10.0}, {15.0, 10.0}, {14.0, 6.5}, {10.0, 6.5}}, kClothBrown);
  c.polygon({{7.5, 6.5}, {9.5, 2.5}, {12.0, 5.0}, {14.5, 2.5}, {16.5, 6.5}}, kClothBrown);
  c.rect(8.5, 7.0, 7.0, 1.6, kGold);
  c.polygon(band({15.0, 7.8}, {17.5, 11.5}, 1.2), kGold);
  outline(c, kNearBlack);
  return c;
}

// An open book: two white pages with lines of writing over a red cover,
// the spine between them.
Canvas openBook() {
  Canvas c = blank();
  c.polygon({{1.5, 6.0}, {12.0, 8.0}, {22.5, 6.0}, {22.5, 19.0}, {12.0, 21.0}, {1.5, 19.0}}, kClothRed);
  c.polygon({{2.5, 4.5}, {11.5, 6.5}, {11.5, 19.0}, {2.5, 17.0}}, kEyeWhite);
  c.polygon({{12.5, 6.5}, {21.5, 4.5}, {21.5, 17.0}, {12.5, 19.0}}, kEyeWhite);
  for (const int y : {8, 10, 12, 14, 16}) {
    c.rect(4, y, y == 12 ? 4 : 6, 1, kGreyMid);
    c.rect(14, y, y == 14 ? 4 : 6, 1, kGreyMid);
  }
  c.rect(11.0, 6.5, 2.0, 13.0, kHairDark);
  outline(c, kNearBlack);
  return c;
}

// A key hanging from its bow down to its tip, two teeth on the side the
// sign gives (−1 left, 1 right).
void hangingKey(Canvas& c, PaintPoint bow, PaintPoint tip, int side, std::uint8_t colour) {
  c.polygon(band(bow, tip, 2.0), colour);
  const double length = std::hypot(tip.x - bow.x, tip.y - bow.y);
  const PaintPoint u{(tip.x - bow.x) / length, (tip.y - bow.y) / length};
  const PaintPoint n{side * u.y, -side * u.x};
  for (const double d : {length - 1.0, length - 4.0}) {
    const PaintPoint root{bow.x + u.x * d, bow.y + u.y * d};
    c.polygon(band(root, {root.x + n.x * 3.0, root.y + n.y * 3.0}, 1.5), colour);
  }
  c.ellipse(bow.x, bow.y, 2.7, 2.7, colour);
  c.ellipse(bow.x, bow.y, 1.0, 1.0, kClear);
}

// Two keys, one gold, one iron, on an iron ring.
Canvas keyRing() {
  Canvas c = blank();
  c.ellipse(12.0, 7.5, 5.0, 5.5, kMetal);
  c.ellipse(12.0, 7.5, 2.8, 3.3, kClear);
  hangingKey(c, {7.0, 14.0}, {6.0, 22.5}, -1, kGold);
  hangingKey(c, {17.0, 14.0}, {18.0, 22.5}, 1, kMetal);
  outline(c, kNearBlack);
  return c;
}

}  // namespace ring_art
}  // namespace

std::vector<SheetCanvas> demoRingPictures() {
  using namespace ring_art;
  return {{"p_main", 17, sword()},     {"p_main", 2, bow()},       {"p_main", 3, starWand()},
          {"p_main", 5, pointedShield()}, {"p_main", 7, stoneRing()}, {"p_pack", 1, bread()},
          {"p_main", 4, sack()},       {"p_main", 0, openBook()},  {"p_pack", 5, keyRing()}};
}

}  // namespace kit

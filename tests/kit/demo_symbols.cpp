#include "tests/kit/demo_symbols.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/kit/demo_palette.h"
#include "tests/kit/demo_ring_symbols.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_orbs.h"
#include "tests/kit/kit_painter.h"
#include "tests/kit/kit_symbols.h"
#include "tests/kit/symbol_art.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {
namespace item_art {

using namespace symbol_art;

// The sheets' ranges of icon codes / 2: icon code c is image c / 2 − first
// of the sheet whose range holds c / 2.
struct IconRange {
  const char* sheet;
  int first;
  int count;
};
constexpr IconRange kIconRanges[] = {{"p_main", 0, 56}, {"p_pack", 80, 48}, {"c_items", 180, 13}, {"p_misc", 200, 17}};

const IconRange& rangeOf(std::int32_t icon) {
  for (const IconRange& range : kIconRanges) {
    if (icon / 2 >= range.first && icon / 2 < range.first + range.count) return range;
  }
  throw std::invalid_argument("no symbol sheet holds icon " + std::to_string(icon));
}

int imageOf(std::int32_t icon) { return icon / 2 - rangeOf(icon).first; }

// c_items images 0, the status screen's arrows, and 2, the money of the
// status screen and the trade panel, as icon codes.
constexpr std::int32_t kArrowsTile = 2 * (180 + 0);
constexpr std::int32_t kMoneyTile = 2 * (180 + 2);

constexpr int kCounterWidth = 32;
constexpr int kCounterHeight = 20;

// A long straight blade from the top left to a bright guard, a dark grip
// and a pommel at the bottom right, all iron.
Canvas sabre() {
  Canvas c = blank();
  c.polygon({{2.0, 3.6}, {3.6, 2.0}, {16.6, 14.4}, {14.4, 16.6}}, kMetal);
  for (int i = 4; i <= 14; ++i) c.set(i, i, kSteelLight);  // the fuller's light
  c.polygon(band({12.6, 19.4}, {19.4, 12.6}, 2.4), kSteelLight);
  c.polygon(band({17.0, 17.0}, {20.6, 20.6}, 2.2), kStoneDark);
  c.ellipse(21.0, 21.0, 1.6, 1.6, kSteelLight);
  outline(c, kIronDark);
  return c;
}

// A cube-shaped jar: its front, its lit lid on top and its shaded side.
Canvas salve() {
  Canvas c = blank();
  c.rect(4, 9, 13, 12, kGreenMid);
  c.rect(4, 9, 13, 2, kGreenDark);  // the lid's band
  c.polygon({{4, 9}, {8, 5}, {21, 5}, {17, 9}}, kGreenLight);
  c.polygon({{17, 9}, {21, 5}, {21, 17}, {17, 21}}, kGreenDark);
  c.rect(6, 13, 2, 5, kGreenLight);  // a gleam on the front
  outline(c, kNearBlack);
  return c;
}

// A tall bottle: a red body with a gleam, a narrow neck and a cork.
Canvas healingPotion() {
  Canvas c = blank();
  c.rect(7, 11, 10, 11, kClothRed);
  c.ellipse(12, 11, 5, 3, kClothRed);
  c.rect(10, 4, 4, 7, kMouth);
  c.rect(9.5, 1.5, 5, 3, kClothBrown);
  c.rect(8, 12, 2, 7, kRedLight);
  outline(c, kRedDark);
  return c;
}

// A square of leather with a dark rim, stitches and an iron boss.
Canvas leatherShield() {
  Canvas c = blank();
  c.rect(3, 3, 18, 18, kHairDark);
  c.rect(4, 4, 16, 16, kClothBrown);
  for (int i = 6; i <= 17; i += 2) {
    c.set(i, 6, kHairDark);
    c.set(i, 17, kHairDark);
    c.set(6, i, kHairDark);
    c.set(17, i, kHairDark);
  }
  c.ellipse(12, 12, 2.6, 2.6, kMetal);
  outline(c, kNearBlack);
  return c;
}

// A key lying flat: a bow (round or square) with its hole, the shaft
// through the middle and two teeth, outlined in the dark shade.
Canvas key(bool roundBow, std::uint8_t body, std::uint8_t light, std::uint8_t dark) {
  Canvas c = blank();
  if (roundBow) {
    c.ellipse(6, 12.5, 4.6, 4.6, body);
    c.ellipse(6, 12.5, 1.8, 1.8, kClear);
  } else {
    c.rect(2, 8, 8, 9, body);
    c.rect(4.5, 10.5, 3, 4, kClear);
  }
  c.rect(10, 11, 11, 3, body);
  c.rect(10, 11, 11, 1, light);
  c.rect(15, 14, 2, 4, body);
  c.rect(19, 14, 2, roundBow ? 3 : 5, body);
  outline(c, dark);
  return c;
}

// Coins stacked up, each a dark edge under a gold face, the top one lit.
Canvas goldCoins() {
  Canvas c = blank();
  for (const double y : {18.0, 15.5, 13.0, 10.5}) {
    c.ellipse(12, y + 1.5, 8, 3, kGoldShade);
    c.ellipse(12, y, 8, 3, kGold);
  }
  c.ellipse(10.5, 10, 3.5, 1.4, kSun);
  outline(c, kGoldDark);
  return c;
}

// A knife from its tip to the end of its grip: a pointed blade over three
// quarters of it, a dark guard across, a grip.
void knife(Canvas& c, PaintPoint tip, PaintPoint end) {
  const double length = std::hypot(end.x - tip.x, end.y - tip.y);
  const PaintPoint u{(end.x - tip.x) / length, (end.y - tip.y) / length};
  const PaintPoint n{-u.y * 1.3, u.x * 1.3};
  const auto along = [&](double d) { return PaintPoint{tip.x + u.x * d, tip.y + u.y * d}; };
  const PaintPoint point = along(3.0);
  const PaintPoint guard = along(length * 0.75);
  c.polygon({tip, {point.x + n.x, point.y + n.y}, {guard.x + n.x, guard.y + n.y}, {guard.x - n.x, guard.y - n.y},
             {point.x - n.x, point.y - n.y}},
            kMetal);
  c.polygon(band(guard, end, 2.4), kStone);
  c.polygon(band({guard.x - 2.4 * n.x, guard.y - 2.4 * n.y}, {guard.x + 2.4 * n.x, guard.y + 2.4 * n.y}, 1.6),
            kStoneDark);
}

// Two thin knives crossed halfway along their blades, tips up.
Canvas knives() {
  Canvas c = blank();
  knife(c, {3.0, 2.0}, {20.0, 22.5});
  knife(c, {21.0, 2.0}, {4.0, 22.5});
  outline(c, kIronDark);
  return c;
}

// A counter's plate: an oval face inside a rim and a shaded inner ring, the
// ground of the count the status screen writes over its middle.
Canvas counterPlate(std::uint8_t rim, std::uint8_t ring, std::uint8_t face) {
  Canvas c(kCounterWidth, kCounterHeight, kClear);
  const double cx = kCounterWidth / 2.0;
  const double cy = kCounterHeight / 2.0;
  c.ellipse(cx, cy, cx, cy, rim);
  c.ellipse(cx, cy, cx - 1, cy - 1, ring);
  c.ellipse(cx, cy, cx - 2, cy - 2, face);
  return c;
}

// The arrows' counter: a wooden plate with an arrow lying along its foot,
// clear of the count, its iron head and its feathers beyond the rim.
Canvas arrowsTile() {
  Canvas c = counterPlate(kClothBrown, kHairDark, kHairDark);
  c.rect(4, 16, 23, 2, kClothBrown);
  c.polygon({{26, 13.5}, {32, 17}, {26, 20.5}}, kMetal);
  c.polygon({{0, 13.5}, {6, 16}, {6, 18}, {0, 20.5}}, kEyeWhite);
  c.rect(2, 16, 4, 2, kClothRed);
  return c;
}

// The money tile: a big coin, its dark bronze face in a gold rim.
Canvas moneyTile() { return counterPlate(kGold, kGoldShade, kGoldDark); }

// An orb: a glowing ball, its rim darker than its body, a bright core low
// on the right and a gleam at the top left.
Canvas orb(std::uint8_t rim, std::uint8_t body, std::uint8_t core) {
  Canvas c = blank();
  c.ellipse(12.0, 12.0, 9.5, 9.5, rim);
  c.ellipse(12.7, 12.7, 7.6, 7.6, body);
  c.ellipse(13.4, 13.4, 4.4, 4.4, core);
  c.ellipse(8.8, 8.6, 2.4, 1.8, kEyeWhite);
  outline(c, kNearBlack);
  return c;
}

// The demo's pictures by icon code.
std::vector<std::pair<std::int32_t, Canvas>> demoPictures() {
  return {{kKitFireOrbIcon, orb(kRedMid, kRedLight, kSun)},
          {kKitIceOrbIcon, orb(kBlueDark, kBlueMid, kBlueLight)},
          {kKitHealingPotionIcon, healingPotion()},
          {kKitBeltPotionIcon, salve()},
          {kKitSwordIcon, sabre()},
          {kKitChestShieldIcon, leatherShield()},
          {kKitHallKeyIcon, key(true, kGold, kGoldLight, kGoldDark)},
          {kArrowsTile, arrowsTile()},
          {kMoneyTile, moneyTile()},
          {kKitStoreKeyIcon, key(false, kMetal, kSteelLight, kIronDark)},
          {kKitGoldIcon, goldCoins()},
          {kKitKnivesIcon, knives()}};
}

}  // namespace item_art
}  // namespace

KitSpriteSet demoSymbolSheet(const std::string& name) {
  std::vector<SheetCanvas> pictures = demoRingPictures();
  for (auto& [icon, canvas] : item_art::demoPictures()) {
    pictures.push_back({item_art::rangeOf(icon).sheet, item_art::imageOf(icon), std::move(canvas)});
  }
  KitSpriteSet set = kitSymbolSheet(name);
  for (const SheetCanvas& shown : pictures) {
    if (name != shown.sheet) continue;
    const auto at = static_cast<std::size_t>(shown.image);
    if (set.images.size() <= at) set.images.resize(at + 1, SprPicture{1, 1, 0, 0, {-1}});
    set.images[at] = symbol_art::picture(shown.canvas);
  }
  return set;
}

int demoIconPixel(std::int32_t icon, int dx, int dy) {
  const SprPicture image = demoSymbolSheet(item_art::rangeOf(icon).sheet)
                               .images.at(static_cast<std::size_t>(item_art::imageOf(icon)));
  return image.at(dx - image.offsetX, dy - image.offsetY);
}

void addDemoSymbols(MinimalGameFolder& game) {
  for (const char* name : {"p_main", "p_pack", "c_items", "p_misc"}) {
    const KitSpriteSet set = demoSymbolSheet(name);
    writeFileAt(game.folder + "/halvex/sprites/" + set.name + ".spr", set.bytes());
  }
}

}  // namespace kit

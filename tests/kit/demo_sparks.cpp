/*
 * Replaces the images of the kit's twinkle effect sheet with gold star sprites, keeping the
 * sheet's name and image count, and writes its bytes to halvex/sprites/ under the sheet's name.
 */
#include "tests/kit/demo_sparks.h"

#include "tests/kit/kit_scene_effects.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

// Pixel values are palette entries, with −1 marking a transparent pixel.
constexpr int kNone = -1;
constexpr int kWhite = 15;
constexpr int kGoldDark = 38;
constexpr int kGoldMid = 43;
constexpr int kGoldLight = 48;
constexpr int kSteps = 8;

SprPicture star(int side, const std::vector<int>& pixels) {
  SprPicture p;
  p.width = side;
  p.height = side;
  // The negative half-side offset centres the star on its point: a side of 5 gives an offset of
  // (−2, −2).
  p.offsetX = -side / 2;
  p.offsetY = -side / 2;
  p.pixels = pixels;
  return p;
}

SprPicture sparkleStep(int step) {
  // Steps mirror around the middle, so steps 0 to 7 map to stages 0, 1, 2, 3, 3, 2, 1, 0.
  const int s = step < kSteps / 2 ? step : kSteps - 1 - step;  // 0 to 3 and back
  if (s == 0) {
    return star(3, {kNone, kGoldDark, kNone,  //
                    kGoldDark, kGoldMid, kGoldDark,  //
                    kNone, kGoldDark, kNone});
  }
  if (s == 1) {
    return star(3, {kNone, kGoldLight, kNone,  //
                    kGoldLight, kWhite, kGoldLight,  //
                    kNone, kGoldLight, kNone});
  }
  const int between = s == 2 ? kGoldDark : kGoldMid;
  return star(5, {kNone, kNone, kGoldDark, kNone, kNone,  //
                  kNone, between, kGoldLight, between, kNone,  //
                  kGoldDark, kGoldLight, kWhite, kGoldLight, kGoldDark,  //
                  kNone, between, kGoldLight, between, kNone,  //
                  kNone, kNone, kGoldDark, kNone, kNone});
}

}  // namespace

KitSpriteSet demoTwinkleSheet() {
  KitSpriteSet sheet = kitSceneEffectSheet("twinkle", kTwinkleImages, 0);
  sheet.kind = 0;  // run-length rows, which leave the star's corners out
  // The images repeat the eight-step cycle, so image 9 shows step 1.
  for (int k = 0; k < kTwinkleImages; ++k) sheet.images[static_cast<std::size_t>(k)] = sparkleStep(k % kSteps);
  return sheet;
}

void addDemoSparks(MinimalGameFolder& game) {
  const KitSpriteSet sheet = demoTwinkleSheet();
  writeFileAt(game.folder + "/halvex/sprites/" + sheet.name + ".spr", sheet.bytes());
}

}  // namespace kit

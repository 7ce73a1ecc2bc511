/*
 * Checks that makeShadowBlob cuts 64 × 64 cell n out of the 256 × 128 shadow sheet, which has four
 * cells to a row and two rows. The blob maps sheet indices 40 to 47 to intensities 1 to 8 and
 * every other index to 0. The tests also pin the error messages and the order in which the checks
 * run.
 */
#include "engine/render/shadow_blob.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/render/sprite_set.h"
#include "tests/kit/kit_sprites.h"
#include "tests/kit/messages.h"

namespace halvex {
namespace {

TEST(ShadowBlob, CutsItsCellAndMapsTheShades) {
  const kit::KitSpriteSet kitSet = kit::kitShadowSet();
  const SpriteSet set("sprites/shadow.spr", kitSet.bytes());
  const kit::SprPicture& sheet = kitSet.images[0];
  // These cells cover both rows and both ends of a row. Cell 5 lands at left 64, top 64.
  for (const int n : {0, 3, 5, 7}) {
    const ShadowBlob blob = makeShadowBlob(set.image(0).indexed(), n);
    ASSERT_EQ(blob.size, 64);
    ASSERT_EQ(blob.mask.size(), 64u * 64u);
    const int left = (n % 4) * 64;
    const int top = (n / 4) * 64;
    int shaded = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const int p = sheet.at(left + x, top + y);
        // Index 40 becomes intensity 1 and index 47 becomes intensity 8.
        const int expected = p >= 40 && p <= 47 ? p - 39 : 0;
        ASSERT_EQ(blob.mask[y * 64 + x], expected) << n << " " << x << "," << y;
        shaded += expected > 0 ? 1 : 0;
      }
    }
    // If a cell held almost no shade pixels, the all-zero comparison above would pass trivially.
    EXPECT_GT(shaded, 400) << n;
  }
  // Cell 5 lies at (64, 64): its middle is 47 (intensity 8), its corner 48
  // and its neighbour 39 give 0.
  const ShadowBlob five = makeShadowBlob(set.image(0).indexed(), 5);
  EXPECT_EQ(sheet.at(64 + 32, 64 + 32), 47);
  EXPECT_EQ(five.mask[32 * 64 + 32], 8);
  EXPECT_EQ(sheet.at(64, 64), 48);
  EXPECT_EQ(five.mask[0], 0);
  EXPECT_EQ(sheet.at(65, 64), 39);
  EXPECT_EQ(five.mask[1], 0);
}

TEST(ShadowBlob, Errors) {
  std::vector<std::uint8_t> pixels(256 * 128, 44);
  // The 128 × 256 case has the right area with its sides swapped, so each side must be checked on
  // its own.
  for (const auto& [w, h] : {std::pair{255, 128}, {256, 127}, {128, 256}}) {
    const IndexedImage image{w, h, pixels.data()};
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { makeShadowBlob(image, 0); }),
              "shadow.spr: Bild nicht 256 x 128");
  }
  for (const int n : {-1, 8}) {
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { makeShadowBlob(IndexedImage{256, 128, pixels.data()}, n); }),
              "shadow.spr: Fleck außerhalb 0 bis 7");
  }
  // The size is checked before the blob number.
  EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { makeShadowBlob(IndexedImage{1, 1, pixels.data()}, 9); }),
            "shadow.spr: Bild nicht 256 x 128");
  // Every sheet pixel is 44, so cell 7's first pixel maps to 44 − 39 = 5.
  EXPECT_EQ(makeShadowBlob(IndexedImage{256, 128, pixels.data()}, 7).mask[0], 5);
}

}  // namespace
}  // namespace halvex

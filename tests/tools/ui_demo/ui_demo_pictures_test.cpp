// What the UI demo draws besides the screens: a room's picture centred on
// the screen and the sample page of a font, at chosen pixels.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/core/text_encoding.h"
#include "engine/render/asset_cache.h"
#include "engine/tools/ui_demo/ui_demo_pictures.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_sprites.h"
#include "tests/tools/ui_demo/ui_demo_fixture.h"
#include "tests/ui/text_pixels.h"

namespace halvex {
namespace {

// Background colour of the font page, checked in empty cell corners and at the bottom-right pixel.
constexpr std::uint32_t kPage = 0x202838;
// Colour of the cell grid lines.
constexpr std::uint32_t kGrid = 0x303848;

// A picture of width × height whose pixel (x, y) has the index (x + 3y)
// mod 256, through a palette whose entry i is i * 0x010203.
RawImage testPicture(int width, int height) {
  RawImage picture;
  picture.width = width;
  picture.height = height;
  for (int i = 0; i < 256; ++i) {
    // The bytes wrap: entry 200's green, 400, is stored as 144.
    picture.palette.rgb[3 * i] = static_cast<std::uint8_t>(i);
    picture.palette.rgb[3 * i + 1] = static_cast<std::uint8_t>(2 * i);
    picture.palette.rgb[3 * i + 2] = static_cast<std::uint8_t>(3 * i);
  }
  for (int y = 0; y < height; ++y) {
    // Pixel (2, 1) gets index 5, whose palette entry is (5, 10, 15).
    for (int x = 0; x < width; ++x) picture.pixels.push_back(static_cast<std::uint8_t>(x + 3 * y));
  }
  return picture;
}

TEST(UiDemoPictures, CentredPictureClearsAndCentres) {
  struct Case {
    int width, height;
    int left, top;  // where the picture's corner lands
  };
  // left is (640 − width) / 2 and top is (480 − height) / 2, truncated: 5 wide gives 317, 3 high
  // gives 238, and 700 wide gives −30.
  const Case cases[] = {
      {4, 2, 318, 239},
      {5, 3, 317, 238},       // halves truncate
      {700, 500, -30, -10},   // larger: clipped on all sides
      {960, 480, -160, 0},
      {0, 0, 0, 0},           // none: black
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const RawImage picture = testPicture(c.width, c.height);
    Surface surface(640, 480);
    // The surface is filled with a colour other than black first, so pixels outside the picture
    // show whether drawing cleared them.
    surface.clear(0xABCDEF);
    drawCentredPicture(surface, picture);
    // The four corners and a few pixels around the centre.
    const int points[][2] = {{0, 0}, {639, 479}, {639, 0}, {0, 479}, {317, 238}, {318, 239}, {320, 240}, {322, 241}};
    for (const auto& p : points) {
      const int px = p[0] - c.left;
      const int py = p[1] - c.top;
      const bool inside = px >= 0 && py >= 0 && px < c.width && py < c.height;
      const std::uint32_t expected =
          inside ? picture.palette.colour(picture.pixels[static_cast<std::size_t>(py) * c.width + px]) : 0u;
      EXPECT_EQ(surface.pixel(p[0], p[1]), expected) << p[0] << "," << p[1];
    }
  }
}

TEST(UiDemoPictures, RoomPictureOnlyWhereTheRoomHasOne) {
  const DataRoot root(test::uiDemoGame());
  RawImage picture = testPicture(3, 2);
  // A room without a picture file answers false.
  EXPECT_FALSE(loadRoomPicture(root, "demo/nix", picture));
  EXPECT_EQ(picture.width, 3) << "a room without its file leaves the picture";
  EXPECT_EQ(picture.pixels.size(), 6u);
  // The kit room loads with the kit's size and exactly its pixels.
  ASSERT_TRUE(loadRoomPicture(root, kit::kDemoRoom, picture));
  EXPECT_EQ(picture.width, static_cast<int>(kit::kDemoRoomWidth));
  EXPECT_EQ(picture.height, static_cast<int>(kit::kDemoRoomHeight));
  EXPECT_EQ(picture.pixels, kit::demoRoomParts().picture.pixels);
}

class UiDemoFontPage : public testing::Test {
 protected:
  // Declared before cache_, which is built from it; members are initialised in declaration order.
  DataRoot root_{test::uiDemoGame()};
  AssetCache cache_{root_};
};

// Cell b: its grid lines, its code in hex, and the kit's image b with its
// bottom-right corner at (x + 38, y + 25); an image the set lacks or a
// blank one leaves the cell's corner empty.
TEST_F(UiDemoFontPage, CellsShowTheSetsImages) {
  struct Case {
    const char* font;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"sysfont2", {0, 1, 71, 72, 0x50, 255}},  // 72 images
      {"font", {0, 31, 'A', 'z', 0xC4, 0xFF}},  // blanks below 32
      {"medfont", {0, 10, 11, 76, 77}},         // images the digit mapping never shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    Surface surface(640, 480);
    drawFontPage(surface, cache_, c.font);
    const kit::KitSpriteSet set = kit::kitFontSet(c.font);
    const Font& labels = *cache_.font("smalfont");
    for (const int code : c.codes) {
      SCOPED_TRACE(code);
      // Sixteen cells to a row, each 40 by 26 pixels: code 0x50 = 80 is column 0, row 5, at (0,
      // 130).
      const int x = (code % 16) * 40;
      const int y = (code / 16) * 26;
      // One pixel on the cell's top grid line and one on its left.
      EXPECT_EQ(surface.pixel(x + 20, y), kGrid);
      EXPECT_EQ(surface.pixel(x, y + 20), kGrid);
      char label[3];
      // Two hex digits plus the terminator fill the three bytes.
      std::snprintf(label, sizeof label, "%02X", code);
      EXPECT_TRUE(test::textDrawnAt(surface, labels, *cache_.tintedPalette(4), x + 3, y + 3, label));
      // A code is drawn only if the set has an image for it that is bigger than 1×1.
      const bool shown = code < static_cast<int>(set.images.size()) &&
                         (set.images[code].width > 1 || set.images[code].height > 1);
      if (!shown) {
        // The corner where an image would go, x + 24 to x + 39 and y + 14 to y + 25, must stay
        // page colour.
        for (int py = y + 14; py < y + 26; ++py) {
          for (int px = x + 24; px < x + 40; ++px) ASSERT_EQ(surface.pixel(px, py), kPage) << px << "," << py;
        }
        continue;
      }
      const kit::SprPicture& image = set.images[code];
      // The image's last column is x + 37 and its last row y + 24.
      const int left = x + 38 - image.width;
      const int top = y + 25 - image.height;
      int opaque = 0;
      for (int py = 0; py < image.height; ++py) {
        for (int px = 0; px < image.width; ++px) {
          // Negative values are transparent and skipped; every other pixel must show the base
          // palette's colour.
          if (image.at(px, py) < 0) continue;
          ++opaque;
          ASSERT_EQ(surface.pixel(left + px, top + py),
                    cache_.basePalette().colour(static_cast<std::uint8_t>(image.at(px, py))))
              << px << "," << py;
        }
      }
      // At least one pixel is compared, so a shown image cannot pass without being checked.
      EXPECT_GT(opaque, 0);
    }
  }
}

TEST_F(UiDemoFontPage, SampleLinesAndName) {
  const struct {
    const char* font;
    const char* name;
  } cases[] = {{"font", "SPRITES/FONT.SPR  256 BILDER"}, {"sysfont2", "SPRITES/SYSFONT2.SPR  72 BILDER"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    Surface surface(640, 480);
    drawFontPage(surface, cache_, c.font);
    const Font& font = *cache_.font(c.font);
    // The page's colour reaches the bottom-right pixel.
    EXPECT_EQ(surface.pixel(639, 479), kPage);
    // The samples are converted to Latin-1, the single-byte codes the font's images are indexed
    // by.
    EXPECT_TRUE(test::textDrawnAt(surface, font, cache_.basePalette(), 6, 422,
                                  krv::utf8ToLatin1("Ärger über Öl? Grüße aus Pesmar: äöü ÄÖÜ ß 0123456789")));
    // The second line sits below the first by the font's line height plus 2, in tint 1.
    EXPECT_TRUE(test::textDrawnAt(surface, font, *cache_.tintedPalette(1), 6, 424 + font.lineHeight(),
                                  krv::utf8ToLatin1("Hallo...? Ist hier jemand? Würde ich schon.")));
    // The name line uses smalfont in tint 3 and gives the file and its image count.
    EXPECT_TRUE(test::textDrawnAt(surface, *cache_.font("smalfont"), *cache_.tintedPalette(3), 6, 468, c.name));
  }
}

}  // namespace
}  // namespace halvex

// The demo's item symbols as a player sees them in the status screen, the
// ring menu, the pick-up notice and the trade panel: every item the player
// finds or buys (those with a floor model) and every key shows a picture of
// its own, and the floor model's colour is the picture's.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/gamedata/item_def.h"
#include "engine/render/asset_cache.h"
#include "engine/render/sprite_set.h"
#include "engine/render/surface.h"
#include "tests/kit/demo_item_models.h"
#include "tests/kit/figure_palette.h"
#include "tests/ui/demo_look/demo_folder.h"
#include "tests/ui/text_pixels.h"

namespace halvex::test {
namespace {

constexpr int kSide = 48;  // wider than any symbol
constexpr std::int32_t kKeyKind = 13;

// The item's symbol drawn alone, centred on a surface of kUnsetPixel.
Surface drawnAlone(AssetCache& assets, const ItemDef& item) {
  Surface alone(kSide, kSide);
  alone.clear(kUnsetPixel);
  assets.spriteSet(item.iconSheet)->draw(alone, assets.basePalette(), item.iconIndex, kSide / 2, kSide / 2);
  return alone;
}

std::vector<std::uint32_t> pixelsOf(const Surface& s) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) pixels.push_back(s.pixel(x, y));
  }
  return pixels;
}

// The figure colour, in any of its shades, nearest to the mean of the
// drawn pixels: the colour the eye gives the symbol.
kit::FigureColour colourFamily(const Surface& alone) {
  double sum[3] = {0, 0, 0};
  int drawn = 0;
  for (const std::uint32_t p : pixelsOf(alone)) {
    if (p == kUnsetPixel) continue;
    sum[0] += (p >> 16) & 0xFF;
    sum[1] += (p >> 8) & 0xFF;
    sum[2] += p & 0xFF;
    ++drawn;
  }
  auto nearest = kit::kFigureSkin;
  double best = std::numeric_limits<double>::max();
  for (int c = 0; c < kit::kFigureColours; ++c) {
    for (int shade = 0; shade < kit::kFigureShades; ++shade) {
      const kit::Rgb rgb = kit::figureRgb(static_cast<kit::FigureColour>(c), shade);
      const double dr = sum[0] / drawn - rgb.red;
      const double dg = sum[1] / drawn - rgb.green;
      const double db = sum[2] / drawn - rgb.blue;
      if (dr * dr + dg * dg + db * db < best) {
        best = dr * dr + dg * dg + db * db;
        nearest = static_cast<kit::FigureColour>(c);
      }
    }
  }
  return nearest;
}

class DemoSymbols : public testing::Test {
 protected:
  static void SetUpTestSuite() { folder_ = new DemoFolder(); }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static const GameData& data() { return folder_->items(); }
  static AssetCache& assets() { return folder_->assets(); }
  static const ItemDef* item(const std::string& name) {
    for (const ItemDef& def : data().items) {
      if (def.name == name) return &def;
    }
    return nullptr;
  }

 private:
  static inline DemoFolder* folder_ = nullptr;
};

TEST_F(DemoSymbols, EachFoundItemShowsItsFloorModelsColour) {
  for (const kit::DemoItemBox& box : kit::demoItemBoxes()) {
    SCOPED_TRACE(box.name);
    const ItemDef* found = item(box.name);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->modelPath, std::string("chars/items/") + box.name + ".chr");
    ASSERT_TRUE(assets().spriteSet(found->iconSheet) != nullptr && found->iconIndex >= 0) << found->iconSheet;
    const Surface alone = drawnAlone(assets(), *found);
    // Drawn on its centre, where the HUD's tiles, discs and notice put it.
    EXPECT_NE(alone.pixel(kSide / 2, kSide / 2), kUnsetPixel);
    EXPECT_EQ(static_cast<int>(colourFamily(alone)), static_cast<int>(box.colour));
  }
}

TEST_F(DemoSymbols, NoTwoFoundItemsOrKeysLookAlike) {
  std::vector<const ItemDef*> shown;
  for (const kit::DemoItemBox& box : kit::demoItemBoxes()) shown.push_back(item(box.name));
  for (const ItemDef& def : data().items) {
    if (def.kindCode == kKeyKind && def.modelPath.empty()) shown.push_back(&def);
  }
  ASSERT_GE(shown.size(), kit::demoItemBoxes().size() + 1);  // the store's key too
  std::vector<std::vector<std::uint32_t>> pictures;
  for (const ItemDef* def : shown) {
    ASSERT_NE(def, nullptr);
    ASSERT_TRUE(assets().spriteSet(def->iconSheet) != nullptr && def->iconIndex >= 0) << def->name;
    pictures.push_back(pixelsOf(drawnAlone(assets(), *def)));
  }
  for (std::size_t a = 0; a < shown.size(); ++a) {
    for (std::size_t b = a + 1; b < shown.size(); ++b) {
      EXPECT_NE(pictures[a], pictures[b]) << shown[a]->name << " and " << shown[b]->name;
    }
  }
}

}  // namespace
}  // namespace halvex::test

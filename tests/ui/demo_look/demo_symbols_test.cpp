// The demo's item symbols as a player sees them in the status screen, the
// ring menu, the pick-up notice and the trade panel: every item the player
// finds or buys (those with a floor model) and every key shows a picture of
// its own, and the floor model's colour is the picture's. The open ring
// menu, its first ring and its backpack ring, shows a symbol of its own in
// each of its fixed sectors, none an item's but the orbs' and the
// potions'.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/gamedata/item_def.h"
#include "engine/render/asset_cache.h"
#include "engine/render/sprite_set.h"
#include "engine/render/surface.h"
#include "engine/ui/hud/hud_model.h"
#include "engine/ui/hud/orb_timelines.h"
#include "engine/ui/hud/ring_geometry.h"
#include "engine/ui/hud/ring_menu.h"
#include "tests/kit/demo_item_models.h"
#include "tests/kit/figure_palette.h"
#include "tests/kit/symbol_art.h"
#include "tests/ui/demo_look/demo_folder.h"
#include "tests/ui/text_pixels.h"

namespace halvex::test {
namespace {

constexpr int kSide = 48;  // wider than any symbol
constexpr std::int32_t kKeyKind = 13;
constexpr int kSymbolSide = kit::symbol_art::kSymbolSize;  // inside the ring's discs of 40
constexpr int kDiscReach = 17;    // a point of the disc beside the symbol
constexpr int kLeastDrawn = 96;   // a sixth of the square: more than a dot or a bar

// The image of the sheet drawn alone, centred on a surface of kUnsetPixel.
Surface drawnAlone(AssetCache& assets, const std::string& sheet, int image) {
  Surface alone(kSide, kSide);
  alone.clear(kUnsetPixel);
  assets.spriteSet(sheet)->draw(alone, assets.basePalette(), image, kSide / 2, kSide / 2);
  return alone;
}

Surface drawnAlone(AssetCache& assets, const ItemDef& item) { return drawnAlone(assets, item.iconSheet, item.iconIndex); }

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

// The fixed sectors of the open ring as the ring menu draws them: the
// eight categories of its first ring, then Inventar, Tränke and Schlüssel
// of its backpack ring; each with its caption, its symbol's sheet and
// image, and the square of the symbols' size at its centre on the frame.
struct ShownSector {
  std::string caption;
  std::string sheet;
  int image = -1;
  std::vector<std::uint32_t> square;
  int drawn = 0;  // pixels of the square not in the disc's colour
};

std::vector<ShownSector> openRingSectors(AssetCache& assets) {
  OrbTimelines orbs(assets);
  RingMenu ring(assets, orbs);
  const HudModel model;  // no hero and no items: the fixed sectors alone
  std::vector<ShownSector> shown;
  const auto take = [&](std::size_t fixed) {
    Surface frame(640, 480);
    frame.clear(kUnsetPixel);
    ring.draw(frame, model, 0.0);
    const std::vector<RingSector> sectors = ring.sectors(model);
    for (std::size_t i = 0; i < fixed; ++i) {
      const RingPoint centre = ringSectorCentre(static_cast<int>(i), static_cast<int>(sectors.size()));
      ShownSector sector{assets.text(sectors[i].textKey), sectors[i].symbolSet, sectors[i].symbolImage, {}, 0};
      const std::uint32_t disc = frame.pixel(centre.x - kDiscReach, centre.y);
      for (int y = centre.y - kSymbolSide / 2; y < centre.y + kSymbolSide / 2; ++y) {
        for (int x = centre.x - kSymbolSide / 2; x < centre.x + kSymbolSide / 2; ++x) {
          sector.square.push_back(frame.pixel(x, y));
          sector.drawn += frame.pixel(x, y) != disc;
        }
      }
      shown.push_back(std::move(sector));
    }
  };
  take(8);
  ring.openCategory(RingMenu::kBackpackCategory);
  take(3);
  return shown;
}

TEST_F(DemoSymbols, EachFixedSectorOfTheOpenRingShowsASymbolOfItsOwn) {
  const std::vector<ShownSector> shown = openRingSectors(assets());
  ASSERT_EQ(shown.size(), 11u);
  for (const ShownSector& sector : shown) EXPECT_GE(sector.drawn, kLeastDrawn) << sector.caption;
  for (std::size_t a = 0; a < shown.size(); ++a) {
    for (std::size_t b = a + 1; b < shown.size(); ++b) {
      EXPECT_NE(shown[a].square, shown[b].square) << shown[a].caption << " and " << shown[b].caption;
    }
  }
}

// The ring draws a category with an item's picture where the category's
// image is an item's: the demo's fire orb's for Kugeln, the healing
// potion's for Tränke. Every other fixed sector looks like no item.
TEST_F(DemoSymbols, OnlyKugelnAndTraenkeShowAnItemsPicture) {
  std::vector<std::string> alike;
  for (const ShownSector& sector : openRingSectors(assets())) {
    const std::vector<std::uint32_t> symbol = pixelsOf(drawnAlone(assets(), sector.sheet, sector.image));
    for (const ItemDef& def : data().items) {
      const SpriteSet* sheet = def.iconIndex >= 0 ? assets().spriteSet(def.iconSheet) : nullptr;
      if (sheet == nullptr || def.iconIndex >= sheet->imageCount()) continue;
      if (pixelsOf(drawnAlone(assets(), def)) == symbol) alike.push_back(sector.caption + " " + def.name);
    }
  }
  EXPECT_EQ(alike, (std::vector<std::string>{"Kugeln feuerkugel", "Tr\xE4nke heiltrank"}));
}

}  // namespace
}  // namespace halvex::test

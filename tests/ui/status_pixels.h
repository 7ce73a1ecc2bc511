#pragma once
// The kit folder the status screen and the ring menu draw with, and a
// check of a status line (small-font glyphs by code, six pixels apart) on
// a drawn frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/data_root.h"
#include "engine/render/asset_cache.h"
#include "engine/ui/hud/hud_words.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_hud_sprites.h"
#include "tests/kit/kit_status_sprites.h"
#include "tests/kit/kit_symbols.h"
#include "tests/kit/temp_folder.h"
#include "tests/ui/text_pixels.h"

namespace halvex::test {

class StatusFolder {
 public:
  StatusFolder() : game_(kit::writeMinimalGameFolder(folder_.path())) {
    kit::addSymbolSheets(game_);
    kit::addKitHudSets(game_);
    kit::addKitStatusSets(game_);
    assets_ = std::make_unique<AssetCache>(root_);
  }
  AssetCache& assets() { return *assets_; }
  const std::string& path() const { return folder_.path(); }

 private:
  kit::TempFolder folder_;
  kit::MinimalGameFolder game_;
  DataRoot root_{folder_.path()};
  std::unique_ptr<AssetCache> assets_;
};

// A suite whose tests share one such folder and its asset cache.
class StatusAssetsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { folder_ = new StatusFolder(); }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static AssetCache& assets() { return folder_->assets(); }
  static std::uint32_t colour(int index) { return assets().basePalette().colour(static_cast<std::uint8_t>(index)); }

 private:
  static inline StatusFolder* folder_ = nullptr;
};

// Every pixel of the upper-cased line's glyphs, drawn alone with glyph k at
// (x + 6 k, y), has its colour on the frame too.
inline ::testing::AssertionResult statusLineAt(const Surface& surface, AssetCache& assets, int x, int y,
                                               const std::string& text) {
  const Font& font = *assets.font("smalfont");
  Surface alone(surface.width(), surface.height());
  alone.clear(kUnsetPixel);
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == ' ') continue;
    font.drawGlyph(alone, assets.basePalette(), static_cast<unsigned char>(upperLatin1(text[k])),
                   x + 6 * static_cast<int>(k), y);
  }
  return drawnAlike(surface, alone, text);
}

}  // namespace halvex::test

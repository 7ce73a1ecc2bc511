#pragma once
// A screenshot of a korvel run read back, with the colours the kit game's
// palette gives on the screen (the default brightness applied), whether a
// text on it reads, and the timeline tick of a screenshot from its log
// line.

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>

#include "common/settings.h"
#include "engine/render/asset_cache.h"
#include "engine/render/font.h"
#include "engine/render/surface.h"
#include "tests/app/korvel_run.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/kit_hud_sprites.h"
#include "tests/ui/readable_text.h"

// The text is on the screenshot at (x, y) in the palette, and readable:
// its glyph pixels stand out from the ground beside them. The screenshot
// shows the palette's colours through the default brightness.
inline testing::AssertionResult readable(const KorvelRun& run, const std::string& shot, const halvex::Font& font,
                                         const halvex::Palette& palette, int x, int y, const std::string& text) {
  const kit::BmpPicture picture = kit::readBmp(run.fileBytes(shot));
  halvex::Surface frame(picture.width, picture.height);
  for (int py = 0; py < picture.height; ++py) {
    for (int px = 0; px < picture.width; ++px) frame.row(py)[px] = picture.at(px, py);
  }
  halvex::BrightnessTable table{};
  halvex::applyBrightness(halvex::Settings().options.brightness, table);
  halvex::Palette shown = palette;
  for (std::uint8_t& channel : shown.rgb) channel = table[channel];
  return halvex::test::readableAt(frame, font, shown, x, y, text) << " in " << shot;
}

inline std::int64_t shotTick(const std::string& log, const std::string& file) {
  std::smatch match;
  const std::regex line("Bild gespeichert: " + file + " \\([^,]*, Takt ([0-9]+)");
  if (!std::regex_search(log, match, line)) return -1;
  return std::stoll(match[1]);
}

class Screen {
 public:
  Screen(const KorvelRun& run, const std::string& file, halvex::AssetCache& assets)
      : shot_(kit::readBmp(run.fileBytes(file))), assets_(assets) {
    halvex::applyBrightness(halvex::Settings().options.brightness, table_);
  }
  std::uint32_t at(int x, int y) const { return shot_.at(x, y); }
  // A palette index of the base palette as the screen shows it.
  std::uint32_t colour(int index) const {
    return brightened(assets_.basePalette().colour(static_cast<std::uint8_t>(index)));
  }
  std::uint32_t hud(int set, int image) const { return colour(kit::kitHudColour(set, image)); }
  // Every pixel of the text drawn alone is on the screen.
  testing::AssertionResult showsText(const halvex::Font& font, const halvex::Palette& palette, int x, int y,
                                     const std::string& text) const {
    return showsDrawing(text, [&](halvex::Surface& alone) { font.drawText(alone, palette, x, y, text); });
  }
  // Every pixel that draw puts on a black surface is on the screen.
  template <typename Draw>
  testing::AssertionResult showsDrawing(const std::string& text, Draw draw) const {
    halvex::Surface alone(640, 480);
    alone.clear(0xFF000000u);
    draw(alone);
    int drawn = 0;
    for (int py = 0; py < 480; ++py) {
      for (int px = 0; px < 640; ++px) {
        if (alone.pixel(px, py) == 0xFF000000u) continue;
        ++drawn;
        if (shot_.at(px, py) != brightened(alone.pixel(px, py))) {
          return testing::AssertionFailure() << text << " differs at " << px << "," << py;
        }
      }
    }
    if (drawn == 0) return testing::AssertionFailure() << text << " draws nothing";
    return testing::AssertionSuccess();
  }

 private:
  std::uint32_t brightened(std::uint32_t c) const {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) out |= std::uint32_t{table_[(c >> shift) & 0xFFu]} << shift;
    return out;
  }

  kit::BmpPicture shot_;
  halvex::AssetCache& assets_;
  halvex::BrightnessTable table_{};
};

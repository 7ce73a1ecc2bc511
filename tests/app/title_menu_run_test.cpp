// The title menu in the program: korvel on the kit game, hidden, driven
// through the title's options pages by an input sequence, with screenshots
// on the way, and left through the quit confirmation.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/settings.h"
#include "engine/core/data_root.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "tests/app/korvel_run.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/demo_scenes.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_menu.h"

namespace {

// The logo film plays to its end (1.32 s); then over START but clear of
// its caption; OPTIONS; PREFS; the dialogue
// button; the brightness slider's hit box is (391, 111, 160, 20), and 516
// gives 80; QUIT; YES.
const std::vector<std::string> kTitleSequence = {
    "wait,1.5",       "move,180,345",   "shot,start.bmp", "click,320,398",  "click,320,167",
    "click,470,272",  "click,470,272",  "down,470,120",   "drag,490,120",   "drag,516,120",
    "up",             "move,630,470",   "shot,prefs.bmp", "key,esc",        "key,esc",
    "shot,title.bmp", "click,320,443",  "click,250,275",  "wait,2",
};

void writeTitleRun(const std::string& folder) {
  kit::writeDemoGame(folder + "/spiel");
  std::string text;
  for (const std::string& line : kTitleSequence) text += line + "\n";
  kit::writeFileAt(folder + "/title.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The demo's title picture at a pixel, shaded with black at alpha.
std::uint32_t shadedPicture(int x, int y, int alpha) {
  const std::uint32_t colour = kit::demoTitleColour(x, y);
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    out |= ((((colour >> shift) & 0xFFu) * static_cast<std::uint32_t>(256 - alpha)) >> 8) << shift;
  }
  return out;
}

std::uint32_t brightened(std::uint32_t colour, std::int32_t brightness) {
  halvex::BrightnessTable table{};
  halvex::applyBrightness(brightness, table);
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) out |= std::uint32_t{table[(colour >> shift) & 0xFFu]} << shift;
  return out;
}

TEST(TitleMenuRun, OptionsPagesScreenshotsAndQuit) {
  const KorvelRun run(writeTitleRun, {"-data", "spiel", "-shell", "-skipintro", "-ini", "halvex.ini", "-input", "@title.txt",
                                      "-speed", "16"});
  ASSERT_FALSE(run.result.timedOut) << run.log;
  EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;

  // The options as the pages left them.
  const std::string ini = kit::readText(run.folder.file("halvex.ini"));
  EXPECT_NE(ini.find("\ndialog=sprache\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\nhelligkeit=80\r\n"), std::string::npos) << ini;

  // START in BROWN under the pointer, in the box blended at 110.
  const halvex::DataRoot root(run.folder.file("spiel"));
  halvex::AssetCache assets(root);
  const halvex::Font& font = *assets.font("font");
  const std::string start = assets.text("START");
  ASSERT_EQ(start, "Neues Spiel");
  halvex::Surface caption(640, 480);
  caption.clear(0xFF000000u);
  font.drawText(caption, *assets.tintedPalette(2), 170 + (300 - font.textWidth(start)) / 2,
                338 + (30 - font.lineHeight() - 2) / 2, start);
  const kit::BmpPicture startShot = kit::readBmp(run.fileBytes("start.bmp"));
  int glyphPixels = 0;
  for (int y = 330; y < 380; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (caption.pixel(x, y) == 0xFF000000u) continue;
      ++glyphPixels;
      ASSERT_EQ(startShot.at(x, y), caption.pixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_GT(glyphPixels, 0);
  EXPECT_EQ(startShot.at(455, 335), shadedPicture(455, 335, 110));
  EXPECT_EQ(startShot.at(179, 335), kit::demoTitleColour(179, 335));

  // The preferences page at brightness 80: shaded at 150, the knob at 80,
  // all through the brightness table.
  const kit::BmpPicture prefs = kit::readBmp(run.fileBytes("prefs.bmp"));
  EXPECT_EQ(prefs.at(20, 470), brightened(shadedPicture(20, 470, 150), 80));
  EXPECT_EQ(prefs.at(512, 114), brightened(assets.basePalette().colour(kit::kSliderKnobIndex), 80));
  // Back on the title page, still brightened.
  const kit::BmpPicture title = kit::readBmp(run.fileBytes("title.bmp"));
  EXPECT_EQ(title.at(455, 335), brightened(shadedPicture(455, 335, 110), 80));
  EXPECT_NE(run.log.find("Ablauf: Optionen"), std::string::npos) << run.log;
}

}  // namespace

// The party bar in the program: korvel on the kit's HUD game
// (kit_hud_game.h), hidden, started in dockside with the companion in the
// party. The room script's errand gives the companion an orb and the hero
// a shield, shows an item notice and starts the level-up timer; the
// screenshots show both portraits with their gauges, the orb, the notice,
// "LEVELUP" red and then plain, and the current hero's frame where a click
// on a portrait put it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/render/asset_cache.h"
#include "tests/app/korvel_run.h"
#include "tests/app/screen_pixels.h"
#include "tests/kit/demo_portraits.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_hud_game.h"
#include "tests/kit/kit_hud_sprites.h"

namespace {

// Places in kit::kitHudSetNames.
constexpr int kPanel = 2;
constexpr int kAcidOrbPlace = 9;
constexpr int kAcidOrbStep = 5;
constexpr std::int64_t kTimerTicks = 350;

// A click on the second portrait makes the companion current, so that the
// errand gives it the orb. The errand runs on the tick its word is set;
// the first shot follows 6 ticks later, the second, after a click back on
// the first portrait, 22: about 344 and 328 ticks left, each in the middle
// of a span of 16, red and then plain. After each click the pointer moves
// off the bar, which it would cover.
const std::vector<std::string> kSequence = {
    "wait,1",      "click,57,20",     "var,%N,1", "move,320,300",    "ticks,4", "shot,errand.bmp",
    "click,23,20", "move,320,300",    "ticks,12", "shot,second.bmp", "wait,1",
};

void writeBarRun(const std::string& folder) {
  kit::writeKitHudGame(folder + "/spiel");
  std::string text;
  for (std::string line : kSequence) {
    const std::size_t at = line.find("%N");
    if (at != std::string::npos) line.replace(at, 2, std::to_string(kit::kitHudErrandWord()));
    text += line + "\n";
  }
  kit::writeFileAt(folder + "/bar.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(PartyBarRun, PortraitsGaugesOrbNoticeLevelUpAndAClickedPortrait) {
  const KorvelRun run(writeBarRun, {"-data", "spiel", "-game", kit::kKitStartRoom, "-hero", kit::kitGame().companion.name,
                                    "-input", "@bar.txt", "-speed", "16"});
  ASSERT_FALSE(run.result.timedOut) << run.log;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;
  const halvex::DataRoot root(run.folder.file("spiel"));
  halvex::AssetCache assets(root);
  const std::int64_t errandTick = shotTick(run.log, "errand.bmp");
  const std::int64_t secondTick = shotTick(run.log, "second.bmp");
  ASSERT_GT(errandTick, 0) << run.log;
  ASSERT_EQ(secondTick, errandTick + 16);

  const Screen errand(run, "errand.bmp", assets);
  // The companion current (colour 70) after the click on its portrait,
  // both portraits (neither folder has a portrait of its own: 2), a
  // hit-point gauge each, the shield's only under the hero, the
  // companion's acid orb at its image of the time.
  EXPECT_EQ(errand.at(44, 6), errand.colour(70));
  EXPECT_NE(errand.at(10, 6), errand.colour(70));
  // Portraits drawn at (22 + 34 i, 22), their top left at (12 + 34 i, 8).
  const std::uint32_t face = errand.colour(kit::demoPortraitSet("c_ports").images.at(2).at(8, 12));
  EXPECT_EQ(errand.at(20, 20), face);
  EXPECT_EQ(errand.at(54, 20), face);
  EXPECT_EQ(errand.at(32, 43), errand.hud(kPanel, 17));
  EXPECT_EQ(errand.at(66, 43), errand.hud(kPanel, 17));
  EXPECT_EQ(errand.at(32, 53), errand.hud(kPanel, 17));
  EXPECT_NE(errand.at(66, 53), errand.hud(kPanel, 17));
  const int orbImage = static_cast<int>((2 * errandTick / kAcidOrbStep) % 3);
  EXPECT_EQ(errand.at(68, 5), errand.hud(kAcidOrbPlace, orbImage));
  EXPECT_EQ(errand.at(34, 5), errand.at(34, 1));  // no orb over the hero's portrait
  // The hall key's notice in the top right corner.
  EXPECT_EQ(errand.at(590, 14), errand.colour(kit::kKitNoticeFrameColour));
  const halvex::Font& small = *assets.font("smalfont");
  // The last of its three words, "SCHL\xDCSSEL ZUR HALLE", on the third
  // line (the lines above may lose a descender to the line below).
  const std::string key = "HALLE";
  EXPECT_TRUE(errand.showsText(small, assets.basePalette(), std::min(640 - small.textWidth(key) - 3,
                                                                      608 - small.textWidth(key) / 2),
                               58 + 2 * 7, key));

  // "LEVELUP": the timer started on the errand's tick.
  const halvex::Font& font = *assets.font("font");
  const std::string levelUp = assets.text("LEVELUP");
  const int levelUpX = 328 - font.textWidth(levelUp) / 2;
  const std::int64_t leftAtErrand = kTimerTicks - 6;
  ASSERT_EQ((leftAtErrand - 1) / 16 % 2, 1);
  EXPECT_TRUE(errand.showsText(font, *assets.tintedPalette(1), levelUpX, 230, levelUp));

  const Screen second(run, "second.bmp", assets);
  ASSERT_EQ((leftAtErrand - 16 - 1) / 16 % 2, 0);
  EXPECT_TRUE(second.showsText(font, assets.basePalette(), levelUpX, 230, levelUp));
  // The click on the first portrait made the hero current again.
  EXPECT_EQ(second.at(10, 6), second.colour(70));
  EXPECT_NE(second.at(44, 6), second.colour(70));
}

}  // namespace

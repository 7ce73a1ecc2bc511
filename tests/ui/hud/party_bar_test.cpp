// The party bar drawn at chosen pixels on the kit's HUD sets
// (kit_hud_sprites.h): frames, portraits, gauges, orbs along their
// timelines and the item notice; which portrait a click hits; the blinking
// level-up notice; and an orb set without a timeline, which draws no orb.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/surface.h"
#include "engine/ui/hud/level_up_notice.h"
#include "engine/ui/hud/party_bar.h"
#include "engine/ui/hud/hud_words.h"
#include "tests/kit/kit_hud_sprites.h"
#include "tests/kit/kit_symbols.h"
#include "tests/ui/menu_input.h"
#include "tests/ui/text_pixels.h"

namespace halvex::test {
namespace {

constexpr int kPorts = 0;  // places in kit::kitHudSetNames
constexpr int kGreyPorts = 1;
constexpr int kPanel = 2;
constexpr int kIceOrbPlace = 5;
constexpr int kIceOrbStep = 5;
constexpr int kFireOrbStep = 2;

// The kit's HUD sets in a minimal game folder; fireorb without its
// timeline on request.
class HudFolder {
 public:
  explicit HudFolder(bool fireOrbWithoutTimeline = false) : game_(kit::writeMinimalGameFolder(folder_.path())) {
    kit::addSymbolSheets(game_);
    kit::addKitHudSets(game_);
    if (fireOrbWithoutTimeline) kit::writeKitFireOrbWithoutTimeline(folder_.path());
    assets_ = std::make_unique<AssetCache>(root_);
  }
  AssetCache& assets() { return *assets_; }

 private:
  kit::TempFolder folder_;
  kit::MinimalGameFolder game_;
  DataRoot root_{folder_.path()};
  std::unique_ptr<AssetCache> assets_;
};

class PartyBarTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { folder_ = new HudFolder(); }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static AssetCache& assets() { return folder_->assets(); }
  static std::uint32_t colour(int index) { return assets().basePalette().colour(static_cast<std::uint8_t>(index)); }
  static std::uint32_t hud(int set, int image) { return colour(kit::kitHudColour(set, image)); }

  // The orb image at a tick, worked out from the kit's timeline: 0, 1, 2
  // and again, each for its step length of the 60 steps a second.
  static int orbImage(int tick, int stepLength) { return (2 * tick / stepLength) % 3; }

 private:
  static inline HudFolder* folder_ = nullptr;
};

HudHeroRow row(std::int32_t portrait, std::int32_t hitPoints, std::int32_t maxHitPoints) {
  HudHeroRow r;
  r.portrait = portrait;
  r.hitPoints = hitPoints;
  r.maxHitPoints = maxHitPoints;
  return r;
}

TEST_F(PartyBarTest, FramesPortraitsGaugesOrbsNoticeAndMarker) {
  HudModel model;
  HudHeroRow& leader = model.heroes.emplace_back(row(2, 41, 50));  // 0.82: bar 23, 16 columns
  leader.current = 1;
  leader.magicPoints = 3;
  leader.maxMagicPoints = 10;  // 0.3: bar 21, 6 columns
  HudHeroRow& fallen = model.heroes.emplace_back(row(3, 0, 50));  // grey portrait 3
  fallen.inGroup = 1;
  fallen.shieldHitsLeft = 5;
  fallen.shieldHitsMax = 10;  // 10 columns of bar 28
  fallen.orb = 1;             // iceorb
  fallen.spellIcon = 2;
  model.heroes.push_back(row(7, 0, 50));  // no grey portrait 7: c_ports 7
  model.noticeSymbolSet = "c_items";
  model.noticeSymbolImage = 1;
  model.noticeText = "Tr\xE4nke des Lebens";
  model.mainMarker = 1;
  PartyBar bar(assets());
  Surface surface(640, 480);
  const int tick = 7;
  bar.draw(surface, model, tick / 30.0);

  // Frames two pixels wide around the slots grown by two.
  EXPECT_EQ(surface.pixel(10, 6), colour(70));
  EXPECT_EQ(surface.pixel(35, 39), colour(70));
  EXPECT_EQ(surface.pixel(11, 20), colour(70));
  EXPECT_EQ(surface.pixel(44, 20), colour(84));
  EXPECT_EQ(surface.pixel(78, 20), 0u);  // the third is neither current nor in the group
  // Portraits (20 × 28 around the origin 22 + 34 i, 22; top left clear).
  EXPECT_EQ(surface.pixel(20, 20), hud(kPorts, 2));
  EXPECT_EQ(surface.pixel(12, 8), 0u);
  EXPECT_EQ(surface.pixel(50, 30), hud(kGreyPorts, 3));
  EXPECT_EQ(surface.pixel(84, 30), hud(kPorts, 7));
  // The spell icon (8 × 8) over the fallen hero's portrait.
  EXPECT_EQ(surface.pixel(57, 23), hud(3, 2));
  // Gauges: the background 17 (22 × 4 from x − 11, y − 1), then columns of
  // the bar (20 × 2 from x − 10).
  EXPECT_EQ(surface.pixel(13, 43), hud(kPanel, 23));
  EXPECT_EQ(surface.pixel(27, 44), hud(kPanel, 23));
  EXPECT_EQ(surface.pixel(28, 44), hud(kPanel, 17));
  EXPECT_EQ(surface.pixel(17, 49), hud(kPanel, 21));
  EXPECT_EQ(surface.pixel(18, 49), hud(kPanel, 17));
  EXPECT_EQ(surface.pixel(20, 54), 0u);  // no shield, no third gauge
  EXPECT_EQ(surface.pixel(47, 44), hud(kPanel, 17));  // 0 hit points: no columns
  EXPECT_EQ(surface.pixel(55, 54), hud(kPanel, 28));
  EXPECT_EQ(surface.pixel(56, 54), hud(kPanel, 17));
  // The ice orb's image at the tick, 12 × 12 around (56 + 9, 10).
  EXPECT_EQ(surface.pixel(68, 5), hud(kIceOrbPlace, orbImage(tick, kIceOrbStep)));

  // The notice: frame and symbol at (W − 32, 32), the words below.
  EXPECT_EQ(surface.pixel(590, 14), colour(kit::kKitNoticeFrameColour));
  const kit::SprPicture symbol = kit::kitSymbolSheet("c_items").images[1];
  EXPECT_EQ(surface.pixel(608 + symbol.offsetX + 5, 32 + symbol.offsetY + 5), colour(symbol.at(5, 5)));
  const Font& small = *assets().font("smalfont");
  const std::vector<std::string> words = {"TR\xC4NKE", "DES", "LEBENS"};
  for (std::size_t k = 0; k < words.size(); ++k) {
    const int width = small.textWidth(words[k]);
    const int x = std::min(640 - width - 3, 608 - width / 2);
    EXPECT_TRUE(textDrawnAt(surface, small, assets().basePalette(), x, 58 + 7 * static_cast<int>(k), words[k]));
  }
  // The marker, image 7 of p_main at (W − 76, 28).
  EXPECT_EQ(surface.pixel(565, 29), colour(kit::kKitMarkerColour));
}

TEST_F(PartyBarTest, OrbsFollowTheTimeForwardAndBack) {
  HudModel model;
  model.heroes.push_back(row(2, 1, 1));
  model.heroes.push_back(row(2, 1, 1));
  model.heroes[0].orb = 0;  // fireorb
  model.heroes[1].orb = 1;
  model.showGauges = 0;
  PartyBar bar(assets());
  for (const int tick : {0, 1, 2, 4, 40, 3, 3, 1000}) {
    SCOPED_TRACE(tick);
    Surface surface(640, 480);
    bar.draw(surface, model, tick / 30.0);
    EXPECT_EQ(surface.pixel(34, 5), hud(4, orbImage(tick, kFireOrbStep)));
    EXPECT_EQ(surface.pixel(68, 5), hud(kIceOrbPlace, orbImage(tick, kIceOrbStep)));
    EXPECT_EQ(surface.pixel(13, 43), 0u);  // gauges switched off
  }
}

TEST_F(PartyBarTest, AnEmptyPartyStillShowsTheNotice) {
  HudModel model;
  model.noticeSymbolSet = "c_items";
  model.noticeSymbolImage = 0;
  PartyBar bar(assets());
  Surface surface(640, 480);
  bar.draw(surface, model, 0.0);
  EXPECT_EQ(surface.pixel(590, 14), colour(kit::kKitNoticeFrameColour));
  for (int x = 0; x < 200; ++x) EXPECT_EQ(surface.pixel(x, 43), 0u) << x;
}

TEST(PartyBarHitTest, PressesInsideASlotReportItsPartyEntry) {
  HudModel model;
  model.heroes.resize(2);
  model.heroes[1].partyIndex = 2;  // the entry before it has no row
  struct Case {
    int x;
    int y;
    bool left;
    bool right;
    std::int32_t kind;
    std::int32_t hero;
  };
  const std::vector<Case> cases = {
      {12, 8, true, false, 1, 0},
      {33, 37, true, false, 1, 0},
      {34, 20, true, false, 0, -1},  // the right edge lies outside
      {20, 38, true, false, 0, -1},  // and so does the bottom
      {46, 20, false, true, 2, 2},
      {50, 20, true, true, 2, 2},  // both buttons: the right one
      {50, 20, false, false, 0, -1},
      {85, 20, true, false, 0, -1},  // a third slot, but no third hero
  };
  for (const Case& c : cases) {
    game::InputFrame frame = pointerAt(c.x, c.y);
    frame.leftPressed = c.left;
    frame.rightPressed = c.right;
    const PartyBarHit hit = PartyBar::hitTest(frame, model);
    EXPECT_EQ(hit.kind, c.kind) << c.x << "," << c.y;
    EXPECT_EQ(hit.hero, c.hero) << c.x << "," << c.y;
  }
  EXPECT_EQ(PartyBar::slotRect(2).x, 80);
}

TEST_F(PartyBarTest, LevelUpBlinksRedEverySecondSpanOfSixteenTicks) {
  const Font& font = *assets().font("font");
  const std::string text = assets().text("LEVELUP");
  const int x = 328 - font.textWidth(text) / 2;
  const std::vector<std::pair<int, bool>> cases = {{1, false}, {16, false}, {17, true}, {32, true},
                                                   {33, false}, {48, false}, {49, true}, {350, true}};
  for (const auto& [ticks, red] : cases) {
    Surface surface(640, 480);
    drawLevelUpNotice(surface, assets(), ticks);
    const Palette& palette = red ? *assets().tintedPalette(1) : assets().basePalette();
    EXPECT_TRUE(textDrawnAt(surface, font, palette, x, 230, text)) << ticks;
  }
  for (const int ticks : {0, -5}) {
    Surface surface(640, 480);
    drawLevelUpNotice(surface, assets(), ticks);
    for (int y = 200; y < 280; ++y) {
      for (int px = 0; px < 640; ++px) ASSERT_EQ(surface.pixel(px, y), 0u) << ticks;
    }
  }
}

// An orb set without any timeline is a fault of the data: the bar draws
// no orb for it, the rest of the bar as ever, and the other orbs still.
TEST(PartyBarFaultyOrb, AnOrbSetWithoutTimelineDrawsNoOrb) {
  HudFolder folder(true);
  HudModel model;
  model.heroes.push_back(row(2, 1, 1));
  model.heroes.push_back(row(2, 1, 1));
  model.heroes[0].orb = 0;
  model.heroes[1].orb = 1;
  PartyBar bar(folder.assets());
  Surface surface(640, 480);
  ASSERT_NO_THROW(bar.draw(surface, model, 0.5));
  const Palette& palette = folder.assets().basePalette();
  EXPECT_EQ(surface.pixel(34, 5), 0u);
  EXPECT_EQ(surface.pixel(68, 5), palette.colour(static_cast<std::uint8_t>(kit::kitHudColour(kIceOrbPlace, 0))));
  EXPECT_EQ(surface.pixel(20, 20), palette.colour(static_cast<std::uint8_t>(kit::kitHudColour(kPorts, 2))));
  EXPECT_EQ(bar.orbs().imageAt(0, 0.5), -1);
}

}  // namespace
}  // namespace halvex::test

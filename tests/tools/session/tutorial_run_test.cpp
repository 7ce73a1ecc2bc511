// The combat bot on the kit game's tutorial variant (kit_tutorial.h): the
// short sword in the inner room with the game's items, a whole tutorial
// played by a game session that runs three ticks an update, and the end
// report.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/game/game_session.h"
#include "engine/gamedata/build_game_data.h"
#include "engine/gamedata/door_keys.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/game_world_rules.h"
#include "engine/rules/item_system.h"
#include "engine/tools/session/combat_bot.h"
#include "engine/tools/session/developer_session_tools.h"
#include "engine/world/world.h"
#include "tests/game/lines_in_order.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_tutorial.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

using Texts = std::vector<std::string>;

class TutorialTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    clearAnimationStoreCatalogues();
    folder_ = new kit::TempFolder;
    kit::writeDemoGame(folder_->path(), true);
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
    clearAnimationStoreCatalogues();
  }
  static DataRoot root() { return DataRoot(folder_->path()); }

  static std::int64_t count(const Texts& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
  }

 private:
  static kit::TempFolder* folder_;
};

kit::TempFolder* TutorialTest::folder_ = nullptr;

// The bot beside the game's items and rules, in the inner room.
class ShortSwordTest : public TutorialTest {
 protected:
  void SetUp() override {
    world.startInRoom(kit::kKitTutorialInner, -1, 0);
    bot.items = &items;
    bot.topicStarted("s_vmrhur", "", "S_VMRHUR_1");
  }
  std::string heroKey() { return characterNameKey(*world.selectedCharacter()); }
  // Steps the bot from the tick of entry on, an update a tick.
  void play(std::int32_t ticks) {
    const std::int64_t entry = world.tickCount;
    for (std::int32_t i = 0; i <= ticks; ++i) {
      world.tickCount = entry + i;
      std::vector<PlayerCommand> commands;
      bot.step(world, commands);
    }
  }
  std::vector<std::int32_t> equippedTypes() {
    std::vector<std::int32_t> types;
    for (const ItemRecord* item : items.itemsCarriedBy(heroKey())) {
      if (item->equipped) types.push_back(item->type);
    }
    return types;
  }

  GameData catalogue = buildGameData(root());
  ItemSystem items{catalogue, loadDoorKeysAndAmmo(root())};
  CombatBot bot;
  World world{root(), nullptr, nullptr, &items, &bot, nullptr, gameWorldRules()};
};

TEST_F(ShortSwordTest, AMissingSwordIsGivenAndEquippedOnce) {
  CapturedLog log;
  play(30);
  EXPECT_EQ(log.lines(), (Texts{"Autopilot: Kurzschwert fehlt im Rucksack, gegeben",
                                "Autopilot: Gegenstand 16 ausrüsten: ja"}));
  EXPECT_EQ(equippedTypes(), std::vector<std::int32_t>{kShortSwordType});
}

TEST_F(ShortSwordTest, ACarriedSwordIsOnlyEquipped) {
  items.giveItem(heroKey(), kShortSwordType, 1, false);
  CapturedLog log;
  play(30);
  EXPECT_EQ(log.lines(), Texts{"Autopilot: Gegenstand 16 ausrüsten: ja"});
  EXPECT_EQ(items.itemsCarriedBy(heroKey()).size(), 1u);
}

// A new game with the bot on, three ticks an update as a frame that
// catches up runs them: the hero goes through the house and its inner
// room, learns its lessons, fights the practice enemy and walks back to
// the docks.
TEST_F(TutorialTest, TheBotPlaysTheTutorialAtThreeTicksAnUpdate) {
  CapturedLog log;
  GameSession session(root(), nullptr, {}, makeDeveloperSessionTools());
  session.setCombatBot(true);
  session.start(GameStartOptions{});
  const auto backAtTheDocks = [&] { return session.world().roomChangeCount >= 5; };
  for (std::int32_t i = 0; i < 600 && !backAtTheDocks(); ++i) session.update(InputFrame{}, 3);
  ASSERT_TRUE(backAtTheDocks());
  session.logRunEnd();

  const Texts lines = log.lines();
  EXPECT_TRUE(inOrder(lines, {"jetzt in tessival/vemhouse", "jetzt in tessival/veminner",
                             "Autopilot: Kurzschwert fehlt im Rucksack, gegeben", "Dialog SYSTEM:L_ATTACK", "Befehl Aktion 1 Ziel 0", "Dialog SYSTEM:L_SHIELD",
                             "Befehl Aktion 8 Ziel 0", "fraeuber stirbt", "jetzt in tessival/dockside",
                             "Ende nach ", "Kampf: ", "Skriptfunktionen bedient (",
                             "Skriptfunktionen an Platzhalter (", "Skriptfunktionen ohne Umsetzung (NullApi) ("}))
      << joined(lines);
  EXPECT_EQ(count(lines, "Autopilot: Kurzschwert fehlt im Rucksack, gegeben"), 1);
  // The listing of each room once per entry: dockside twice, the house
  // twice, the inner room once.
  const auto listed = std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.starts_with("  Figur HVEMUR "); });
  EXPECT_EQ(listed, 5);
}

TEST_F(TutorialTest, TheEndReportNeedsARoom) {
  GameSession session(root(), nullptr, {}, makeDeveloperSessionTools());
  {
    CapturedLog log;
    session.logRunEnd();
    EXPECT_EQ(log.lines(), Texts{});
  }

  GameStartOptions options;
  options.room = kit::kKitTutorialInner;
  session.start(options);
  session.update(InputFrame{}, 1);
  const Character& hero = *session.world().selectedCharacter();
  char where[160];
  std::snprintf(where, sizeof where,
                "Ende nach 1 Takten in tessival/veminner, Vemur bei %.0f %.0f %.0f, 2 Figuren, 1 Raumwechsel",
                hero.position.x, hero.position.y, hero.position.z);
  CapturedLog log;
  session.logRunEnd();
  const Texts lines = log.lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], where);
  EXPECT_EQ(lines[1], "Kampf: 0 Angriffe, 0 Treffer (0 Schaden), 0 daneben, 0 abgewehrt, 0 ausgewichen, 0 Tote");
  EXPECT_TRUE(lines[2].starts_with("Skriptfunktionen bedient ("));
  EXPECT_EQ(lines[3], "Skriptfunktionen an Platzhalter (0 Funktionen):");
  EXPECT_EQ(lines[4], "Skriptfunktionen ohne Umsetzung (NullApi) (0 Funktionen):");
}

}  // namespace
}  // namespace halvex::game::test

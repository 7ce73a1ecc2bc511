// The demo game as a player meets it, through korvel's own runs: its
// figures show in their colours where they stand, a click on the villager
// starts a conversation that runs to its end, pays for a "ja" and hands
// over the world map, and Ctrl+clicks win the market's fight that a party
// standing by loses.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/conversation/dialogue_box.h"
#include "tests/app/korvel_run.h"
#include "tests/app/room_shot.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/box_people.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_characters.h"
#include "tests/kit/kit_demo_story.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_figure.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/kit_world_map.h"
#include "tests/kit/room_picture.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

kit::Point3 at(const kit::KitSpot& spot, float height) {
  return {static_cast<float>(spot.x), height, static_cast<float>(spot.z)};
}

// Where a point of the room lands on the screen, the room scrolled by
// scrollX.
struct ScreenPoint {
  int x = 0;
  int y = 0;
};

ScreenPoint onScreen(const kit::KitRoom& room, const kit::Point3& p, int scrollX) {
  const kit::KitCamera camera(room.camera, room.width, room.height);
  double x = 0.0, y = 0.0, depth = 0.0;
  EXPECT_TRUE(camera.project(p, x, y, depth));
  return {static_cast<int>(std::floor(x)) - scrollX, static_cast<int>(std::floor(y))};
}

std::uint32_t rgbOf(const kit::Rgb& c) { return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue; }

bool isShadeOf(std::uint32_t pixel, kit::FigureColour colour) {
  for (int s = 0; s < kit::kFigureShades; ++s) {
    if (pixel == rgbOf(kit::figureRgb(colour, s))) return true;
  }
  return false;
}

// A point of a figure and the colour the screenshot shows there.
struct FigurePoint {
  std::string who;
  kit::Point3 point;
  kit::FigureColour colour;
};

std::vector<FigurePoint> docksideFigures() {
  const kit::KitStartScene& scene = kit::kitStartScene();
  const kit::KitTownsperson& villager = kit::kitTownsfolk().at(2);
  const kit::KitTownsperson& trader = kit::kitTownsfolk().at(3);
  return {
      // The chest's middle board and the torsos of the others.
      {"chest", at(scene.chestSpot, 20), kit::kFigureBrown},
      {"villager", at(scene.villagerSpot, villager.height * 0.75f), villager.clothes.shirt},
      {"trader", at(kit::kitDocksideTrader().spot, trader.height * 0.75f), trader.clothes.shirt},
      {"companion", at(scene.companionSpot, 150 * 0.75f), kit::kKitCompanionClothes.shirt},
      {"hero", at(scene.heroSpot, 145), kit::kFigureShirt},
  };
}

TEST(DemoPlay, TheDocksideFiguresShowInTheirOwnColours) {
  const KorvelRun run(writeDemoGameInSpiel, {"-data", "spiel", "-game", "-shot-tick", "1", "-shot", "d.bmp"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << run.log;
  const kit::BmpPicture shot = kit::readBmp(run.fileBytes("d.bmp"));
  const kit::KitRoom& room = kit::kitGame().dockside;
  const int scroll = roomScrollOf(shot, room);
  for (const FigurePoint& figure : docksideFigures()) {
    const ScreenPoint p = onScreen(room, figure.point, scroll);
    ASSERT_TRUE(p.x >= 0 && p.x < kScreenWidth && p.y >= 0 && p.y < kScreenHeight) << figure.who;
    EXPECT_TRUE(isShadeOf(shot.at(p.x, p.y), figure.colour))
        << figure.who << " at " << p.x << "," << p.y << ": " << std::hex << shot.at(p.x, p.y);
  }
}

std::string clickAt(const ScreenPoint& p) { return "click," + std::to_string(p.x) + "," + std::to_string(p.y); }
std::string clickIn(const halvex::Rect& r) { return clickAt({r.x + r.w / 2, r.y + r.h / 2}); }

// The villager's middle on the screen of a new game at tick 30, the room
// scrolled as a first run shows it.
ScreenPoint villagerOnScreen() {
  const kit::KitRoom& room = kit::kitGame().dockside;
  const KorvelRun first(writeDemoGameInSpiel, {"-data", "spiel", "-game", "-shot-tick", "30", "-shot", "d.bmp"});
  EXPECT_EQ(first.result.exitCode, 0) << first.result.standardError << first.log;
  const int scroll = roomScrollOf(kit::readBmp(first.fileBytes("d.bmp")), room);
  const kit::KitTownsperson& villager = kit::kitTownsfolk().at(2);
  return onScreen(room, at(kit::kitStartScene().villagerSpot, villager.height * 0.6f), scroll);
}

TEST(DemoPlay, AClickOnTheVillagerStartsItsConversation) {
  const std::string input = "ticks,30;" + clickAt(villagerOnScreen()) + ";wait,4;quit";
  const KorvelRun run(writeDemoGameInSpiel, {"-data", "spiel", "-game", "-headless", "-input", input});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << run.log;
  const kit::KitDialogue& talk = kit::kitDialogue();
  EXPECT_NE(run.log.find(" spricht " + talk.villager + " an: " + talk.event + ":" + talk.qualifier), std::string::npos)
      << run.log;
}

// The villager's conversation in a new game, as a player has it: a click
// on him, the lines clicked on or left to their speech, the question's
// line clicked on and the question answered by a button, the companion kept, the knives and the potion
// bought, the last line; Escape closes the world map that the end hands
// over. Then through the exit to the market and, by the map that M opens
// there, back to the harbour (its dot, under its label).
std::string storyInput(const ScreenPoint& villager, bool yes, const ScreenPoint& harbour) {
  const std::string onBox = "click,320,400";
  const std::vector<std::string> lines = {
      "ticks,30", clickAt(villager), "wait,6", onBox, "wait,4", onBox, "wait,0.5",
      clickIn(yes ? halvex::DialogueBox::yesRect() : halvex::DialogueBox::noRect()), "wait,0.5", onBox,
      "wait,0.5", "key,return", "wait,0.5", onBox, "wait,0.5", clickAt({136, 154}), clickAt({280, 154}),
      "wait,0.2", "click,478,360",
      "wait,0.5", "key,space", "wait,1", "key,esc", "wait,0.5", "exit,1", "wait,4", "key,m", "wait,0.5",
      clickAt(harbour), "wait,2", "quit"};
  std::string input;
  for (const std::string& line : lines) input += (input.empty() ? "" : ";") + line;
  return input;
}

// Where the harbour's dot lies on the map as it opens, centred.
ScreenPoint harbourOnMap() {
  const kit::KitMapPlace& harbour = kit::kitGame().mapPlaces.at(0);
  constexpr int kOpenScrollX = (kit::kWorldMapWidth - kScreenWidth) / 2;
  constexpr int kOpenScrollY = (kit::kWorldMapHeight - kScreenHeight) / 2;
  return {harbour.x - kOpenScrollX, harbour.y - kOpenScrollY - 3};
}

struct StoryCase {
  bool yes;
  std::string trade;  // the trade's log line
};

TEST(DemoPlay, TheVillagersConversationPaysForAYesAndHandsOverTheMapForAJourney) {
  const ScreenPoint villager = villagerOnScreen();
  const int bothPrices = 4 + 30;  // the knives and the healing potion
  const std::string reward = "log_string(\"" + kit::kitStoryRewardText() + "\")";
  for (const StoryCase& c :
       {StoryCase{true, "Handel: 2 Waren gekauft, " + std::to_string(kit::kKitStoryReward - bothPrices) + " Gold"},
        StoryCase{false, "Handel: 0 Waren gekauft, 0 Gold"}}) {
    const KorvelRun run(writeDemoGameInSpiel, {"-data", "spiel", "-game", "-headless", "-input",
                                               storyInput(villager, c.yes, harbourOnMap())});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << run.log;
    const std::vector<std::string> stages = {
        " spricht " + kit::kitDialogue().villager + " an: ",
        c.yes ? ": Befehl Dialog ja" : ": Befehl Dialog nein",
        c.trade,
        ": Dialog VMRKAR beendet",
        ": Weltkarte frei (show_map)",
        ": Weltkarte offen",
        ": jetzt in tessival/markt",
        ": Weltkarte offen",
        ": jetzt in tessival/dockside",
    };
    std::size_t from = 0;
    for (const std::string& stage : stages) {
      const std::size_t found = run.log.find(stage, from);
      ASSERT_NE(found, std::string::npos) << (c.yes ? "ja: " : "nein: ") << stage << "\n--- log:\n" << run.log;
      from = found + stage.size();
    }
    EXPECT_EQ(run.log.find(reward) != std::string::npos, c.yes) << run.log;
  }
}

// The market: the hero comes in through the door the robbers follow him
// by; Ctrl+clicks around where he stands strike them down one by one.
std::string marketInput(bool fighting) {
  const kit::KitRoom& market = kit::kitGame().markt;
  const kit::Point3 arrival = market.exit(1).points.c;
  std::string input = "wait,2;exit,1;wait,2";
  const std::vector<ScreenPoint> around = {
      onScreen(market, {arrival.x - 60, 90, arrival.z}, 0),
      onScreen(market, {arrival.x + 60, 90, arrival.z}, 0),
      onScreen(market, {arrival.x, 90, arrival.z + 60}, 0),
  };
  for (int k = 0; k < 60; ++k) {
    const ScreenPoint& p = around[static_cast<std::size_t>(k) % around.size()];
    input += fighting ? ";ctrlclick," + std::to_string(p.x) + "," + std::to_string(p.y) + ";ticks,8" : ";ticks,10";
  }
  return input + ";quit";
}

TEST(DemoPlay, CtrlClicksWinTheMarketsFightThatAPartyStandingByLoses) {
  const KorvelRun fight(writeDemoGameInSpiel, {"-data", "spiel", "-game", "-headless", "-input", marketInput(true)});
  ASSERT_EQ(fight.result.exitCode, 0) << fight.result.standardError << fight.log;
  const kit::KitGame& game = kit::kitGame();
  EXPECT_NE(fight.log.find(game.hero.name + " trifft " + game.enemy.name), std::string::npos) << fight.log;
  EXPECT_NE(fight.log.find(": " + game.enemy.name + " stirbt"), std::string::npos) << fight.log;
  EXPECT_NE(fight.log.find(": " + game.thief.name + " stirbt"), std::string::npos) << fight.log;
  EXPECT_EQ(fight.log.find(": " + game.hero.name + " stirbt"), std::string::npos) << fight.log;
  EXPECT_EQ(fight.log.find("die Gruppe ist tot"), std::string::npos) << fight.log;
  EXPECT_EQ(fight.log.find("keinen Angriff"), std::string::npos) << fight.log;

  const KorvelRun idle(writeDemoGameInSpiel, {"-data", "spiel", "-game", "-headless", "-input", marketInput(false)});
  ASSERT_EQ(idle.result.exitCode, 0) << idle.result.standardError << idle.log;
  EXPECT_NE(idle.log.find(": " + game.hero.name + " stirbt"), std::string::npos) << idle.log;
  EXPECT_EQ(idle.log.find(game.hero.name + " trifft"), std::string::npos) << idle.log;
}

}  // namespace

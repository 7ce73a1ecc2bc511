// The demo game as a player meets it, through korvel's own runs: its
// figures show in their colours where they stand, a click on the villager
// starts a conversation that runs to its end, pays for a "ja" and hands
// over the world map, the harbour chest opens, the notice of its key taken
// reads word by word, its items reach the status screen, and Ctrl+clicks win the market's fight, which ends the
// game with the credits, while a party standing by falls and meets the
// defeat form.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/render/asset_cache.h"
#include "engine/render/font.h"
#include "engine/render/surface.h"
#include "engine/ui/conversation/dialogue_box.h"
#include "engine/ui/hud/equipment_tiles.h"
#include "engine/ui/hud/hud_words.h"
#include "engine/ui/hud/party_bar.h"
#include "engine/ui/hud/ring_geometry.h"
#include "engine/ui/hud/status_text.h"
#include "tests/app/korvel_run.h"
#include "tests/app/room_shot.h"
#include "tests/app/screen_pixels.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/box_people.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/demo_portraits.h"
#include "tests/kit/demo_symbols.h"
#include "tests/kit/kit_characters.h"
#include "tests/kit/kit_demo_story.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_figure.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_hud_sprites.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_market_script.h"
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

// How far the harbour of a new game is scrolled at tick 30, as a first run
// shows it.
int newGameScroll() {
  const KorvelRun first(writeDemoGameInSpiel, {"-data", "spiel", "-game", "-shot-tick", "30", "-shot", "d.bmp"});
  EXPECT_EQ(first.result.exitCode, 0) << first.result.standardError << first.log;
  return roomScrollOf(kit::readBmp(first.fileBytes("d.bmp")), kit::kitGame().dockside);
}

// The villager's middle on the screen of a new game at tick 30.
ScreenPoint villagerOnScreen() {
  const kit::KitTownsperson& villager = kit::kitTownsfolk().at(2);
  return onScreen(kit::kitGame().dockside, at(kit::kitStartScene().villagerSpot, villager.height * 0.6f),
                  newGameScroll());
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
      "ticks,30", clickAt(villager), "wait,6", onBox, "wait,6.5", onBox, "wait,0.5",
      clickIn(yes ? halvex::DialogueBox::yesRect() : halvex::DialogueBox::noRect()), "wait,0.5", onBox,
      "wait,0.5", "key,return", "wait,0.5", onBox, "wait,0.5", clickAt({136, 154}), clickAt({208, 154}),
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

std::string pointLine(const char* command, const ScreenPoint& p) {
  return std::string(command) + "," + std::to_string(p.x) + "," + std::to_string(p.y);
}

// The market: the hero comes in through the door the robbers follow him
// by; Ctrl+clicks around where he stands strike them down one by one, and
// the robber who comes over from the stage. Then he walks towards the one
// asleep at the front right until it wakes, and back to the door, where
// the companion stands; it follows the party there and falls the same way.
std::vector<std::string> marketLines(bool fighting) {
  const kit::KitRoom& market = kit::kitGame().markt;
  const kit::Point3 arrival = market.exit(1).points.c;
  std::vector<std::string> lines = {"wait,2", "exit,1", "wait,2"};
  if (!fighting) {
    for (int k = 0; k < 90; ++k) lines.emplace_back("ticks,10");
    return lines;
  }
  const auto pointed = [&market](const char* command, const kit::Point3& p) {
    return pointLine(command, onScreen(market, p, 0));
  };
  const auto fight = [&](int clicks) {
    const std::vector<kit::Point3> around = {
        {arrival.x - 60, 90, arrival.z}, {arrival.x + 60, 90, arrival.z}, {arrival.x, 90, arrival.z + 60}};
    for (int k = 0; k < clicks; ++k) {
      lines.insert(lines.end(), {pointed("ctrlclick", around[static_cast<std::size_t>(k) % around.size()]), "ticks,8"});
    }
  };
  fight(60);
  const kit::KitMarketGenerators& generators = kit::kitMarketGenerators();
  const kit::Point3 sleeper = generators.wanderPoints.front();
  const float near = static_cast<float>(generators.wakeDistance) - 30.0f;
  lines.insert(lines.end(), {pointed("click", {sleeper.x - near, 0, sleeper.z}), "wait,2.2",
                             pointed("click", {arrival.x, 0, arrival.z}), "wait,2"});
  fight(45);
  return lines;
}

std::size_t countOf(const std::string& log, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) ++n;
  return n;
}

// How many robbers fight in the market: one a wave, the wanderers and the
// one on the stage; and how many of them fell in the log's text.
std::size_t marketRobbers() {
  const kit::KitMarketGenerators& generators = kit::kitMarketGenerators();
  return static_cast<std::size_t>(generators.waves) + generators.wanderPoints.size() + 1;
}

std::size_t robbersFallen(const std::string& log) {
  const kit::KitGame& game = kit::kitGame();
  return countOf(log, ": " + game.enemy.name + " stirbt\n") + countOf(log, ": " + game.thief.name + " stirbt\n");
}

std::string marketInput(bool fighting) {
  std::string input;
  for (const std::string& line : marketLines(fighting)) input += line + ";";
  return input + "quit";
}

TEST(DemoPlay, CtrlClicksWinTheMarketsFightThatAPartyStandingByLoses) {
  const KorvelRun fight(writeDemoGameInSpiel, {"-data", "spiel", "-game", "-headless", "-input", marketInput(true)});
  ASSERT_EQ(fight.result.exitCode, 0) << fight.result.standardError << fight.log;
  const kit::KitGame& game = kit::kitGame();
  EXPECT_NE(fight.log.find(game.hero.name + " trifft " + game.enemy.name), std::string::npos) << fight.log;
  EXPECT_EQ(robbersFallen(fight.log), marketRobbers()) << fight.log;
  EXPECT_EQ(fight.log.find(": " + game.hero.name + " stirbt"), std::string::npos) << fight.log;
  EXPECT_EQ(fight.log.find("die Gruppe ist tot"), std::string::npos) << fight.log;
  // The hero and the robbers have an attack for every blow they strike (the
  // companion's bare hands lack some, as the kit means them to).
  for (const std::string& fighter : {game.hero.name, game.enemy.name, game.thief.name}) {
    EXPECT_EQ(fight.log.find("Kampf: " + fighter + " hat keinen Angriff"), std::string::npos) << fight.log;
  }

  const KorvelRun idle(writeDemoGameInSpiel, {"-data", "spiel", "-game", "-headless", "-input", marketInput(false)});
  ASSERT_EQ(idle.result.exitCode, 0) << idle.result.standardError << idle.log;
  EXPECT_NE(idle.log.find(": " + game.hero.name + " stirbt"), std::string::npos) << idle.log;
  EXPECT_EQ(idle.log.find(game.hero.name + " trifft"), std::string::npos) << idle.log;
}

}  // namespace

namespace {

// A run of the demo game with an input file of these lines.
struct DemoSequenceRun {
  std::vector<std::string> lines;
  void operator()(const std::string& folder) const {
    kit::writeDemoGame(folder + "/spiel");
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    kit::writeFileAt(folder + "/play.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
  }
};

// The hero's run to a spot near the quay's left end.
std::string leftSpotLine() {
  const kit::KitRoom& room = kit::kitGame().dockside;
  return "walk," + std::to_string(room.ground.x0 + 110) + ",0," + std::to_string(room.ground.z0 + 60);
}

// Where the harbour chest's items land: the chest throws its last item
// 220 out ahead, and each one before it 27 degrees further to one side, the
// sides taking turns (counted back from the last: 0, -1, +1, -2, +2 steps);
// ahead of this chest lies the water, so each lands on the quay's front
// edge straight behind its throw. In the order they fall out.
std::vector<kit::Point3> chestLandings(const kit::KitStartScene& scene, const kit::KitRoom& room, std::size_t count) {
  std::vector<kit::Point3> spots;
  for (auto n = static_cast<int>(count); n >= 1; --n) {
    const int k = (n % 2 == 1 ? 1 : -1) * (n / 2);
    const double angle = (27.0 * k + scene.chestDirection) * 3.14159265358979 / 180.0;
    spots.push_back({static_cast<float>(scene.chestSpot.x + 220.0 * std::sin(angle)), 0.0f, room.ground.z0});
  }
  return spots;
}

// The start of a new game's walk to the harbour chest's items: a click on
// the chest sends the hero from the back of the quay round the board to
// it, and it opens; its items fall out onto the quay's front edge. Then the
// hero runs to a spot on the left, where the view rests at the picture's
// left edge.
std::vector<std::string> openChestLines() {
  const kit::KitRoom& room = kit::kitGame().dockside;
  const ScreenPoint chest = onScreen(room, at(kit::kitStartScene().chestSpot, 25), newGameScroll());
  return {"ticks,30", pointLine("click", chest), "ticks,240", leftSpotLine(), "ticks,90"};
}

// The harbour chest opens (openChestLines) and its five items lie on the
// quay's front edge; a click on each sends the hero to take it (from the
// spot on the left). The ring menu's BACKPACK and INVENT then show the
// status screen with the tiles of the salve, the shield and the sabre, and
// the chest's gold.
TEST(DemoPlay, TheHarbourChestOpensAndItsItemsFillTheStatusScreen) {
  const kit::KitRoom& room = kit::kitGame().dockside;
  const kit::KitStartScene& scene = kit::kitStartScene();
  const std::string leftSpot = leftSpotLine();
  std::vector<std::string> lines = openChestLines();
  lines.push_back("shot,left.bmp");
  const std::size_t given = scene.chestItems.size() - 1;  // one pair is not given
  for (const kit::Point3& spot : chestLandings(scene, room, given)) {
    lines.insert(lines.end(), {leftSpot, "ticks,90", pointLine("click", onScreen(room, spot, 0)), "ticks,90"});
  }
  const halvex::RingPoint backpack = halvex::ringSectorCentre(7, 8);
  const halvex::RingPoint invent = halvex::ringSectorCentre(0, 8);
  lines.insert(lines.end(), {"rclick,320,300", "ticks,15", pointLine("click", {backpack.x, backpack.y}), "ticks,15",
                             pointLine("click", {invent.x, invent.y}), "ticks,15", "shot,status.bmp", "quit"});
  const KorvelRun run(DemoSequenceRun{lines}, {"-data", "spiel", "-game", "-input", "@play.txt", "-speed", "16"});
  ASSERT_FALSE(run.result.timedOut) << run.log;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;
  ASSERT_EQ(roomScrollOf(kit::readBmp(run.fileBytes("left.bmp")), room), 0);
  EXPECT_EQ(countOf(run.log, ": Truhe \xC3\xB6" "ffnen\n"), 1u) << run.log;
  for (const char* item : {"aufheben S\xC3\xA4" "bel\n", "aufheben Lederschild\n"}) {
    EXPECT_NE(run.log.find(item), std::string::npos) << item << run.log;
  }
  EXPECT_EQ(countOf(run.log, ": aufheben "), given) << run.log;

  const halvex::DataRoot root(run.folder.file("spiel"));
  halvex::AssetCache assets(root);
  const Screen status(run, "status.bmp", assets);
  // Tiles in the columns of their classes: the salve 3, the shield 4, the
  // sabre 5; each shows its symbol's middle.
  struct Tile {
    int column;
    std::int32_t icon;
  };
  for (const Tile& tile :
       {Tile{3, kit::kKitBeltPotionIcon}, Tile{4, kit::kKitChestShieldIcon}, Tile{5, kit::kKitSwordIcon}}) {
    const int x = halvex::kTileLeft + halvex::kTileStep * tile.column;
    EXPECT_EQ(status.at(x, halvex::kTileTop), status.colour(kit::demoIconPixel(tile.icon, 0, 0)))
        << "column " << tile.column;
  }
  // The gold counter in the top right corner.
  const std::string gold = std::to_string(kit::kKitChestGold);
  EXPECT_TRUE(status.showsDrawing(gold, [&](halvex::Surface& alone) { halvex::drawCentredWords(alone, assets, 609, 23, gold); }));
}

// The notice of an item just taken, in the top right corner, as the hall
// key's shows it: the first item out of the harbour chest, at the quay's
// left end, taken from the spot on the left. Its name "Schlüssel zur Halle"
// stands one upper-case word a line, the lines 7 pixels apart, each
// word readable on the room's picture and a blank row between a line's
// letters and the next line's.
TEST(DemoPlay, TheHallKeysNoticeShowsEachWordReadableOnALineOfItsOwn) {
  const kit::KitRoom& room = kit::kitGame().dockside;
  const kit::KitStartScene& scene = kit::kitStartScene();
  const kit::Point3 key = chestLandings(scene, room, scene.chestItems.size() - 1).front();
  std::vector<std::string> lines = openChestLines();
  lines.insert(lines.end(), {pointLine("click", onScreen(room, key, 0)), "ticks,90", "shot,key.bmp", "quit"});
  const KorvelRun run(DemoSequenceRun{lines}, {"-data", "spiel", "-game", "-input", "@play.txt", "-speed", "16"});
  ASSERT_FALSE(run.result.timedOut) << run.log;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;
  const std::size_t taken = run.log.find(": aufheben Schl\xC3\xBCssel zur Halle\n");
  ASSERT_NE(taken, std::string::npos) << run.log;
  ASSERT_LT(taken, run.log.find("Bild gespeichert: key.bmp")) << run.log;

  const halvex::DataRoot root(run.folder.file("spiel"));
  halvex::AssetCache assets(root);
  const halvex::Font& small = *assets.font("smalfont");
  const std::vector<std::string> words = halvex::splitUpperWords("Schl\xFCssel zur Halle");
  ASSERT_EQ(words.size(), 3u);
  int above = -1;  // the last row of the line above
  for (std::size_t k = 0; k < words.size(); ++k) {
    SCOPED_TRACE(words[k]);
    const int width = small.textWidth(words[k]);
    const int x = std::min(kScreenWidth - width - 3, kScreenWidth - 32 - width / 2);
    const int y = 58 + 7 * static_cast<int>(k);
    EXPECT_TRUE(readable(run, "key.bmp", small, assets.basePalette(), x, y, words[k]));
    halvex::Surface alone(kScreenWidth, kScreenHeight);
    alone.clear(halvex::test::kUnsetPixel);
    small.drawText(alone, assets.basePalette(), x, y, words[k]);
    int top = kScreenHeight;
    int bottom = -1;
    for (int py = 0; py < kScreenHeight; ++py) {
      for (int px = 0; px < kScreenWidth; ++px) {
        if (alone.pixel(px, py) == halvex::test::kUnsetPixel) continue;
        top = std::min(top, py);
        bottom = std::max(bottom, py);
      }
    }
    EXPECT_GT(top, above + 1) << "no blank row above it";
    above = bottom;
  }
}

std::vector<std::string> shellStart() { return {"wait,1.5", "click,320,353", "wait,1"}; }

// The market's fight won: the robbers beaten, the game ends with the end
// credits, and Escape skips them to the title. The robbers' line comes
// only once every robber has fallen (those of the waves, the one from the
// stage and the one that slept until the hero came near), and none of
// them strikes or casts after it. The thief casts fire at the party, no
// robber heals it.
TEST(DemoPlay, BeatenRobbersEndTheGameWithTheCredits) {
  std::vector<std::string> lines = shellStart();
  for (const std::string& line : marketLines(true)) lines.push_back(line);
  lines.insert(lines.end(),
               {"ticks," + std::to_string(kit::kKitMarketQuietTicks + kit::kKitMarketEndDelay + 30),
                "shot,credits.bmp", "key,esc", "wait,1", "quit"});
  const KorvelRun run(DemoSequenceRun{lines},
                      {"-data", "spiel", "-shell", "-skipintro", "-input", "@play.txt", "-speed", "16"});
  ASSERT_FALSE(run.result.timedOut) << run.log;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;
  const kit::KitGame& game = kit::kitGame();
  const std::string beaten = "log_string(\"Die R\xC3\xA4uber sind geschlagen\")";
  const std::vector<std::string> inOrder = {
      ": " + game.thief.name + " stirbt",
      beaten,
      "Spielende (end_game) in " + game.markt.name,
      "Ablauf: Abspann",
      "Abspann \xC3\xBC" "bersprungen",
      "Ablauf: Hauptmen\xC3\xBC",
  };
  std::size_t from = 0;
  for (const std::string& part : inOrder) {
    const std::size_t at = run.log.find(part, from);
    ASSERT_NE(at, std::string::npos) << part << "\n--- log:\n" << run.log;
    from = at;
  }
  const std::size_t line = run.log.find(beaten);
  EXPECT_EQ(robbersFallen(run.log.substr(0, line)), marketRobbers()) << run.log;
  std::istringstream after(run.log.substr(line));
  for (std::string event; std::getline(after, event);) {
    if (!event.starts_with("Takt ")) continue;
    for (const std::string& robber : {game.enemy.name, game.thief.name}) {
      EXPECT_EQ(event.find(": " + robber + " "), std::string::npos) << event << "\n--- log:\n" << run.log;
    }
  }
  EXPECT_EQ(run.log.find(game.hero.name + " stirbt"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find(game.thief.name + " zaubert Feuer"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("zaubert Leben"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find(" geheilt um"), std::string::npos) << run.log;
}

// A party that stands by in the market falls: in a direct run the hero lies
// on the floor and both portraits turn to their grey pictures; in a run
// through the menus the defeat form follows.
TEST(DemoPlay, AFallenPartyLiesGreyAndMeetsTheDefeatForm) {
  std::vector<std::string> lines = marketLines(false);
  lines.insert(lines.end(), {"ticks,1500", "shot,fallen.bmp", "quit"});
  const KorvelRun direct(DemoSequenceRun{lines}, {"-data", "spiel", "-game", "-input", "@play.txt", "-speed", "16"});
  ASSERT_FALSE(direct.result.timedOut) << direct.log;
  ASSERT_EQ(direct.result.exitCode, 0) << direct.result.standardError << "\n--- log:\n" << direct.log;
  const kit::KitGame& game = kit::kitGame();
  ASSERT_NE(direct.log.find("die Gruppe ist tot"), std::string::npos) << direct.log;
  EXPECT_NE(direct.log.find(game.thief.name + " trifft "), std::string::npos) << direct.log;
  EXPECT_EQ(direct.log.find("Gruppe besiegt"), std::string::npos) << direct.log;

  const halvex::DataRoot root(direct.folder.file("spiel"));
  halvex::AssetCache assets(root);
  const Screen fallen(direct, "fallen.bmp", assets);
  // The grey portrait (both folders use picture 2) in both slots.
  const kit::SprPicture grey = kit::demoPortraitSet("c_gports").images.at(2);
  for (int slot = 0; slot < 2; ++slot) {
    const int x = 22 + 34 * slot;
    EXPECT_EQ(fallen.at(x, 20), fallen.colour(grey.at(x - 22 - grey.offsetX - 34 * slot, 20 - 22 - grey.offsetY)))
        << "slot " << slot;
  }
  // The hero lies where the run's end finds it: none of its shirt where
  // its chest would be standing, some of it beside its feet near the floor.
  const kit::KitRoom& market = game.markt;
  const kit::BmpPicture shot = kit::readBmp(direct.fileBytes("fallen.bmp"));
  const int scroll = roomScrollOf(shot, market);
  std::smatch found;
  ASSERT_TRUE(std::regex_search(direct.log, found, std::regex("Vemur bei (-?[0-9]+) -?[0-9]+ (-?[0-9]+)")))
      << direct.log;
  const kit::Point3 feet{std::stof(found[1]), 0.0f, std::stof(found[2])};
  const auto shirtPixels = [&](float bottom, float top, int across) {
    const ScreenPoint low = onScreen(market, {feet.x, bottom, feet.z}, scroll);
    const ScreenPoint high = onScreen(market, {feet.x, top, feet.z}, scroll);
    int n = 0;
    for (int y = std::max(0, high.y); y <= std::min(479, low.y); ++y) {
      for (int x = std::max(0, low.x - across); x <= std::min(639, low.x + across); ++x) {
        n += isShadeOf(shot.at(x, y), kit::kFigureShirt) ? 1 : 0;
      }
    }
    return n;
  };
  EXPECT_EQ(shirtPixels(120, 170, 6), 0);
  EXPECT_GT(shirtPixels(0, 40, 60), 0);

  std::vector<std::string> shell = shellStart();
  for (const std::string& line : marketLines(false)) shell.push_back(line);
  shell.insert(shell.end(), {"ticks,1500", "shot,defeat.bmp", "quit"});
  const KorvelRun menus(DemoSequenceRun{shell},
                        {"-data", "spiel", "-shell", "-skipintro", "-input", "@play.txt", "-speed", "16"});
  ASSERT_FALSE(menus.result.timedOut) << menus.log;
  ASSERT_EQ(menus.result.exitCode, 0) << menus.result.standardError << "\n--- log:\n" << menus.log;
  EXPECT_NE(menus.log.find("Ablauf: Gruppe besiegt"), std::string::npos) << menus.log;
  const Screen defeat(menus, "defeat.bmp", assets);
  const halvex::Font& font = *assets.font("font");
  const std::string over = assets.text("GAME_O");
  EXPECT_TRUE(defeat.showsText(font, *assets.tintedPalette(1), (640 - font.textWidth(over)) / 2, 160, over));
}

}  // namespace

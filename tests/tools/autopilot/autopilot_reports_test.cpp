// The autopilot's printed lines, its status dump, its overlay lines and
// their drawing.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/rules/character_name_key.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/tools/autopilot_world.h"

namespace halvex::game::test {
namespace {

TEST_F(AutopilotTest, PrintsCompleteLinesOnly) {
  pilot.printMessage("Teil %d", 1);
  pilot.printMessage(" und %s\n", "Teil 2");
  pilot.printMessage("eins\nzwei\n");
  pilot.printMessage("\n");
  pilot.printMessage("offen");
  EXPECT_EQ(lines, (Texts{"Teil 1 und Teil 2", "eins", "zwei", ""}));
  EXPECT_EQ(pilot.printBuffer, "offen");
}

// One print keeps 1023 bytes; a cut through a character of two bytes
// moves back to its start.
TEST_F(AutopilotTest, ALongPrintIsCutToValidUtf8) {
  pilot.printMessage("%s\n", std::string(2000, 'a').c_str());
  pilot.printMessage("\n%s\xC3\xA4\n", std::string(1021, 'b').c_str());  // ä takes bytes 1022 and 1023
  pilot.printMessage("\n");
  // The first cut drops its newline, so the second print's ends that line.
  EXPECT_EQ(lines, (Texts{std::string(1023, 'a'), std::string(1021, 'b')}));
}

TEST_F(AutopilotTest, WithoutAHookLinesGoToStandardOutput) {
  pilot.onLine = nullptr;
  ::testing::internal::CaptureStdout();
  pilot.printMessage("erste\nzweite");
  pilot.printMessage("\n");
  std::fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "erste\nzweite\n");
}

TEST_F(AutopilotTest, OverlayLinesShowTheStepAndTheHelps) {
  pilot.stepCount = 17;
  pilot.routeName = "01_tessival";
  pilot.currentLine = "state tessival/vemhouse 3 60000";
  pilot.helps = {{"a/b", 2}, {"c/d", 3}};
  EXPECT_EQ(pilot.overlayLines(696),
            (Texts{"Schritt 17/696  01_tessival: state tessival/vemhouse 3 60000", "Hilfen: 5"}));
}

class OverlayTest : public TutorialFolderTest {
 protected:
  // The bounding box of the pixels other than the fill colour.
  static Rect painted(const Surface& surface, std::uint32_t fill) {
    int x0 = surface.width(), y0 = surface.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < surface.height(); ++y) {
      for (int x = 0; x < surface.width(); ++x) {
        if (surface.row(y)[x] == fill) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
    return x1 < 0 ? Rect{} : Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }

  DataRoot dataRoot = root();
  AssetCache assets{dataRoot};
  const Font& font = *assets.font("systfont");
};

TEST_F(OverlayTest, TheBoxLiesTopRightAroundItsLines) {
  Surface surface(320, 200);
  surface.fillRect(0, 0, 320, 200, 0xFFFFFF);
  const Texts lines = {"Schritt 1/696  r: go", "Hilfen: 12"};
  const int w = std::max(font.textWidth("Schritt 1/696  r: go"), font.textWidth("Hilfen: 12"));
  const int h = 2 * (font.ascent() + font.descent() + 2) + 8;
  const Rect box = drawOverlayText(surface, assets, lines);
  EXPECT_EQ(box, (Rect{320 - (w + 8), 0, w + 8, h}));
  EXPECT_EQ(painted(surface, 0xFFFFFF), box);  // black box, text inside it
  EXPECT_EQ(surface.row(2)[box.x + 2], 0u);
  EXPECT_EQ(drawOverlayText(surface, assets, {}), (Rect{320 - 8, 0, 8, 8}));
}

TEST_F(OverlayTest, ALineWiderThanTheSurfaceTakesItsWholeWidth) {
  Surface surface(64, 48);
  const Rect box = drawOverlayText(surface, assets, {std::string(40, 'W')});
  EXPECT_EQ(box, (Rect{0, 0, 64, font.ascent() + font.descent() + 2 + 8}));
}

// A kit room with one of each thing the dump lists: the dockside with
// the hero (a sword equipped, a bundle of potions and food), a hostile, an
// invisible, a dead, a walking and a talkable figure, its exit 1 locked and
// a second exit record, closed; a looping and a stopped animation; its
// click zones; a floor item with a definition and one without; gold; the
// map's places; script calls since the room was noted and more than 12
// dialogue lines.
class StatusDumpTest : public AutopilotTest {
 protected:
  static constexpr std::int32_t kUndefinedType = 200;  // past the item table
  static constexpr std::int32_t kShortSword = 16;

  void SetUp() override {
    AutopilotTest::SetUp();
    world.startInRoom(kit::kKitStartRoom, -1, 0);
    pilot.tick();  // the room note
    lines.clear();
    hero = world.selectedCharacter();
    hero->position = {-100, 0, 40};
  }

  // A figure at the position with 7 of 12 hit points.
  std::int32_t place(const std::string& name, Vec3 position, std::int32_t templateIndex = -1) {
    Character* character = world.createCharacter(name, position, 0.0f, templateIndex);
    character->position = position;
    if (templateIndex < 0) {
      character->hitPoints = 7;
      character->maxHitPoints = 12;
    }
    return character->id;
  }
  // A point of the kit as the dump prints it.
  static std::string at(const kit::Point3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f %.0f %.0f", p.x, p.y, p.z);
    return text;
  }
  static kit::Point3 centre(const std::vector<kit::Point3>& outline) {
    kit::Point3 sum{0, 0, 0};
    for (const kit::Point3& p : outline) sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
    const auto n = static_cast<float>(outline.size());
    return {sum.x / n, sum.y / n, sum.z / n};
  }

  Character* hero = nullptr;
};

TEST_F(StatusDumpTest, AnEmptyRoomPrintsTheHeaderTheGoldAndTheThreeLists) {
  world.characters.clear();
  world.party.clear();
  world.room->exits.clear();
  world.room->clickZones.clear();
  world.roomAnimations.clear();
  world.storyState.places.clear();
  world.storyState.placesRead = 1;
  pilot.dumpStatus();
  EXPECT_EQ(lines, (Texts{
                       "     --- tessival/dockside Variante 0 Zustand 0, Takt " + std::to_string(world.tickCount) +
                           ", Eingabe 1, Dialog kein Dialog :, Film ",
                       "       Gold 0, Rucksack:",
                       "       Weltkarte:",
                       "       Skriptfunktionen ohne Umsetzung seit Betreten:",
                       "       letzte Dialogzeilen:",
                   }));
}

TEST_F(StatusDumpTest, WithoutARoomOnlyTheTickIsPrinted) {
  World empty{root(), nullptr, nullptr, &items, nullptr, nullptr, gameWorldRules()};
  Autopilot idle{root(), empty, items};
  idle.onLine = [this](const std::string& line) { lines.push_back(line); };
  idle.dumpStatus();
  EXPECT_EQ(lines, Texts{"     --- kein Raum geladen, Takt 0"});
}

TEST_F(StatusDumpTest, ListsEverythingOfTheRoom) {
  const kit::KitGame& game = kit::kitGame();
  const std::string room = kit::kKitStartRoom;
  // Figures.
  const std::int32_t enemy = place(game.enemy.name, {200, 0, 100}, game.enemyType);
  const std::int32_t ghost = place("nSchatten", {10, 0, 20});
  world.variables.setObjectWord(ghost, kCharacterWordKind, kCharacterFlagsWord, kInvisibleFlag);
  const std::int32_t dead = place("nTot", {-50, 0, -60});
  world.findCharacter(dead)->dead = 1;
  const std::int32_t walker = place("nGeher", {0, 0, 0});
  ASSERT_TRUE(world.walkTo(*world.findCharacter(walker), {30.4f, 0, 60.6f}, true));
  place(kit::kitDialogue().villager, {-20, 0, 80});
  combat.findCombatant(enemy)->engaged = true;
  // Exits: 1 locked by its key bit, a second record of door 0 closed.
  world.variables.setRoomWord(room, kFirstExitFlagKey + 4, kExitKeyDoor | kExitOpen);
  RoomExit closed = world.room->exits.front();
  closed.exitNumber = 0;
  world.room->exits.push_back(closed);
  // Animations.
  RoomAnimation flag;
  flag.name = "Fahne";
  flag.frameCount = 8;
  flag.msPerFrame = 100.0;
  flag.loop = 1;
  RoomAnimation doves;
  doves.name = "Tauben";
  doves.frameCount = 6;
  doves.msPerFrame = 66.66;
  doves.stopped = 1;
  world.roomAnimations = {flag, doves};
  // Items.
  const std::string key = characterNameKey(*hero);
  items.giveItem(key, kShortSword, 1, true);
  combat.equipItem(hero->id, kShortSword);
  items.giveItem(key, kit::kKitHealingPotion, 3, false);
  items.giveItem(key, kit::kKitFood, 1, false);
  items.dropItem(world, items.giveItem(key, kit::kKitFood, 1, false), {40, 0, -20});
  ItemRecord unknown;
  unknown.id = items.state.nextSerial++;
  unknown.type = kUndefinedType;
  unknown.place = ItemPlace::InRoom;
  unknown.room = room;
  items.state.records.push_back(unknown);
  items.state.money = 120;
  // Script calls answered by nobody: two more of one seen before the
  // entry, one not seen before, one as often as before.
  pilot.roomEntryCalls[17] = 4;
  pilot.roomEntryCalls[300] = 9;
  world.api.callCounts[17] = 6;
  world.api.callCounts[300] = 9;
  world.api.callCounts[5] = 1;
  // Dialogue lines: five short conversations of the global text, three
  // entries each.
  const std::string event = kit::kitDialogue().globalEvent;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(world.dialogue().start(event, ""));
    for (int k = 0; k < 5 && world.dialogue().state() != kDialogueNone; ++k) world.dialogue().next();
  }

  pilot.dumpStatus();

  const kit::KitRoom& dockside = game.dockside;
  const kit::KitExit& exit = dockside.exit(1);
  std::string dialogue;
  // The last 12 entries of 15: the last four conversations.
  for (int i = 0; i < 4; ++i) dialogue += " | start " + event + ": " + event + "_1 | " + event + "_A | ende " + event;
  const Texts expected = {
      "     --- tessival/dockside Variante 0 Zustand " +
          std::to_string(world.variables.getRoomWord(room, kRoomStateKey)) + ", Takt " +
          std::to_string(world.tickCount) + ", Eingabe 1, Dialog kein Dialog :, Film ",
      "       Held HVEMUR bei -100 0 40, HP " + std::to_string(game.hero.hitPoints) + "/" +
          std::to_string(game.hero.hitPoints),
      "         Waffe " + std::to_string(kShortSword) + ", Schild -1, Fernwaffe -1, Kampfphase 0",
      "       Figur " + game.enemy.name + " (Gegner) bei 200 0 100, HP " + std::to_string(game.enemy.hitPoints) +
          "/" + std::to_string(game.enemy.hitPoints),
      "         Phase 0, KI 2, bemerkt 1, Ziel 0, Zwang 0, angehalten 0",
      "       Figur nSchatten (unsichtbar) bei 10 0 20, HP 7/12",
      "       Figur nTot bei -50 0 -60, HP 7/12 tot",
      "       Figur nGeher bei 0 0 0, HP 7/12 läuft nach 30 60",
      "       Figur " + kit::kitDialogue().villager + " bei -20 0 80, HP 7/12 ansprechbar",
      "       Ausgang 1 nach tessival/markt (Schloss) bei " + at(exit.points.d),
      "       Ausgang 0 nach tessival/markt (gesperrt) bei " + at(exit.points.d),
      "       Animation Fahne: 8 Bilder je 100.0 ms, Schleife",
      "       Animation Tauben: 6 Bilder je 66.7 ms, wartet",
      "       Klickfläche 7 bei " + at(centre(dockside.clickZone)),
      "       Klickfläche 20 bei " + at(centre(dockside.collisionZone)),
      "       am Boden: 25 brot",
      "       am Boden: 200 ?",
      "       Gold 120, Rucksack: 16* 21x3 25",
      "       Weltkarte: demo/halle keller/gruft tessival/dockside tessival/markt ovlen/h_camptp",
      "       Skriptfunktionen ohne Umsetzung seit Betreten: 5(x1) 17(x2)",
      "       letzte Dialogzeilen:" + dialogue,
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace halvex::game::test

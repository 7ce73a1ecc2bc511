/*
 * Adds the tutorial's two rooms and rewrites the start room so that a new game plays the opening.
 * dockside starts the hero's event and then changes scene to vemhouse; vemhouse runs the lessons
 * and a practice fight after a return from veminner; veminner makes the chest. Each script is
 * generated as text from kitTutorial() and kitGame() and assembled by sctBytes. The .eng texts are
 * keyed from the same words upper-cased, so script event names and text keys must change together.
 * addKitTutorial writes over dockside's files under the halvex folder without listing them again.
 */
#include "tests/kit/kit_tutorial.h"

#include <cctype>

#include "tests/kit/demo_data_scripts.h"
#include "tests/kit/eng_file.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_rooms.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

// The practice enemy's facing, passed to create_enemy as its last argument.
constexpr std::int32_t kEnemyFacing = 90;

// A plain room of the area tessival: a ground with a raised floor behind
// it, an exit in the left wall and, with rightTarget, one in the right.
KitRoom tutorialRoom(const std::string& name, const std::string& roomName, std::uint8_t number) {
  KitRoom room;
  room.name = name;
  room.areaName = "Tessival";
  room.roomName = roomName;
  room.area = 2;
  room.room = number;
  room.camera.eye = {0, 380, -680};
  room.camera.target = {0, 0, 40};
  room.ground = {-320, -240, 320, 160, 0};
  room.raised = {-320, 160, 320, 280, 30};
  room.island = {400, -200, 480, -100, 0};
  room.clickZone = lyingOutline(-220, -200, -140, -120, 0);
  room.collisionZone = uprightOutline({250, 0, 140}, {150, 0, 140}, 100);
  return room;
}

KitExit leftExitKitTutorial(std::uint8_t number, const std::string& target, std::uint8_t targetExit, std::uint8_t doorSet) {
  // The left exit's wall is x −320; its outline runs from z 50 to z −50, the reverse of the right
  // exit's.
  return {number, target, targetExit, doorSet, {{-320, 55, 0}, {-290, 0, 0}, {-250, 0, 0}, {-315, 0, 0}},
          uprightOutline({-320, 0, 50}, {-320, 0, -50}, 110)};
}

KitExit rightExitKitTutorial(std::uint8_t number, const std::string& target, std::uint8_t targetExit, std::uint8_t doorSet) {
  return {number, target, targetExit, doorSet, {{320, 55, 0}, {290, 0, 0}, {250, 0, 0}, {315, 0, 0}},
          uprightOutline({320, 0, -50}, {320, 0, 50}, 110)};
}

KitTutorial makeTutorial() {
  // Reads kitGame(), so the enemy and chest names and the enemy type follow the kit game's own
  // definitions.
  KitTutorial t;
  t.heroEvent = "s_vmrhur";
  t.lessonWords = {"l_attack", "l_shield", "l_winken"};
  // Ticks counted after one lesson's dialogue ends before the next begins.
  t.lessonGap = 20;
  t.enemyName = kitGame().enemy.name;
  t.enemyType = kitGame().enemyType;
  t.enemySpot = {120, 0, -60};
  t.chestName = kitGame().chest.name;
  t.chestSpot = {100, 0, -120};
  t.chestItems = {kKitSword, kKitHomeShield};
  return t;
}

std::string upper(std::string text) {
  // The cast to unsigned char keeps std::toupper defined for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// vemhouse's: word 8 set to 1 on the first entry; back from veminner (its
// word 8 set) the lessons, the practice enemy and, at its death, word 8 = 3.
std::string houseScript() {
  const KitTutorial& t = kitTutorial();
  const KitRoom& inner = kitGame().veminner;
  // The test for 1 comes before the step from 0 to 1; in the other order the first entry would set
  // 1 and be tested for the return at once.
  const std::string init = R"(
      if (var(4, 9, 8) == 1) {
        if (call fn_130(addr(innerArea), addr(innerRoom)) == 1) {
          var(4, 9, 8) = 2
          word(lesson) = 1
        }
      }
      if (var(4, 9, 8) == 0) {
        var(4, 9, 8) = 1
      }
)";
  std::string tick;
  // lesson is the tick's state, wait counts idle ticks, and enemy holds the practice enemy's
  // handle.
  std::string data = "      lesson: word 0\n      wait: word 0\n      enemy: word 0\n";
  // Splits the room name at its slash: "tessival/veminner" gives area "tessival" and, through
  // leaf(), room "veminner".
  data += "      innerArea: string \"" + inner.name.substr(0, inner.name.find('/')) + "\"\n";
  data += "      innerRoom: string \"" + inner.leaf() + "\"\n";
  data += "      enemySpot: " + spotWords(t.enemySpot) + "\n      system: string \"system\"\n";
  const auto n = static_cast<std::int32_t>(t.lessonWords.size());
  // Lesson i owns two states: 2i + 1 starts its dialogue and 2i + 2 waits; with three words these
  // are 1 and 2, 3 and 4, then 5 and 6.
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string start = std::to_string(2 * i + 1);
    const std::string waiting = std::to_string(2 * i + 2);
    const std::string next = std::to_string(2 * i + 3);
    const std::string label = "lesson" + std::to_string(i);
    tick += "      if (word(lesson) == " + start + ") {\n        word(lesson) = " + waiting +
            "\n        call start_dialog(addr(system), addr(" + label + "))\n      }\n";
    // Idle ticks are counted only while fn_109 returns 0. After lessonGap (20) of them, wait
    // resets to 0 and the state moves to the next lesson's start.
    tick += "      if (word(lesson) == " + waiting + ") {\n        if (call fn_109() == 0) {\n"
            "          word(wait) += 1\n          if (word(wait) >= " + std::to_string(t.lessonGap) +
            ") {\n            word(wait) = 0\n            word(lesson) = " + next + "\n          }\n        }\n      }\n";
    data += "      " + label + ": string \"" + t.lessonWords[static_cast<std::size_t>(i)] + "\"\n";
  }
  // With three lessons, state 7 spawns the enemy and state 8 waits for its death.
  const std::string fight = std::to_string(2 * n + 1);
  const std::string fighting = std::to_string(2 * n + 2);
  tick += "      if (word(lesson) == " + fight + ") {\n        word(lesson) = " + fighting +
          "\n        word(enemy) = call create_enemy(" + std::to_string(t.enemyType) + ", 0, addr(enemySpot), " +
          std::to_string(kEnemyFacing) + ")\n      }\n";
  // Once no enemy is left, word 8 becomes 3 and the state becomes 9, which no branch handles, so
  // the tick does nothing more.
  tick += "      if (word(lesson) == " + fighting + ") {\n        if (call get_num_of_enemies() == 0) {\n"
          "          var(4, 9, 8) = 3\n          word(lesson) = " + std::to_string(2 * n + 3) + "\n        }\n      }\n";
  return kitRoomScriptText(init, data, tick);
}

// veminner's: its exit opened on every entry, at once rather than by the
// clearance check; the chest on the first entry.
std::string innerScript() {
  const KitTutorial& t = kitTutorial();
  // The item list holds a pair per type, "type 0", ended by "-1 0": for two items, "word A 0 B 0
  // -1 0".
  std::string items = "word";
  for (const std::int32_t type : t.chestItems) items += " " + std::to_string(type) + " 0";
  items += " -1 0";
  // var(4, 9, 12) is set on every entry; only the first entry, with word 8 still 0, sets the
  // inventory pointer and creates the chest.
  const std::string init = R"(
      var(4, 9, 12) = 2
      if (var(4, 9, 8) == 0) {
        var(4, 9, 8) = 1
        var(global_inventory_p) = addr(chestItems)
        word(chest) = call create_char(addr(chestSpot), addr(chestName), 0, 0)
      }
)";
  const std::string data = "      chest: word 0\n      chestSpot: " + spotWords(t.chestSpot) +
                           "\n      chestItems: " + items + "\n      chestName: string \"" + t.chestName + "\"\n";
  return kitRoomScriptText(init, data, "");
}

EngFile docksideEng() {
  EngFile eng = kitDocksideEng();
  // "s_vmrhur" becomes the event S_VMRHUR, with its topic S_VMRHUR_1 pointing at the record
  // VMR_HAUS.
  const std::string name = upper(kitTutorial().heroEvent);
  eng.events.push_back(engEvent(name, "", {name + "_1"}));
  eng.topics.push_back(engTopic(name + "_1", {"VMR_HAUS"}));
  eng.records.push_back({"VMR_HAUS", "VEMUR", "GREY", "", "Zeit, nach Hause zu gehen."});
  return eng;
}

EngFile houseEng() {
  EngFile eng;
  for (const std::string& word : kitTutorial().lessonWords) {
    // "l_attack" gives the event SYSTEM with qualifier L_ATTACK, its topic SYS_L_ATTACK_1 and
    // record SYS_L_ATTACK.
    const std::string key = "SYS_" + upper(word);
    eng.events.push_back(engEvent("SYSTEM", upper(word), {key + "_1"}));
    eng.topics.push_back(engTopic(key + "_1", {key}));
    // The hex escape is closed off as its own literal, so the following "b" is not read as a
    // further hex digit.
    eng.records.push_back({key, "VEMUR", "GREY", "", "\xDC" "bung: " + word});
  }
  return eng;
}

// For vemhouse this is levels/tessival/vemhouse/vemhouse.sct.
std::string scriptPathKitTutorial(const KitRoom& room) { return "levels/" + room.name + "/" + room.leaf() + ".sct"; }

}  // namespace

const KitTutorial& kitTutorial() {
  // Built on first use; makeTutorial reads kitGame(), so kitGame() must not call back into this
  // function.
  static const KitTutorial tutorial = makeTutorial();
  return tutorial;
}

KitStartRoomPart kitTutorialDocksidePart() {
  const KitRoom& house = kitGame().vemhouse;
  // The tutorial word runs 1 → 2 when the dialogue starts, then 2 → 3 once fn_109 returns 0,
  // changing scene to vemhouse; state 3 is final.
  const std::string tick = R"(
      if (word(tutorial) == 1) {
        word(tutorial) = 2
        call start_dialog(addr(tutorialEvent), addr(tutorialQualifier))
      }
      if (word(tutorial) == 2) {
        if (call fn_109() == 0) {
          word(tutorial) = 3
          call fn_230(addr(houseArea), addr(houseRoom), 0, 0)
        }
      }
)";
  const std::string data = R"(
      tutorial:          word 0
      tutorialEvent:     string ")" + kitTutorial().heroEvent + R"("
      tutorialQualifier: string ""
      houseArea:         string ")" + house.name.substr(0, house.name.find('/')) + R"("
      houseRoom:         string ")" + house.leaf() + R"("
)";
  // The init part only sets the word to 1; the tick does the rest on the following ticks.
  return {"        word(tutorial) = 1\n", data, tick};
}

KitRoom kitVemhouseRoom() {
  KitRoom room = tutorialRoom(kKitTutorialHouse, "Vemhouse", 2);
  // Exit 0 leads back to the start room's exit 1 with door set 0; exit 2 leads to veminner's exit
  // 0 with door set 1.
  room.exits = {leftExitKitTutorial(0, kKitStartRoom, 1, 0), rightExitKitTutorial(2, kKitTutorialInner, 0, 1)};
  room.initialWords[2] = kKitExitOpen;
  room.initialWords[4] = kKitExitOpen;
  room.script = scriptPathKitTutorial(room);
  return room;
}

KitRoom kitVeminnerRoom() {
  KitRoom room = tutorialRoom(kKitTutorialInner, "Veminner", 3);
  room.exits = {leftExitKitTutorial(0, kKitTutorialHouse, 2, 0)};
  room.initialWords[2] = kKitExitOpen;
  room.script = scriptPathKitTutorial(room);
  return room;
}

void addKitTutorial(MinimalGameFolder& game) {
  const KitGame& kit = kitGame();
  addKitTutorialRooms(game);
  // The new rooms' scripts and vemhouse.eng go through addDataFiles, which also lists them.
  addDataFiles(game, {{kit.vemhouse.script, sctBytes(houseScript(), scriptNames())},
                      {kit.veminner.script, sctBytes(innerScript(), scriptNames())},
                      {"levels/" + kit.vemhouse.name + "/vemhouse.eng", writeEng(houseEng())}});
  // Written before by the kit game; listed there already.
  const std::string data = game.folder + "/halvex/";
  // dockside's script is rebuilt with the tutorial part added to the kit start room's script.
  writeFileAt(data + kit.dockside.script,
              sctBytes(kitStartRoomScriptText({kitTutorialDocksidePart()}), scriptNames()));
  writeFileAt(data + "levels/" + kit.dockside.name + "/dockside.eng", writeEng(docksideEng()));
  // The file at kDemoLevels is replaced with tutorialLevelsText's script.
  writeFileAt(data + kDemoLevels, sctBytes(tutorialLevelsText(), scriptNames()));
}

}  // namespace kit

/*
 * Builds the boss hall's test data: the boss folder's box model, data script and animations, the
 * victim's model, the hall's compiled room script, its conversation file and two silent speech
 * clips. hallFiles gathers every file into one list, which addKitHall builds once and writes into
 * each game folder it is given. kitHallRoom caches the room description from makeHallRoom, and the
 * hall script is stored at that room's script path. addKitHallTemplates appends the hall's
 * character templates to a template list in index order and fills any gaps with placeholders.
 */
#include "tests/kit/kit_hall.h"

#include "common/files.h"
#include "tests/kit/anm_writer.h"
#include "tests/kit/box_model.h"
#include "tests/kit/chr_writer.h"
#include "tests/kit/demo_characters.h"
#include "tests/kit/reading_time.h"
#include "tests/kit/room_writer.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"

namespace kit {
namespace {

using namespace cells;

// Every boss-folder file lies under chars/koloss/; for example, "apocfly.anm" becomes
// "chars/koloss/apocfly.anm".
std::string folderPathKitHall(const std::string& file) { return std::string("chars/") + kKitKolossFolder + "/" + file; }

// Builds the boss folder's data script: the stats, a movement table that overrides the slots of
// kitKolossSlots, and a table for the boss's single attack.
DataTableScript kolossScript() {
  DataTableScript script;
  // Each entry takes the stat of the same index in kKitKolossStats, so both arrays must keep nine
  // entries. The offsets step by 4 up to 32 and then jump to 44.
  const std::uint32_t statWords[] = {4, 8, 12, 16, 20, 24, 28, 32, 44};
  // Block 3 receives each stat at its listed word, so kKitKolossStats[8] (10) goes to word 44.
  for (std::size_t i = 0; i < std::size(statWords); ++i) script.setTypedWord(3, statWords[i], kKitKolossStats[i]);
  script.setGlobal("override_movement_anims_table", "movement_table");
  script.block("movement_table", {ptr("movement_rows")});
  std::vector<TableCell> rows;
  // Each slot gives one row: its animation name, then five words beginning with the slot number.
  for (const KitKolossSlot& slot : kitKolossSlots()) {
    rows.push_back(str(slot.animation));
    rows.push_back(cells::words({slot.slot, 0, 0, 0, 0}));
  }
  // An all-zero row follows the last slot row.
  rows.push_back(zeros(6));
  script.block("movement_rows", rows);
  script.setGlobal("override_attack_anims_table", "attacks");
  // The attack row holds the code word 0x10000, the animation name, a word group whose fourth word
  // is the hit frame kKitKolossAttackHit, and ten zero cells.
  script.block("attacks", {word(0x10000), str(kKitKolossAttack),
                           cells::words({2, 3, 0, kKitKolossAttackHit, 0, 7, 8, 9}), zeros(10)});
  return script;
}

// Formats a three-word data line for the room script. For example, spot("bossSpot", {300, 625,
// 7000}) gives "      bossSpot: word 300 625 7000\n".
std::string spot(const char* name, const KitSpot& s) {
  return std::string("      ") + name + ": word " + std::to_string(s.x) + " " + std::to_string(s.y) + " " +
         std::to_string(s.z) + "\n";
}

// The init part runs only while the entries word reads 1, so the boss, victim, flyer and demons
// are created on the first entry only. Each call that uses word(boss), word(flyer) or word(demon)
// comes after the statement that stores that id. The second fire demon's id is not kept.
std::string hallScriptText() {
  const std::string init = R"(
      if (word(entries) == 1) {
        word(boss) = call create_enemy()" + std::to_string(kKitSinkingBossType) + R"(, 0, addr(bossSpot), 0)
        call freeze_enemy(word(boss))
        call fn_2(word(boss))
        call create_char(addr(victimSpot), addr(victimName), 0, 0)
        call start_dialog(addr(event), addr(qualifier))
        word(flyer) = call create_enemy()" + std::to_string(kKitFlyerType) + R"(, 0, addr(hoverSpot), 0)
        call fn_83(word(flyer), 2)
        call fn_301(word(flyer))
        word(demon) = call create_enemy()" + std::to_string(kKitFireDemonType) + R"(, 0, addr(demonSpot), 0)
        call set_char_lvl(word(demon), 10)
        call create_enemy()" + std::to_string(kKitFireDemonType) + R"(, 0, addr(demonSpot), 0)
        call fn_133()
        call fn_308()
        word(ready) = call fn_55(word(boss), 13)
        word(idle) = call fn_92(word(boss))
      }
)";
  // The resumed word makes resume_conversation run exactly once: only on the first tick on which
  // fn_101 of the boss with 2 returns 6.
  const std::string tick = R"(
      if (word(resumed) == 0) {
        if (call fn_101(word(boss), 2) == 6) {
          call resume_conversation()
          word(resumed) = 1
        }
      }
)";
  // The order of these data items fixes their word numbers, which the kKitHall*Word constants in
  // the header name (boss 3 through demon 8). Reordering these lines would make those constants
  // point at the wrong data.
  const std::string data = "      boss: word 0\n      flyer: word 0\n      resumed: word 0\n      ready: word 0\n"
                           "      idle: word 0\n      demon: word 0\n" +
                           spot("bossSpot", kKitHallBossSpot) + spot("victimSpot", kKitHallVictimSpot) +
                           spot("hoverSpot", kKitHallHoverSpot) + spot("demonSpot", kKitHallDemonSpot) +
                           "      victimName: string \"" + kKitHallVictimName + "\"\n      event: string \"" +
                           kKitHallEvent + "\"\n      qualifier: string \"NULL\"\n";
  // kitRoomScriptText merges the three parts into one script text; hallFiles assembles it with
  // sctBytes.
  return kitRoomScriptText(init, data, tick);
}

// Each text serves twice: kitHallEng uses it as a record line, and speech() uses it to size that
// line's clip, so editing a text changes its clip length too.
constexpr const char* kThreatText = "Wer wagt es, meine Halle zu betreten?";
constexpr const char* kBlowText = "Dann sp\xFCrt meine Faust!";

// 8-bit PCM silence at 8000 Hz, as long as a slow reader needs for the text.
std::vector<std::uint8_t> speech(const char* text) { return silentSpeechWav(readingTicks(text), 8000); }

// The boss's box spans 80 × 220 × 40 and the victim's 50 × 170 × 20. The victim's path is built by
// hand because it lies outside the boss folder.
std::vector<DataFile> hallFiles() {
  std::vector<DataFile> files = {
      {folderPathKitHall(std::string(kKitKolossFolder) + ".chr"),
       writeChr(boxModel({{-1, {0, 0, 0}, {-40, 0, -20}, {40, 220, 20}}}))},
      {folderPathKitHall(std::string(kKitKolossFolder) + ".sct"), kolossScript().bytes()},
      {folderPathKitHall("apocfly.anm"), writeAnm(strideAnimation(kKitFlyLastFrame, {0.0f, 0.0f}))},
      {std::string("chars/") + kKitHallVictimFolder + "/" + kKitHallVictimFolder + ".chr",
       writeChr(boxModel({{-1, {0, 0, 0}, {-25, 0, -10}, {25, 170, 10}}}))},
      {kitHallRoom().script, sctBytes(hallScriptText(), scriptNames())},
      {"levels/ovlen/halle/halle.eng", writeEng(kitHallEng())},
      {"levels/ovlen/halle/kol_drohung.wav", speech(kThreatText)},
      {"levels/ovlen/halle/kol_schlag.wav", speech(kBlowText)},
  };
  // Animation file names are the lowercased animation names; for example, "Hieb" becomes
  // chars/koloss/hieb.anm.
  files.push_back({folderPathKitHall(halvex::toLower(kKitKolossAttack) + ".anm"),
                   writeAnm(strideAnimation(kKitKolossAttackLastFrame, {0.0f, 0.0f}))});
  // One animation file per movement slot, each ending at that slot's lastFrame.
  for (const KitKolossSlot& slot : kitKolossSlots()) {
    files.push_back({folderPathKitHall(halvex::toLower(slot.animation) + ".anm"),
                     writeAnm(strideAnimation(slot.lastFrame, {0.0f, 0.0f}))});
  }
  return files;
}

// The single exit (number 1) leads to kKitStoreRoom; initialWords[3] = 2 marks it open.
KitRoom makeHallRoom() {
  KitRoom room;
  room.name = kKitHallRoom;
  room.areaName = "Ovlen";
  room.roomName = "Halle";
  room.area = 3;
  room.room = 4;
  room.camera.eye = {545, 1500, 5400};
  room.camera.target = {545, 625, 7400};
  room.ground = {-1200, 6300, 2100, 8500, 625};
  room.raised = {-1200, 8500, 2100, 8700, 660};
  room.island = {2300, 6300, 2400, 6400, 625};
  room.exits = {{1, kKitStoreRoom, 0, 0, {{-1200, 680, 7000}, {-1170, 625, 7000}, {-1130, 625, 7000}, {-1195, 625, 7000}},
                 uprightOutline({-1200, 625, 7050}, {-1200, 625, 6950}, 110)}};
  room.clickZone = {{1800, 625, 6400}, {1900, 625, 6400}, {1900, 625, 6500}, {1800, 625, 6500}};
  room.collisionZone = uprightOutline({1000, 625, 8400}, {900, 625, 8400}, 100);
  room.initialWords[3] = 2;  // exit 1 open
  room.script = "levels/ovlen/halle/halle.sct";
  return room;
}

}  // namespace

// Built on the first call; every caller then shares the same static object, including hallFiles
// when it takes the script path.
const KitRoom& kitHallRoom() {
  static const KitRoom room = makeHallRoom();
  return room;
}

// The event name and the qualifier "NULL" match the two strings the hall script passes to
// start_dialog. The topic plays the threat, a BREAK, then the blow. The record names match the
// .wav file names in hallFiles apart from case.
EngFile kitHallEng() {
  EngFile eng;
  EngEventEntry event;
  event.name = kKitHallEvent;
  event.qualifier = "NULL";
  event.topics = {"KOLOSS_1"};
  eng.events = {event};
  EngTopicEntry topic;
  topic.name = "KOLOSS_1";
  topic.entries = {"KOL_DROHUNG", "BREAK", "KOL_SCHLAG"};
  eng.topics = {topic};
  eng.records = {{"KOL_DROHUNG", "KOLOSS", "RED", "", kThreatText}, {"KOL_SCHLAG", "KOLOSS", "RED", "", kBlowText}};
  return eng;
}

// Linear search over kitKolossSlots: slot 131 gives 39, while an unlisted slot such as 40 gives 0.
std::uint32_t kitKolossLastFrame(std::int32_t slot) {
  for (const KitKolossSlot& entry : kitKolossSlots()) {
    if (entry.slot == slot) return entry.lastFrame;
  }
  return 0;
}

// Templates must come in ascending index order. Each gap from next up to a template's index gets a
// "hallspareN" placeholder with class word 0 and type word −1. For example, with firstFree 20, the
// templates 20 to 24 follow one another with no gap, spares 25 to 99 come next, then 100, spares
// 101 to 104, and 105. The list then ends at index 105, one below kKitTemplateCount.
void addKitHallTemplates(std::vector<TableCell>& list, DataTableScript& templates, std::int32_t firstFree) {
  std::int32_t next = firstFree;
  for (const KitHallTemplate& entry : kitHallTemplates()) {
    // If firstFree already lies past an entry's index, no spares are added. The entry is still
    // appended, and next jumps to index + 1.
    for (; next < entry.index; ++next) {
      const std::string name = "hallspare" + std::to_string(next);
      list.insert(list.end(), {ptr(name), word(0)});
      templates.block(name, {ptr(name + "_name"), words({0, -1, -1}), word(-1), label(name + "_name"), text("")});
    }
    const std::string name = "hall" + std::to_string(entry.index);
    list.insert(list.end(), {ptr(name), word(0)});
    templates.block(name, {ptr(name + "_name"), words({entry.classWord, entry.typeWord, -1}), word(-1),
                           words({5, 1}), label(name + "_name"), text(entry.name)});
    next = entry.index + 1;
  }
}

// The file list is built on the first call and then reused for every later game folder.
void addKitHall(MinimalGameFolder& game) {
  static const std::vector<DataFile> files = hallFiles();
  addDataFiles(game, files);
}

}  // namespace kit

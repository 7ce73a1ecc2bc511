/*
 * Builds the arena's files once and hands them to the game folder. The room script is compiled
 * from text, the foe folder's .chr comes from two boxes and its .sct from a data table script, and
 * there is one still .anm for each overridden movement slot and each attack. addKitArena builds
 * the list on its first call and adds the same list on every call.
 */
#include "tests/kit/kit_arena.h"

#include "common/files.h"
#include "tests/kit/anm_writer.h"
#include "tests/kit/box_model.h"
#include "tests/kit/chr_writer.h"
#include "tests/kit/data_table_script.h"
#include "tests/kit/demo_characters.h"
#include "tests/kit/kit_turm.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"

namespace kit {
namespace {

using namespace cells;

constexpr std::int32_t kFoeFacing = -90;  // towards the hero, who stands on its −x side

std::string folderPath(const std::string& file) { return std::string("chars/") + kKitGruntFolder + "/" + file; }

// The body box spans x −30..30, y 0..140 and z −10..10. The second box is placed at height 140, on
// top of the body.
ChrModel gruntModel() {
  return boxModel({
      {-1, {0, 0, 0}, {-30, 0, -10}, {30, 140, 10}},
      {0, {0, 140, 0}, {-10, 0, -10}, {10, 24, 10}},
  });
}

// Stat words pair up index by index with kKitGruntStats: LEVEL 2 goes to typed word 4 and
// ARMOUR_CLASS 8 to word 44.
DataTableScript gruntScript() {
  DataTableScript script;
  const std::uint32_t statWords[] = {4, 8, 12, 16, 20, 24, 28, 32, 44};
  for (std::size_t i = 0; i < std::size(statWords); ++i) script.setTypedWord(3, statWords[i], kKitGruntStats[i]);
  for (const std::int32_t weapon : {-1, kKitAxe, kKitSword}) {
    script.addStatement("call fn_84(0, " + std::to_string(weapon) + ")");
  }
  script.setGlobal("override_movement_anims_table", "movement_table");
  script.setGlobal("override_attack_anims_table", "attacks");
  script.block("movement_table", {ptr("movement_rows")});
  // Each movement row is the animation name and five words beginning with the slot, six cells in
  // all. zeros(6) is an all-zero row of the same width that ends the table.
  std::vector<TableCell> rows;
  for (const KitGruntSlot& slot : kitGruntSlots()) {
    rows.push_back(str(slot.animation.name));
    rows.push_back(cells::words({slot.slot, 0, 0, 0, 0}));
  }
  rows.push_back(zeros(6));
  script.block("movement_rows", rows);
  std::vector<TableCell> attacks;
  for (const KitGruntAttack& attack : kitGruntAttacks()) {
    // The high half 1 marks the attack as the folder's own, so Schwinger with slot 12 is coded
    // 0x1000C.
    attacks.push_back(word(0x10000 + attack.slot));
    attacks.push_back(str(attack.animation.name));
    attacks.push_back(cells::words({2, 3, 0, attack.hitFrame, 0, 7, 8, 9}));
  }
  // An attack row is the code, the name and eight words, ten cells in all. The table ends with a
  // zero row of that width.
  attacks.push_back(zeros(10));
  script.block("attacks", attacks);
  return script;
}

std::string arenaScriptText() {
  // Emits one data line such as "foeSpot: word -250 0 0", indented like the rest of the data
  // section.
  const auto spot = [](const char* name, const KitSpot& s) {
    return std::string("      ") + name + ": word " + std::to_string(s.x) + " " + std::to_string(s.y) + " " +
           std::to_string(s.z) + "\n";
  };
  // Runs only when no enemy is alive, so the foe and the archer are not created a second time.
  const std::string init = R"(
      if (call get_num_of_enemies() == 0) {
        word(foe) = call create_enemy()" +
                           std::to_string(kKitArenaFoeType) + ", 0, addr(foeSpot), " + std::to_string(kFoeFacing) + R"()
        word(archer) = call create_enemy()" +
                           std::to_string(kKitArcherType) + ", 0, addr(archerSpot), " + std::to_string(kFoeFacing) +
                           R"()
      }
)";
  // The order of declaration fixes the word indices. After the room script's first three words,
  // reinforce is 3, caster 4 and guard 5, matching the kKitArena…Word constants. The foe's id is 6
  // and the archer's is 7.
  const std::string data = "      reinforce: word 0\n      caster: word 0\n      guard: word 0\n      foe: word 0\n"
                           "      archer: word 0\n" + spot("foeSpot", kKitArenaFoeSpot) +
                           spot("archerSpot", kKitArenaArcherSpot) + spot("casterSpot", kKitArenaCasterSpot);
  // Setting reinforce to 2 stops a second caster on the next tick. Clearing guard makes fn_47 run
  // once each time it is set.
  const std::string tick = R"(
      if (word(reinforce) == 1) {
        word(reinforce) = 2
        word(caster) = call create_enemy()" +
                           std::to_string(kitCasterType()) + ", 0, addr(casterSpot), " + std::to_string(kFoeFacing) +
                           R"()
      }
      if (word(guard) == 1) {
        word(guard) = 0
        call fn_47(word(foe))
        call fn_47(word(archer))
      }
)";
  return kitRoomScriptText(init, data, tick);
}

std::vector<DataFile> arenaFiles() {
  std::vector<DataFile> files = {
      {kitGame().arena.script, sctBytes(arenaScriptText(), scriptNames())},
      {folderPath(std::string(kKitGruntFolder) + ".chr"), writeChr(gruntModel())},
      {folderPath(std::string(kKitGruntFolder) + ".sct"), gruntScript().bytes()},
  };
  std::vector<KitGruntAnimation> animations;
  for (const KitGruntSlot& slot : kitGruntSlots()) animations.push_back(slot.animation);
  for (const KitGruntAttack& attack : kitGruntAttacks()) animations.push_back(attack.animation);
  // File names are the lowercased script names, so "Deckung" becomes deckung.anm. The stride of
  // zero keeps the root still for every frame up to lastFrame.
  for (const KitGruntAnimation& animation : animations) {
    files.push_back(
        {folderPath(halvex::toLower(animation.name) + ".anm"), writeAnm(strideAnimation(animation.lastFrame, {0.0f, 0.0f}))});
  }
  return files;
}

}  // namespace

void addKitArena(MinimalGameFolder& game) {
  // Built on the first call only. Later calls reuse the same list.
  static const std::vector<DataFile> files = arenaFiles();
  addDataFiles(game, files);
}

}  // namespace kit

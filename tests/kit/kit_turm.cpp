/*
 * Builds the tower room and the files behind it: a room script that spawns and freezes the caster,
 * and the caster's box model, stat table and death animation. turmFiles assembles these into path
 * and byte pairs. addKitTurm builds them once into a static and hands them to addDataFiles.
 * kitTurmRoom supplies the script's path, and kitCasterType supplies the template index the script
 * passes to create_enemy.
 */
#include "tests/kit/kit_turm.h"

#include "tests/kit/anm_writer.h"
#include "tests/kit/box_model.h"
#include "tests/kit/chr_writer.h"
#include "tests/kit/data_table_script.h"
#include "tests/kit/demo_characters.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"

namespace kit {
namespace {

constexpr std::int32_t kCasterFacing = 180;  // along −z, towards the hero

std::string folderPathKitTurm(const std::string& file) { return std::string("chars/") + kKitCasterFolder + "/" + file; }

ChrModel casterModel() {
  // The first box spans (−20, 0, −8) to (20, 150, 8), a body 40 wide, 150 high and 16 deep; the
  // second sits at height 150 and is 18 wide.
  return boxModel({
      {-1, {0, 0, 0}, {-20, 0, -8}, {20, 150, 8}},
      {0, {0, 150, 0}, {-9, 0, -9}, {9, 22, 9}},
  });
}

DataTableScript casterScript() {
  const KitCasterStats& s = kKitCasterStats;
  DataTableScript script;
  // Kind 3 typed words at 4, 8 and 20 take level 2, strength 8 and wisdom 40 from kKitCasterStats.
  script.setTypedWord(3, 4, s.level).setTypedWord(3, 8, s.strength).setTypedWord(3, 20, s.wisdom);
  // One hit point is what lets a single spell of the hero's fell the caster; magic is 30.
  script.setTypedWord(3, 28, s.hitPoints).setTypedWord(3, 32, s.magic);
  return script;
}

std::string turmScriptText() {
  const KitSpot& s = kKitTurmCasterSpot;
  // The spawn is guarded by the enemy count, so an entry while the caster still lives makes no
  // second one.
  const std::string init = R"(
      if (call get_num_of_enemies() == 0) {
        word(caster) = call create_enemy()" + std::to_string(kitCasterType()) +
                           ", 0, addr(casterSpot), " + std::to_string(kCasterFacing) + R"()
        call freeze_enemy(word(caster))
      }
)";
  // With arrival (−330, 0, −250) and distance 860, casterSpot holds the words −330 0 610.
  const std::string data = "      caster: word 0\n      casterSpot: word " + std::to_string(s.x) + " " +
                           std::to_string(s.y) + " " + std::to_string(s.z) + "\n";
  return kitRoomScriptText(init, data, "");
}

std::vector<DataFile> turmFiles() {
  return {
      {kitTurmRoom().script, sctBytes(turmScriptText(), scriptNames())},
      {folderPathKitTurm(std::string(kKitCasterFolder) + ".chr"), writeChr(casterModel())},
      {folderPathKitTurm(std::string(kKitCasterFolder) + ".sct"), casterScript().bytes()},
      {folderPathKitTurm("tod.anm"), writeAnm(strideAnimation(kKitCasterDeathLastFrame, {0.0f, 0.0f}))},
  };
}

}  // namespace

std::int32_t kitCasterType() {
  // The caster's template follows the arena fighters: with first type F and three fighters it is F
  // + 3, so adding a fighter shifts it.
  return kKitFirstFighterType + static_cast<std::int32_t>(kitArenaFighters().size());
}

// A long flat ground: the hero arrives at exit 1 on the left and looks
// down the room along +z, past the raised floor, to the caster on its
// balcony (the island), which no path reaches.
KitRoom kitTurmRoom() {
  KitRoom room;
  room.name = kKitTowerRoom;
  room.areaName = "Ovlen";
  room.roomName = "Turm";
  room.area = 3;
  room.room = 3;
  room.camera.eye = {0, 420, -760};
  room.camera.target = {0, 0, 80};
  room.ground = {-400, -300, 400, 400, 0};
  room.raised = {-400, 400, 400, 480, 30};
  const float x = static_cast<float>(kKitTurmCasterSpot.x);
  const float z = static_cast<float>(kKitTurmCasterSpot.z);
  // A 100 × 100 square around the caster, x −380 to −280 and z 560 to 660, lies past the raised
  // floor's far edge at z 480.
  room.island = {x - 50, z - 50, x + 50, z + 50, 0};  // the balcony
  const float e = static_cast<float>(kKitTurmArrival.z);
  // Exit 1 leads to the camp's exit 2; its points run from the wall at x −400 to x −330, the
  // arrival x, all at the arrival z.
  room.exits = {{1, kKitCampRoom, 2, 0, {{-400, 55, e}, {-370, 0, e}, {-330, 0, e}, {-395, 0, e}},
                 uprightOutline({-400, 0, e + 50}, {-400, 0, e - 50}, 110)}};
  room.clickZone = {{200, 0, -200}, {280, 0, -200}, {280, 0, -120}, {200, 0, -120}};
  room.collisionZone = uprightOutline({300, 0, 100}, {200, 0, 100}, 100);
  room.initialWords[3] = kKitExitOpen;
  room.script = "levels/ovlen/turm/turm.sct";
  return room;
}

void addKitTurm(MinimalGameFolder& game) {
  // Built once per process, so later calls reuse the same bytes instead of assembling the script
  // again.
  static const std::vector<DataFile> files = turmFiles();
  addDataFiles(game, files);
}

}  // namespace kit

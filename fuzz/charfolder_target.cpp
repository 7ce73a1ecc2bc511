/*
 * Fuzzes character folder loading with the input as the folder's script. The other files come from
 * a kit game set up once. The loader and the room-script slot step must not throw, and they must
 * leave exactly kMovementSlotCount movement slots.
 */
#include "engine/gamedata/anim_kinds.h"
#include "engine/gamedata/anim_slots.h"
#include "engine/gamedata/character_folder_loader.h"
#include "engine/gamedata/data_files.h"
#include "engine/gamedata/gen_anim.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "fuzz/sct_mend.h"
#include "tests/kit/demo_characters.h"

namespace halvex {

namespace {

constexpr const char* kFolder = "wache";
constexpr const char* kModel = "chars/wache/wache.chr";
constexpr const char* kScript = "chars/wache/wache.sct";

// The kit game's characters and gen_anim.sct, with what the catalogue
// reads from them before a folder is loaded.
struct CharacterGame {
  ScratchGame game{"charfolder"};
  AnimationFiles files;
  GameData tables;
  RoomScriptCensus census;

  // The setup builds the kit game with gen_anim and its characters, collects every .anm and .an2
  // file and loads the gen_anim tables. It also gives the census three animation names.
  CharacterGame() {
    kit::addDemoGenAnim(game.kitGame());
    kit::addDemoCharacters(game.kitGame());
    for (const char* extension : {"anm", "an2"}) {
      for (std::string& path : listDataFiles(game.root(), extension)) files.insert(std::move(path));
    }
    loadGenAnim(game.root(), tables);
    census.animationNames = {{"jubeln", 1}, {"ausfall", 2}, {"walk", 1}};
  }
};

}  // namespace

int fuzzCharfolder(const std::uint8_t* data, std::size_t size) {
  // The setup is static, so only the script file changes from one input to the next.
  static CharacterGame setup;
  setup.game.put(kScript, mendSct(data, size));
  CharacterFolder record;
  neverThrows([&] {
    loadCharacterFolder(setup.game.root(), setup.files, setup.tables, kFolder, kModel, kScript, record);
    addRoomScriptSlots(setup.files, setup.census, record);
  });
  // The count must hold even when the script is refused, since the loading runs inside
  // neverThrows.
  expectResult(record.movementSlots.size() == kMovementSlotCount, "Charakterordner: Zahl der Bewegungsplätze");
  return 0;
}

}  // namespace halvex

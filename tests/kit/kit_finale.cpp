/*
 * Builds the finale variant of the kit game from the path game. It adds the missing vault room,
 * whose enemy triggers an end call once it is defeated, and it rewrites the dockside room script
 * with extra new-game and tick code. Both scripts are produced as text and assembled into SCT
 * bytes with the shared script names.
 */
#include "tests/kit/kit_finale.h"

#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_paths.h"
#include "tests/kit/kit_rooms.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

constexpr std::int32_t kFoeFacingKitFinale = 270;  // towards the arrival on the left
constexpr const char* kFireOrbName = "feuerkugel";

std::string vaultScript() {
  // Runs only when the entries word is 1 and creates one enemy of the kit's enemy type at foeSpot.
  const std::string init = R"(
      if (word(entries) == 1) {
        word(foe) = call create_enemy()" + std::to_string(kitGame().enemyType) +
                           ", 0, addr(foeSpot), " + std::to_string(kFoeFacingKitFinale) + R"()
      }
)";
  const std::string tick = R"(
      if (word(ended) == 0) {
        if (word(foe)) {
          if (call get_num_of_enemies() == 0) {
            word(ended) = 1
            call fn_38()
          }
        }
      }
)";
  const std::string data = "      foe: word 0\n      ended: word 0\n      foeSpot: " + spotWords(kKitVaultFoeSpot) + "\n";
  return kitRoomScriptText(init, data, tick);
}

}  // namespace

KitStartRoomPart kitFinaleDocksidePart() {
  const std::string newGame = "        call fn_272(" + std::to_string(kKitFinaleMoney) + ")\n        call fn_248(" +
                              std::to_string(kKitWorldMapItem) +
                              ", 0)\n        call create_char(addr(orbSpot), addr(orbName), 0, 0)\n";
  const std::string data = "      orbSpot: " + spotWords(kKitFinaleOrbSpot) + "\n      orbName: string \"i" +
                           kFireOrbName + "\"\n";
  // A pause of a conversation that the player started goes on at once.
  const std::string tick = R"(
      if (word(talk) == 0) {
        if (call fn_109() == )" + std::to_string(kitDialogue().pauseTicks) + R"() {
          call resume_conversation()
        }
      }
)";
  return {newGame, data, tick};
}

MinimalGameFolder writeKitFinaleGame(const std::string& folder) {
  MinimalGameFolder game = writeKitPathGame(folder);
  const KitRoom& vault = kitGame().room(kKitMissingRoom);
  const std::string vaultFolder = "levels/" + vault.name + "/";
  addDataFiles(game, {{vaultFolder + "rep" + std::to_string(kKitMissingVariant) + ".pak", kitRoomPak(vault)},
                      {vaultFolder + vault.leaf() + ".sct", sctBytes(vaultScript(), scriptNames())}});
  // Written before by the kit game; listed there already.
  writeFileAt(game.folder + "/halvex/" + kitGame().dockside.script,
              sctBytes(kitStartRoomScriptText({kitFinaleDocksidePart()}), scriptNames()));
  return game;
}

}  // namespace kit

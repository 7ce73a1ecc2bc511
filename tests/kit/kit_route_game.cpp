#include "tests/kit/kit_route_game.h"

#include "tests/kit/demo_data_scripts.h"
#include "tests/kit/kit_finale.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_paths.h"
#include "tests/kit/kit_tutorial.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

// A party that comes back to the docks finds the villager and the trader
// there again: the room keeps neither of them, and a new game's scene is
// set only once.
KitStartRoomPart returnPart() {
  const std::string tick = R"(
      if (word(sceneSet) == 0) {
        if (word(returned) == 0) {
          word(returned) = 1
          word(villager) = call create_char(addr(villagerSpot), addr(villagerName), )" +
                           std::to_string(kitStartScene().villagerDirection) + R"(, 0)
)" + kitDocksideTraderLines().init + R"(        }
      }
)";
  return {"", "      returned: word 0\n", tick};
}

}  // namespace

MinimalGameFolder writeKitRouteGame(const std::string& folder) {
  MinimalGameFolder game = writeKitFinaleGame(folder);
  addKitTutorial(game);
  // Both written by the tutorial just now for the plain kit game.
  const std::string data = game.folder + "/halvex/";
  const std::string dockside =
      kitStartRoomScriptText({kitFinaleDocksidePart(), kitTutorialDocksidePart(), returnPart()});
  writeFileAt(data + kitGame().dockside.script, sctBytes(dockside, scriptNames()));
  writeFileAt(data + kDemoLevels, sctBytes(kitPathLevelsText(kitGame().tutorialRooms()), scriptNames()));
  return game;
}

}  // namespace kit

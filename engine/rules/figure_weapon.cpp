// The weapon a figure's combat script equips: the script runs once in a
// private interpreter that answers every call with nothing, and its first
// fn_84 with a second argument of 0 or more names the item.

#include <exception>

#include "common/files.h"
#include "engine/core/byte_view.h"
#include "engine/core/log.h"
#include "engine/rules/combat_system.h"
#include "engine/script/game_variables.h"
#include "engine/script/null_api.h"
#include "engine/script/script_function_table.h"
#include "engine/script/script_vm.h"
#include "engine/script/sct_file.h"
#include "engine/world/world.h"

namespace halvex::game {

std::int32_t CombatSystem::figureWeapon(const CharacterFolder& folder) {
  const auto cached = figureWeapons.find(folder.name);
  if (cached != figureWeapons.end()) return cached->second;
  std::int32_t weapon = -1;
  if (!folder.scriptPath.empty() && world != nullptr) {
    try {
      const ByteBuffer bytes = readFile(world->dataRoot.path(folder.scriptPath));
      const SctFile file = loadSct(viewOf(bytes));
      NullApi api;
      GameVariables variables;
      ScriptVm vm(api, variables);
      vm.load(file, "chars/" + folder.name, "chars");
      vm.setObserver([&weapon](const ScriptVm::CallTrace& call) {
        if (call.function == ScriptFn::fn_84 && call.count >= 2 && weapon < 0) weapon = call.arguments[1];
      });
      if (!file.scripts.empty()) vm.runInit();
    } catch (const std::exception& error) {
      logLine("Kampf: Figurenskript %s: %s", folder.scriptPath.c_str(), error.what());
    }
  }
  figureWeapons[folder.name] = weapon;
  return weapon;
}

}  // namespace halvex::game

// The script functions the combat answers: freeze_enemy and fn_2.

#include "engine/rules/combat_system.h"
#include "engine/script/script_function_table.h"
#include "engine/world/world.h"

namespace halvex::game {

// The record and character of the first argument; 0 when the call names
// none.
std::int32_t CombatSystem::resolveScriptCharacter(const std::int32_t* arguments, std::uint32_t count,
                                                  Combatant*& combatant, Character*& character) {
  combatant = nullptr;
  character = nullptr;
  if (count < 1) return 0;
  combatant = findCombatant(arguments[0]);
  character = characterOf(arguments[0]);
  return combatant != nullptr && character != nullptr ? arguments[0] : 0;
}

bool CombatSystem::handleScriptCall(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count,
                                    std::int32_t& result) {
  if (world == nullptr) return false;
  result = 0;
  if (function != ScriptFn::freeze_enemy && function != ScriptFn::fn_2) return false;
  Combatant* combatant = nullptr;
  Character* character = nullptr;
  if (resolveScriptCharacter(arguments, count, combatant, character) == 0) return true;
  if (function == ScriptFn::freeze_enemy) {
    combatant->frozen = true;
    combatant->aggressive = false;
    combatant->engaged = false;
    character->targetId = combatant->targetId;
    return true;
  }
  // fn_2 unfreezes and rouses the figure.
  combatant->frozen = false;
  combatant->aggressive = true;
  combatant->engaged = true;
  return true;
}

}  // namespace halvex::game

#pragma once
// How the World gets its combat, magic and dialogue: each creator makes the
// system for a World under construction. Without a combat creator the World
// keeps the do-nothing combat sink and has no combat system; a missing
// magic or dialogue creator leaves it a magic or dialogue that does nothing.

#include <functional>
#include <memory>

#include "engine/world/combat_sink.h"
#include "engine/world/world_dialogue.h"
#include "engine/world/world_magic.h"

namespace halvex::game {

class World;

struct WorldRules {
  // Used only when the World is given no combat sink. What it makes is the
  // combat sink and, when it also is a WorldCombat, the combat system.
  std::function<std::unique_ptr<CombatSink>(World&)> combat;
  std::function<std::unique_ptr<WorldMagic>(World&)> magic;
  std::function<std::unique_ptr<WorldDialogue>(World&)> dialogue;
};

}  // namespace halvex::game

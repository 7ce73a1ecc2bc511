/*
 * Reports the combat system's outcomes to the log. One function hooks lambdas onto the combat
 * system's hero-died and party-dead handlers, and the other formats the combat's event counters
 * into a single line. Both reach the combat system through the World with a dynamic cast, so
 * neither does anything useful when the World's system is not a CombatSystem.
 */
#include "engine/tools/session/combat_reports.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/rules/combat_system.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

game::CombatSystem* combatOf(const game::World& world) {
  return dynamic_cast<game::CombatSystem*>(world.combatSystem());
}

}  // namespace

void installCombatCallbacks(game::World& world, bool* gameOverFlag) {
  game::CombatSystem* combat = combatOf(world);
  if (combat == nullptr) return;
  // The lambda captures the World by reference, so the World must outlive this handler. A hero id
  // that is no longer found is logged as "?".
  combat->memberDiedHandler = [&world](std::int32_t id) {
    const game::Character* hero = world.findCharacter(id);
    logLine("Kampf: Held %s ist gefallen", hero != nullptr ? krv::latin1ToUtf8(hero->name).c_str() : "?");
  };
  // The flag pointer is copied into the lambda, so the flag it points to must stay alive as long
  // as the handler can fire.
  combat->partyDeadHandler = [gameOverFlag] {
    logLine("Kampf: alle Helden tot, Spiel vorbei");
    if (gameOverFlag != nullptr) *gameOverFlag = true;
  };
}

std::string logCombatStatistics(const game::World& world) {
  const game::CombatSystem* combat = combatOf(world);
  if (combat == nullptr) return "Kampf: kein CombatSystem";
  const game::CombatEvents& events = combat->events;
  const auto count = [&events](game::CombatEventKind kind) { return static_cast<long long>(events.count(kind)); };
  char text[256];
  std::snprintf(text, sizeof text,
                "Kampf: %lld Angriffe, %lld Treffer (%lld Schaden), %lld daneben, %lld abgewehrt, %lld ausgewichen, "
                "%lld Tote%s",
                count(game::kEventAttack), count(game::kEventHit), static_cast<long long>(events.hitDamage),
                count(game::kEventMiss), count(game::kEventBlocked), count(game::kEventEvaded),
                count(game::kEventDied), combat->partyDead ? ", Gruppe tot" : "");
  return text;
}

}  // namespace halvex

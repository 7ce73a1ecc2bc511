#pragma once
// The combat's reports for a developer following a run: log lines when a
// hero falls and when the whole party is dead, and one line counting the
// combat's events. The health bars are drawn by health_bars.h.

#include <string>

namespace halvex::game {
class World;
}

namespace halvex {

// Installs the combat system's hero-fallen and party-dead callbacks, each
// replacing the one before; the second also sets *gameOverFlag when a flag
// is given. Nothing without a combat system.
void installCombatCallbacks(game::World& world, bool* gameOverFlag = nullptr);

// "Kampf: n Angriffe, n Treffer (n Schaden), n daneben, n abgewehrt, n
// ausgewichen, n Tote", with ", Gruppe tot" once the party is dead;
// "Kampf: kein CombatSystem" without one.
std::string logCombatStatistics(const game::World& world);

}  // namespace halvex

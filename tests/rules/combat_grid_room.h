#pragma once
// A fight for measuring and watching the combat: the crowd's grid room
// (tests/world/crowd_room.h) with the game's rules, the kit hero and two
// companions in its middle and seventeen foes round them: two archers
// (the bow) and fifteen fighters of the styles 0 to 4 in turn; the party
// has 5,000 hit points each, so the fight goes on. A snapshot
// of the characters, their script words and the combat's records puts
// the fight back to its start.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/rules/combat_system.h"
#include "engine/world/world.h"
#include "tests/world/crowd_room.h"

namespace halvex::game::test {

inline constexpr int kGridFoes = 17;
inline constexpr int kGridArchers = 2;

class CombatGridRoom {
 public:
  // A World without sinks but the game's rules in the room, the fight set.
  std::unique_ptr<World> enter() const;

 private:
  CrowdRoom crowd_;
};

// What a fight changes, taken and put back.
struct FightSnapshot {
  std::map<std::int32_t, Character> characters;
  GameVariables variables;
  std::vector<PartyMember> party;
  std::int64_t tickCount = 0;
  std::map<std::int32_t, Combatant> combatants;
  std::vector<Projectile> missiles;
  std::uint32_t seed = 0;
  std::int32_t nextProjectileId = 1;
  bool partyDead = false;

  static FightSnapshot take(const World& world);
  void restore(World& world) const;
};

}  // namespace halvex::game::test

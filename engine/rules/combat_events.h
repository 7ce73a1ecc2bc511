#pragma once
// The combat's event log, kept as counts: how many attacks began, blows
// hit (and the damage they did), missed, were blocked or evaded, how many
// characters and party members died and whether the party fell. Cleared
// when the combat system is given a World; not saved.

#include <array>
#include <cstdint>

namespace halvex::game {

enum CombatEventKind : std::uint8_t {
  kEventAttack = 0,
  kEventHit = 1,
  kEventMiss = 2,
  kEventBlocked = 3,
  kEventEvaded = 4,
  kEventDied = 5,
  kEventMemberDied = 6,
  kEventPartyDead = 7,
  kEventKindCount = 8,
};

struct CombatEvents {
  std::array<std::int64_t, kEventKindCount> counts{};
  std::int64_t hitDamage = 0;  // the sum of the damage of the hits

  void add(CombatEventKind kind, std::int64_t value = 0) {
    ++counts[kind];
    if (kind == kEventHit) hitDamage += value;
  }
  std::int64_t count(CombatEventKind kind) const { return counts[kind]; }
};

}  // namespace halvex::game

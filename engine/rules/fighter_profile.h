#pragma once
// What a fighter's style makes of it, and how a teleporting figure's
// template sets its jumps.

#include <cstdint>
#include <span>

namespace halvex::game {

struct FighterProfile {
  double blockChance = 0.1;        // of blocking or dodging a coming blow
  std::int32_t attackPause = 12;   // ticks after a blow before the next
  double flightThreshold = 0.2;    // share of the hit points below which it flees; -1 never
};

// By fightingStyle 0 to 4; any other style fights as style 2.
FighterProfile fighterProfile(std::int32_t fightingStyle);

struct TeleportParameters {
  float triggerDistance = 1000.0f;  // the opponent is nearer than this
  std::int32_t chance = 0;          // percent per decision
  std::int32_t interval = 60;       // ticks between decisions
  std::int32_t animations = 1;      // 1: the jumps play their animations and wait for them
};

// From a template's parameter words: after the first two, (key, value)
// pairs up to a key of -1; keys 6, 7, 9 and 11. Any other key sets the
// animation parameter to the last key-11 value seen so far. Three words
// or fewer give the defaults.
TeleportParameters teleportParameters(std::span<const std::int32_t> words);

}  // namespace halvex::game

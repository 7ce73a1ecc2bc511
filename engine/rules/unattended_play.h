#pragma once
// What the game's unattended players (the play aids, the combat bot and
// the autopilot) agree on: the instruction words of the tutorial's
// dialogue and the combat action each asks for, and the rhythm in which
// they attack.

#include <cstdint>
#include <string>
#include <string_view>

namespace halvex::game {

// The word that stands in the shield lesson: the hero raises the shield
// for a while rather than acting once.
inline constexpr std::string_view kShieldWord = "shield";

// The instruction word of a dialogue event "system", taken from its
// qualifier: lower-cased, without the "l_" that the game's data put before
// it.
std::string instructionWord(const std::string& qualifier);

// The combat action that an instruction word asks for: "attack" a strike,
// "swipe_l" and "swipe_r" the swings, "lunge" the thrust, "turn" the
// turning strike, "dodge" the dodge; with looseSpellings also "swipel" and
// "swiper". kActionNone for any other word, "shield" too.
std::int32_t instructionAction(std::string_view word, bool looseSpellings);

// Unattended players attack at every fourth tick of their own count.
inline constexpr std::int64_t kAttackPeriod = 4;
inline bool isAttackTick(std::int64_t tick) { return tick % kAttackPeriod == 0; }

}  // namespace halvex::game

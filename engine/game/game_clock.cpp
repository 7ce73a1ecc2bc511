/*
 * SystemGameClock answers each of the loop's clock calls by passing it straight to the platform's
 * performance counter, frequency or sleep function.
 */
#include "engine/game/game_clock.h"

#include "platform/clock.h"

namespace halvex::game {

std::int64_t SystemGameClock::count() { return krv::platform::performanceCounter(); }
std::int64_t SystemGameClock::frequency() { return krv::platform::performanceFrequency(); }
void SystemGameClock::sleepMilliseconds(std::uint32_t milliseconds) { krv::platform::sleepMilliseconds(milliseconds); }

}  // namespace halvex::game

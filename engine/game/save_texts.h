#pragma once
// The texts of a save as the save and load pages show them.

#include <cstdint>
#include <string>

namespace halvex::game {

// Play time of the ticks (30 a second) as "%lld:%02lld:%02lld": hours,
// minutes, seconds; 3 hours give "3:00:00".
std::string formatPlayTime(std::int64_t ticks);

// The time of saving (seconds since 1970 UTC) in local time as
// "%02d.%02d.%04d %02d:%02d": day, month, year, hour, minute; empty when
// it cannot be converted. Follows the TZ in the environment at the call.
std::string formatSaveDate(std::int64_t savedAt);

}  // namespace halvex::game

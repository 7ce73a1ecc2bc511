/*
 * Formats a tick count as elapsed play time and a saved timestamp as a local date and time.
 */
#include "engine/game/save_texts.h"

#include <cstdio>
#include <ctime>

#include "engine/world/world.h"

namespace halvex::game {

std::string formatPlayTime(std::int64_t ticks) {
  // Ticks below a whole second are dropped; 3725 seconds print as 1:02:05, and the hours are not
  // capped at 24.
  const std::int64_t seconds = ticks / kTicksPerSecond;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

std::string formatSaveDate(std::int64_t savedAt) {
  ::tzset();  // localtime_r alone keeps the zone it found first
  const auto time = static_cast<std::time_t>(savedAt);
  std::tm local{};
  // A time that localtime_r cannot convert yields an empty date text.
  if (::localtime_r(&time, &local) == nullptr) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  return text;
}

}  // namespace halvex::game

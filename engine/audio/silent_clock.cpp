#include "engine/audio/silent_clock.h"

#include <algorithm>

namespace halvex {

void SilentClock::restart(std::int64_t now) {
  start_ = now;
  rendered_ = 0;
}

std::uint32_t SilentClock::due(std::int64_t now) {
  const double frames =
      static_cast<double>(rate_) * static_cast<double>(now - start_) / static_cast<double>(frequency_);
  // A counter behind the start (or a NaN) is due nothing; 2^63 frames are
  // millions of years.
  const std::uint64_t due = frames > 0.0 ? static_cast<std::uint64_t>(std::min(frames, 0x1p63)) : 0;
  if (due <= rendered_) return 0;
  const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(rate_, due - rendered_));
  rendered_ = due;
  return n;
}

}  // namespace halvex

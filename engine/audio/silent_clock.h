#pragma once
// The clock of an output without a sound device: how many frames are due
// to be mixed (and thrown away) so that voices still end in time. At most
// one second is due at once; the rest of a longer stall is skipped.

#include <cstdint>

namespace halvex {

class SilentClock {
 public:
  // rate in frames per second, frequency in counter steps per second.
  SilentClock(std::uint32_t rate, std::int64_t frequency) : rate_(rate), frequency_(frequency) {}

  // Counts from the counter value now, with nothing rendered.
  void restart(std::int64_t now);

  // The frames to render at the counter value now (0 when none are due),
  // counted as rendered.
  std::uint32_t due(std::int64_t now);

 private:
  std::uint32_t rate_;
  std::int64_t frequency_;
  std::int64_t start_ = 0;
  std::uint64_t rendered_ = 0;
};

}  // namespace halvex

#include "engine/game/timeline.h"

#include <cmath>

namespace krv {
namespace {

// Absorbs floating-point error just below a whole tick.
constexpr double kWholeTickSlack = 1e-6;

}  // namespace

std::int32_t Timeline::addListener(Listener listener) {
  const std::int32_t id = nextListenerId++;
  listeners.emplace_back(id, std::move(listener));
  return id;
}

void Timeline::restart() {
  carry = 0.0;
  for (auto& entry : listeners) entry.second(*this);
}

std::int32_t Timeline::ticksDue(double gapSeconds) {
  // Written so that a gap that is no number counts as none too.
  const double gap = gapSeconds > 0.0 ? gapSeconds : 0.0;
  const double due = gap * ticksPerSecond + carry;
  const double whole = std::floor(due + kWholeTickSlack);
  if (!(whole <= static_cast<double>(maxTicksPerFrame))) {
    carry = 0.0;
    return maxTicksPerFrame;
  }
  if (whole < 0.0) {
    // Only a negative carry set from outside gets here; nothing is due.
    carry = due;
    return 0;
  }
  carry = due - whole;
  return static_cast<std::int32_t>(whole);
}

}  // namespace krv

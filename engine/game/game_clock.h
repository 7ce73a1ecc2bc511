#pragma once
// The wall clock of the game mode's loop: a monotonic counter with its
// counts per second, and sleeping. Tests script it.

#include <cstdint>

namespace halvex::game {

class GameClock {
 public:
  virtual ~GameClock() = default;
  virtual std::int64_t count() = 0;
  // Counts per second, above 0.
  virtual std::int64_t frequency() = 0;
  virtual void sleepMilliseconds(std::uint32_t milliseconds) = 0;
};

// The system's performance counter.
class SystemGameClock final : public GameClock {
 public:
  std::int64_t count() override;
  std::int64_t frequency() override;
  void sleepMilliseconds(std::uint32_t milliseconds) override;
};

}  // namespace halvex::game

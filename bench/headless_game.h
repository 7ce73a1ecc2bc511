#pragma once
// The game mode of a benchmark: a headless direct run of a game folder with
// the fake window, no end and a clock that never paces, one tick a frame.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/game/game_mode_run.h"
#include "tests/window/fake_window_backend.h"

namespace krv::bench {

// Time does not matter to a headless run: it never paces.
class StillClock final : public halvex::game::GameClock {
 public:
  std::int64_t count() override { return 0; }
  std::int64_t frequency() override { return 1; }
  void sleepMilliseconds(std::uint32_t) override {}
};

// Starts the game of the options (their start and controls) in the folder.
inline std::unique_ptr<halvex::game::GameMode> startHeadlessGame(halvex::game::GameOptions options,
                                                                 const std::string& dataDir,
                                                                 halvex::game::GameClock& clock) {
  options.dataDir = dataDir;
  options.direct = true;
  options.headless = true;
  options.quitTick = std::numeric_limits<std::int64_t>::max();
  halvex::game::GameModeParts parts;
  parts.window = std::make_unique<halvex::fake::FakeWindowBackend>();
  return std::make_unique<halvex::game::GameMode>(std::move(options), clock, std::move(parts));
}

}  // namespace krv::bench

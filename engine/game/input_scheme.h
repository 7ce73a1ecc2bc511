#pragma once
// An input scheme turns the input of one tick into player commands and
// tells the game session what the pointer would act on, so that it can
// show the cursor for it. The game session owns one scheme at a time.

#include <cstdint>
#include <vector>

#include "engine/world/input_frame.h"
#include "engine/world/player_command.h"

namespace halvex::game {

class PointerTargets;
class World;

// What the pointer would act on.
enum PointerKind : std::int32_t {
  kPointerNothing = 0,
  kPointerFloor = 1,
  kPointerExit = 2,
  kPointerBlockedExit = 3,
  kPointerTalk = 4,
  kPointerTarget = 5,
};

struct PointerState {
  std::int32_t kind = kPointerNothing;
  std::int32_t exit = -1;   // door number, -1 none
  std::int32_t target = 0;  // character id, 0 none
};

class InputScheme {
 public:
  virtual ~InputScheme() = default;
  // Appends the commands of one tick; what lies under the pointer comes
  // from the targets.
  virtual void update(const InputFrame& frame, PointerTargets& targets, World& world,
                      std::vector<PlayerCommand>& commands) = 0;
  // As the last update left it.
  virtual PointerState pointerState() const = 0;
};

}  // namespace halvex::game

#pragma once
// A stand-in for the party bar, the row of hero portraits, until the user
// interface is built: it is never hit and draws nothing. The party bar
// replaces this file.

#include <cstdint>

#include "engine/render/surface.h"
#include "engine/ui/hud_model.h"
#include "engine/world/input_frame.h"

namespace halvex {

struct PartyBarHit {
  std::int32_t button = 0;  // 0 none, 1 left, 2 right
  std::int32_t hero = -1;   // index into the model's hero rows
};

class PartyBar {
 public:
  PartyBarHit hitTest(const game::InputFrame& /*frame*/, const HudModel& /*model*/) const { return {}; }
  void draw(Surface& /*surface*/, const HudModel& /*model*/, double /*seconds*/) const {}
};

}  // namespace halvex

#pragma once
// A horizontal value slider drawn from the sprite set "slider": image 0 the
// track, image 1 the knob, image 2 the knob while dragged. A press inside
// its hit box sets the value from the pointer, and dragging moves it.

#include <cstdint>

#include "engine/core/rect.h"
#include "engine/formats/palette.h"
#include "engine/render/sprite_set.h"
#include "engine/render/surface.h"
#include "engine/world/input_frame.h"

namespace halvex {

class Slider {
 public:
  // A max below 2 becomes 1; the value is clamped to 0..max. The hit box is
  // (x − 79, y − 9, 160, 20).
  Slider(std::int32_t id, int x, int y, std::int32_t max, std::int32_t value);

  // True when the value changed on this tick.
  bool update(const game::InputFrame& frame);
  // The track at (x, y) and the knob at its value, each placed by its own
  // offsets.
  void draw(Surface& surface, const SpriteSet& set, const Palette& palette) const;

  std::int32_t id = 0;
  int x = 0;
  int y = 0;
  Rect hitBox;
  std::int32_t max = 1;
  std::int32_t value = 0;
  bool dragging = false;

 private:
  std::int32_t valueAt(int px) const;
};

}  // namespace halvex

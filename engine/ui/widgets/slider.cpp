/*
 * Maps the pointer's x to a slider value and draws the slider. The constructor derives the hit box
 * around (x, y), update turns presses and drags into values through valueAt, and draw places the
 * knob from the same travel, so the knob and the value agree.
 */
#include "engine/ui/widgets/slider.h"

#include <algorithm>

namespace halvex {

namespace {

constexpr int kHitLeft = 79;
constexpr int kHitUp = 9;
constexpr int kHitWidth = 160;
constexpr int kHitHeight = 20;
// The knob's travel starts this far into the hit box and ends as far
// (plus one) before its right edge.
constexpr int kTravelInset = 4;
constexpr int kTravelShort = 9;

constexpr int kTrackImage = 0;
constexpr int kKnobImage = 1;
constexpr int kDraggedKnobImage = 2;

}  // namespace

Slider::Slider(std::int32_t id, int x, int y, std::int32_t max, std::int32_t value)
    : id(id),
      x(x),
      y(y),
      hitBox{clampToInt(static_cast<long long>(x) - kHitLeft), clampToInt(static_cast<long long>(y) - kHitUp),
             kHitWidth, kHitHeight},
      max(max < 2 ? 1 : max),
      value(std::clamp(value, 0, this->max)) {}

std::int32_t Slider::valueAt(int px) const {
  // 160 − 9 = 151 pixels of travel for the fixed hit box width.
  const std::int64_t travel = std::int64_t{hitBox.w} - kTravelShort;
  const std::int64_t offset = std::int64_t{px} - hitBox.x - kTravelInset;
  if (offset <= 0) return 0;
  // Example with hitBox.x = 0 and max 10: px 4 gives 0; px 80 gives offset 76 and (760 + 75) / 151
  // = 5; px 155 and beyond gives 10.
  if (std::int64_t{px} >= std::int64_t{hitBox.x} + hitBox.w - 5 || travel <= 0) return max;
  return static_cast<std::int32_t>((offset * max + travel / 2) / travel);
}

bool Slider::update(const game::InputFrame& frame) {
  const bool pressedInside = frame.leftPressed && hitBox.contains(frame.mouseX, frame.mouseY);
  if (pressedInside) dragging = true;
  // Releasing ends the drag, but a press and release within one tick still sets the value once
  // through pressedInside.
  if (!frame.leftDown) dragging = false;
  if (!dragging && !pressedInside) return false;
  const std::int32_t next = valueAt(frame.mouseX);
  if (next == value) return false;
  value = next;
  return true;
}

void Slider::draw(Surface& surface, const SpriteSet& set, const Palette& palette) const {
  set.draw(surface, palette, kTrackImage, x, y);
  const std::int64_t travel = std::int64_t{hitBox.w} - kTravelShort;
  // travel × value / max rounds down; at value max the knob lands at hitBox.x + 4 + 151.
  const std::int64_t knobX = std::int64_t{hitBox.x} + kTravelInset + travel * value / max;
  set.draw(surface, palette, dragging ? kDraggedKnobImage : kKnobImage, clampToInt(knobX), y);
}

}  // namespace halvex

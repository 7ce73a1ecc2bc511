#pragma once
// What the scene draws of effects and missiles: light figures, missiles
// in flight as models, and everything drawn after the models (brightening,
// sprite effects, particles, lightning, trails). Until the magic and the
// missiles are built it only answers for light figures; the rest adds and
// draws nothing.

#include <vector>

#include "engine/render/model_instance.h"
#include "engine/render/room_view.h"
#include "engine/render/surface.h"
#include "engine/world/character.h"
#include "engine/world/world.h"

namespace halvex::game {

class EffectView {
 public:
  // True when the magic makes the character shine with a light level above
  // 3: the scene then leaves its model out.
  bool drawsAsLight(const World& world, const Character& character) const;
  // Appends instances for spells and thrown weapons in flight: none yet.
  void addMissileModels(World& world, std::vector<ModelInstance>& instances);
  // Draws what comes after the models: nothing yet.
  void draw(Surface& target, const RoomView& roomView, World& world);
};

}  // namespace halvex::game

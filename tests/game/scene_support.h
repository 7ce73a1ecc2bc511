#pragma once
// Scenes of Worlds on the kit game for tests: a World with a light-level
// table for its magic, a Scene over the kit folder and a 640 × 480
// target; screen positions of room points from the kit's own camera; and
// the kit's room animations started as the room script starts them.

#include <cstdint>
#include <map>
#include <string>

#include "engine/game/scene.h"
#include "engine/render/surface.h"
#include "engine/rules/combat_system.h"
#include "engine/rules/magic_system.h"
#include "engine/world/world.h"
#include "tests/kit/point3.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {

// The World's magic, with light levels, effects and spells that tests set.
class LightMagic : public MagicSystem {
 public:
  using MagicSystem::MagicSystem;
  std::int32_t lightLevelFor(std::int32_t id) const override {
    const auto found = levels.find(id);
    return found == levels.end() ? -1 : found->second;
  }
  std::map<std::int32_t, std::int32_t> levels;
};

// The World's combat, with missiles that tests set and the catalogue they
// name, when one is given, in place of the World's.
class MissileCombat : public CombatSystem {
 public:
  const GameData* catalogue() const override { return items != nullptr ? items : CombatSystem::catalogue(); }
  const GameData* items = nullptr;
};

class SceneTest : public KitWorldTest {
 public:
  SceneTest();

  void draw() { scene.draw(target, world); }
  LightMagic& magic() { return static_cast<LightMagic&>(world.magic()); }
  MissileCombat& combat() { return *dynamic_cast<MissileCombat*>(world.combatSystem()); }
  // Sets or clears the bit by which the scripts hide a character.
  void hide(const Character& character, bool hidden);

  // The screen pixel of a point of the World's kit room, through the kit's
  // camera and the World's scroll; false when it lies off the screen.
  bool screenPoint(kit::Point3 point, int& x, int& y) const;
  // The target's pixel there; the test fails when it is off the screen.
  std::uint32_t pixelAt(kit::Point3 point) const;

  // Draws the frame with every character hidden and returns it, then draws
  // the frame with them shown again into the target.
  Surface drawRoomAloneThenAll();
  // Kit figures of the hero's folder (legs at x ±9 up to the hips at 100,
  // the head from 175 to 199) standing at `front` before the room's board
  // and at `behind` behind it: the front one's leg shows and its blob
  // shadow darkens the floor seen between its legs; the leg and the
  // shadow of the one behind are hidden, its head above the board shows.
  void expectFiguresAtTheBoard(const Surface& room, kit::Point3 front, kit::Point3 behind) const;

  World world;
  Scene scene;
  Surface target;
};

// Starts the kit room's animations on the World as its room script does:
// each replaces one of the same name and starts at the World's tick.
void startKitRoomFilms(World& world);

// Whether every channel of a is at most b's and a differs from b.
bool darker(std::uint32_t a, std::uint32_t b);

}  // namespace halvex::game::test

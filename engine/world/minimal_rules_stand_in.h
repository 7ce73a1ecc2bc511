#pragma once
// The stand-in for the magic system, which the World makes for itself when
// it is given no creator (WorldRules). It does the least the World and its
// script functions lean on and nothing more:
//   magic:    owned elements and their use counts, held orbs, spawned
//             characters, effects with their ids and points, the World's
//             tick, the dead by their flag, and plain lists of drawn
//             effect instances and spells in flight (empty in play).
// Everything else does nothing. In a saved game (minimal_rules_saved.cpp)
// the magic writes the magic part with its elements, orbs and effects,
// every other list of it empty. The real system replaces it.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/world/world_magic.h"

namespace halvex::game {

class World;

class MinimalMagic : public WorldMagic {
 public:
  struct Effect {
    std::int32_t id = 0;
    std::vector<Vec3> points;
  };

  // Spawning needs the World; without one it makes nothing.
  explicit MinimalMagic(World* world = nullptr) : world_(world) {}

  void clearRoom() override {
    effects.clear();
    shownEffects.clear();
    spells.clear();
  }
  void reset() override;
  std::int32_t orbOf(std::int32_t id) const override;
  // Dead by the character's flag; nobody dies of a spell here.
  bool isDeadOrDying(std::int32_t id) const override;
  // A negative element takes the character's orb away. Ownership is not
  // asked.
  void assignOrb(std::int32_t id, std::int32_t element) override;
  void grantOrb(std::int32_t element, std::int32_t minimumUses) override;
  std::int32_t spawnCharacter(const std::string& folder, Vec3 position) override;
  std::int32_t play3dFx(const std::string& name, const std::vector<Vec3>& points, Vec3 target,
                        std::int32_t durationTicks) override;
  std::int32_t playTeleportEffect(Vec3 point) override;
  bool removeEffect(std::int32_t effectId) override;
  // The first point of every effect that has one.
  std::vector<Vec3> effectPoints() const override;
  void writeState(std::vector<std::uint8_t>& out) const override;
  void readState(ByteView part, bool apply) override;
  // The World's tick; 0 without a World.
  std::int64_t now() const override;
  std::span<const EffectInstance> effectInstances() const override { return shownEffects; }
  std::span<const SpellCast> spellsInFlight() const override { return spells; }

  std::set<std::int32_t> ownedElements;        // by the party
  std::map<std::int32_t, std::int32_t> elementUses;  // use count by element
  std::map<std::int32_t, std::int32_t> orbs;  // element by character id
  std::vector<Effect> effects;
  std::int32_t effectCounter = 0;  // of the latest effect id
  std::vector<EffectInstance> shownEffects;  // what the scene draws
  std::vector<SpellCast> spells;             // in flight

 private:
  std::int32_t addEffect(std::vector<Vec3> points);

  World* world_ = nullptr;
};

}  // namespace halvex::game

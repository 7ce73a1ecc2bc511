#include "engine/world/minimal_rules_stand_in.h"

#include <algorithm>
#include <utility>

#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr std::int32_t kSpawnedHitPoints = 20;  // for a spawned character without any

}  // namespace

void MinimalMagic::reset() {
  ownedElements.clear();
  elementUses.clear();
  orbs.clear();
  effects.clear();
  effectCounter = 0;
  shownEffects.clear();
  spells.clear();
}

std::int64_t MinimalMagic::now() const { return world_ == nullptr ? 0 : world_->tickCount; }

std::int32_t MinimalMagic::orbOf(std::int32_t id) const {
  const auto orb = orbs.find(id);
  return orb == orbs.end() ? -1 : orb->second;
}

bool MinimalMagic::isDeadOrDying(std::int32_t id) const {
  if (world_ == nullptr) return false;
  const Character* character = std::as_const(*world_).findCharacter(id);
  return character != nullptr && character->dead != 0;
}

void MinimalMagic::assignOrb(std::int32_t id, std::int32_t element) {
  if (element < 0) {
    orbs.erase(id);
    return;
  }
  if (element >= kElementCount) return;
  // Each element has at most one holder: with character 3 holding element 2, giving element 2 to
  // character 5 first removes the entry of 3.
  std::erase_if(orbs, [&](const auto& orb) { return orb.second == element && orb.first != id; });
  orbs[id] = element;
}

void MinimalMagic::grantOrb(std::int32_t element, std::int32_t minimumUses) {
  if (element < 0 || element >= kElementCount) return;
  ownedElements.insert(element);
  // operator[] starts a new element at zero, so its count becomes max(0, minimumUses); an existing
  // count never goes down.
  std::int32_t& uses = elementUses[element];
  uses = std::max(uses, minimumUses);
}

std::int32_t MinimalMagic::spawnCharacter(const std::string& folder, Vec3 position) {
  if (world_ == nullptr) return 0;
  Character* character = world_->createCharacter(folder, position, 0.0f, -1);
  if (character == nullptr) return 0;
  // Every spawned character is made hostile; without a World, or when createCharacter gives null,
  // the id is 0.
  character->hostile = 1;
  // The animation set brought the folder's hit points and magic along.
  if (character->maxHitPoints <= 0) character->maxHitPoints = character->hitPoints = kSpawnedHitPoints;
  return character->id;
}

std::int32_t MinimalMagic::play3dFx(const std::string& /*name*/, const std::vector<Vec3>& points, Vec3 /*target*/,
                                    std::int32_t /*durationTicks*/) {
  return addEffect(points);
}

std::int32_t MinimalMagic::playTeleportEffect(Vec3 point) { return addEffect({point}); }

bool MinimalMagic::removeEffect(std::int32_t effectId) {
  // erase_if returns how many effects it removed, so true means at least one effect had that id.
  return std::erase_if(effects, [&](const Effect& effect) { return effect.id == effectId; }) > 0;
}

std::vector<Vec3> MinimalMagic::effectPoints() const {
  std::vector<Vec3> points;
  for (const Effect& effect : effects) {
    if (!effect.points.empty()) points.push_back(effect.points.front());
  }
  return points;
}

std::int32_t MinimalMagic::addEffect(std::vector<Vec3> points) {
  // The counter advances in unsigned arithmetic and wraps modulo 2^32; after a reset the first
  // effect id is kEffectIdBase + 1.
  effectCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(effectCounter) + 1u);
  const std::int32_t id = static_cast<std::int32_t>(static_cast<std::uint32_t>(kEffectIdBase) +
                                                    static_cast<std::uint32_t>(effectCounter));
  effects.push_back(Effect{id, std::move(points)});
  return id;
}

}  // namespace halvex::game

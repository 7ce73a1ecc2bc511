// Where fighters stand to each other: their sizes, reach and headings, the
// nearest enemy, and whether a blow reaches its target.

#include <algorithm>
#include <cmath>

#include "engine/rules/combat_system.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// The radius used when a fighter has no folder or no positive width.
constexpr float kDefaultRadius = 50.0f;
constexpr float kMinimumRadius = 30.0f;
constexpr float kDefaultHeight = 228.0f;
constexpr float kBaseReach = 70.0f;
// A folder 286 wide reaches 70 × 286 / 143 = 140 before any weapon. Folders no wider than this
// keep 70.
constexpr float kBaseReachWidth = 143.0f;  // wider figures reach farther in proportion
constexpr float kBareHandsReach = 30.0f;
constexpr float kDefaultWeaponReach = 120.0f;
// A target whose centre is closer than its radius plus this is reached whatever the attacker's
// facing.
constexpr float kTouching = 20.0f;  // a target this near the edge is hit from any side

// Tells whether the folder has attack slots of its own, marked by group -1. animSlot uses this to
// drop generic movement slots.
bool hasOwnAttacks(const CharacterFolder& folder) {
  return std::any_of(folder.attackSlots.begin(), folder.attackSlots.end(),
                     [](const AnimSlot& slot) { return slot.group == -1; });
}

}  // namespace

// Half the larger of width and depth, never under 30. A folder 40 wide and 80 deep gives 40. The
// negated test also sends a NaN width to the default.
float CombatSystem::radiusOf(const Combatant* combatant) const {
  if (combatant == nullptr || combatant->folder == nullptr || !(combatant->folder->width > 0.0f)) {
    return kDefaultRadius;
  }
  return std::max(std::max(combatant->folder->width, combatant->folder->depth) / 2.0f, kMinimumRadius);
}

float CombatSystem::heightOf(std::int32_t id) const {
  const Combatant* combatant = findCombatant(id);
  if (combatant != nullptr && combatant->folder != nullptr && combatant->folder->height > 0.0f) {
    return combatant->folder->height;
  }
  return kDefaultHeight;
}

// True when the two vertical spans, from each foot height up by its height, touch or overlap.
bool CombatSystem::heightsOverlap(const Character& a, const Character& b) const {
  return b.position.y <= a.position.y + heightOf(a.id) && a.position.y <= b.position.y + heightOf(b.id);
}

// Body reach plus weapon reach. A bare hand adds 30, and a weapon without a positive reach adds
// 120, so a width of 286 with such a weapon gives 140 + 120 = 260.
float CombatSystem::attackReach(std::int32_t id) const {
  const Combatant* combatant = findCombatant(id);
  float reach = kBaseReach;
  if (combatant != nullptr && combatant->folder != nullptr && combatant->folder->width > kBaseReachWidth) {
    reach = kBaseReach * combatant->folder->width / kBaseReachWidth;
  }
  const ItemDef* weapon = handWeaponOf(id);
  if (weapon == nullptr) return reach + kBareHandsReach;
  return reach + (weapon->reach > 0 ? static_cast<float>(weapon->reach) : kDefaultWeaponReach);
}

// Distances are measured to the other fighter's edge, horizontally. Each candidate must beat the
// best distance so far, so the bound shrinks and an equal distance keeps the one found first. A
// cone of 0 or less accepts every direction.
std::int32_t CombatSystem::nearestEnemy(std::int32_t id, float maxDistance, float cone, bool engagedOnly) {
  const Character* asker = characterOf(id);
  if (asker == nullptr) return 0;
  std::int32_t nearest = 0;
  float bound = maxDistance;
  for (const auto& [otherId, combatant] : combatants) {
    const Character* other = characterOf(otherId);
    if (other == nullptr || other->dead != 0 || other->removed != 0 || otherId == id) continue;
    if (!areHostile(id, otherId)) continue;
    // With engagedOnly, fighters that are neither aggressive, targeting nor engaged are passed
    // over.
    if (engagedOnly && !combatant.aggressive && combatant.targetId == 0 && !combatant.engaged) continue;
    const float distance = horizontalDistance(asker->position, other->position) - radiusOf(&combatant);
    if (!(distance <= bound)) continue;
    if (cone > 0.0f) {
      const float turn =
          normalizeAngle(headingDegrees(asker->position, other->position, asker->facing) - asker->facing);
      if (std::fabs(turn) > cone) continue;
    }
    nearest = otherId;
    bound = distance;
  }
  return nearest;
}

const AnimSlot* CombatSystem::animSlot(const Combatant& combatant, std::int32_t n) const {
  const CharacterFolder* folder = combatant.folder;
  if (folder == nullptr || n < 0 || static_cast<std::size_t>(n) >= folder->movementSlots.size()) return nullptr;
  const AnimSlot& slot = folder->movementSlots[static_cast<std::size_t>(n)];
  if (slot.file.empty()) return nullptr;
  // A slot from the generic animations is refused when the folder has attacks of its own, so
  // callers fall back to their next slot number.
  if (slot.origin.rfind("gen_anim", 0) == 0 && hasOwnAttacks(*folder)) return nullptr;
  return &slot;
}

// The target must overlap in height and be within reach of its edge. Then it is hit if it is
// touching, or if its bearing lies in the arc. When from is greater than to, the arc wraps: from
// 150 to -150 accepts 170 and -160 but not 0.
bool CombatSystem::inReachAndArc(const Combatant& /*attacker*/, const Character& a, const Character& t, float reach,
                                 float from, float to) const {
  if (!heightsOverlap(a, t)) return false;
  const float r = radiusOf(findCombatant(t.id));
  const float d = horizontalDistance(a.position, t.position);
  if (reach < d - r) return false;
  if (d < r + kTouching) return true;
  const float e = normalizeAngle(headingDegrees(a.position, t.position, a.facing) - a.facing);
  return from <= to ? from <= e && e <= to : e >= from || e <= to;
}

}  // namespace halvex::game

// The missiles of ranged and thrown weapons: launched at a shot's hit
// frame, moved and tested every tick against the figures and the room's
// faces, and what a hit does.

#include <algorithm>
#include <cmath>

#include "engine/core/angles.h"
#include "engine/core/tick_sum.h"
#include "engine/rules/combat_system.h"
#include "engine/rules/damage_rows.h"
#include "engine/rules/hit_rules.h"
#include "engine/rules/missile_flight.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Missiles are created by launchProjectile from a combatant's ranged weapon and kept in the
// missiles list. Each tick, tickProjectiles moves every missile and asks findProjectileHit for a
// figure within reach, then asks the world whether a face was crossed. A missile is dropped when
// it hits something, leaves the room's widened bounds or outlives its lifetime. A hit on a figure
// goes to projectileHit, which rolls damage from the kind's damage row, or a fallback roll, and
// passes it to applyHit. The missile kind is looked up again from the item on every tick, so an
// item with no missile kind is never launched and never kept.
constexpr float kStraightAhead = 2500.0f;  // the aim point of a shot at nothing
constexpr float kRoomMargin = 500.0f;      // a missile this far outside the room's bounds is gone
constexpr std::int64_t kLifetime = 300;    // ticks
// For this many ticks after launch the shooter is skipped by findProjectileHit, because the
// missile starts inside the shooter's own reach.
constexpr std::int64_t kOwnerSafeTicks = 20;
// Used by findProjectileHit when the target's folder gives no positive radius stat.
constexpr float kDefaultHitRadius = 60.0f;
constexpr std::int32_t kFallbackDamageValue = 6;
// projectileHit puts the blow's source point this many velocity steps behind the target, along the
// missile's horizontal flight.
constexpr float kComeFromFactor = 10.0f;

// Returns null when there is no game data, the item is negative, the item has no definition, or
// its key names no missile kind.
const MissileKind* kindOfItem(const GameData* data, std::int32_t item) {
  const ItemDef* def = data == nullptr || item < 0 ? nullptr : data->item(item);
  return def == nullptr ? nullptr : missileKindByKey(missileKeyOf(*def));
}

Vec3 raised(Vec3 p, float by) { return {p.x, p.y + by, p.z}; }

// Tests the room's box widened by kRoomMargin on every side except the top; there is no upper
// limit on y.
bool insideRoom(const RoomGeometry& geometry, Vec3 p) {
  return p.x >= geometry.boundsMin.x - kRoomMargin && p.x <= geometry.boundsMax.x + kRoomMargin &&
         p.y >= geometry.boundsMin.y - kRoomMargin && p.z >= geometry.boundsMin.z - kRoomMargin &&
         p.z <= geometry.boundsMax.z + kRoomMargin;
}

// A folder whose stats are all zero counts as having none, so projectileHit keeps the snapshot's
// ranged value.
bool anyStat(const CharacterFolder& folder) {
  return std::any_of(folder.stats.begin(), folder.stats.end(), [](std::int32_t s) { return s != 0; });
}

}  // namespace

// The start point is two thirds of the shooter's height above its feet; for example, a height of
// 180 starts the missile 120 units up. The aim is chosen in this order: an explicit aim point,
// then the attack target's middle, then a point straight ahead.
void CombatSystem::launchProjectile(Combatant& combatant, Character& character) {
  const MissileKind* kind = kindOfItem(gameData, combatant.rangedWeapon);
  if (kind == nullptr) return;
  Projectile missile;
  // Ids only increase, so two missiles never share an id within one counter run.
  missile.id = nextProjectileId++;
  missile.ownerId = character.id;
  missile.targetId = combatant.targetId;
  missile.itemId = combatant.rangedWeapon;
  // byFoe is what later lets findProjectileHit strike figures whose kind letter is 'h'.
  missile.byFoe = kindLetterOf(character.id) == 'f';
  // The shooter's stats are copied now, so the damage roll still has them if the shooter is gone
  // when the missile lands.
  missile.stats = statsOf(character.id);
  missile.launchTick = now();
  const Vec3 start = raised(character.position, 2.0f * heightOf(character.id) / 3.0f);
  Vec3 aim;
  // An attackTargetId of 0 means no target; an id whose character is missing also falls through to
  // the straight-ahead aim.
  const Character* aimed = combatant.attackTargetId != 0 ? characterOf(combatant.attackTargetId) : nullptr;
  if (combatant.hasAimPoint) {
    aim = combatant.aimPoint;
  } else if (aimed != nullptr) {
    aim = raised(aimed->position, heightOf(aimed->id) / 2.0f);
  } else {
    // Facing is converted to radians, with sin on x and cos on z, so a facing of 0 points along
    // +z. The aim lies 2500 units ahead at the start's height.
    const float a = radiansOf(character.facing);
    aim = {start.x + std::sin(a) * kStraightAhead, start.y, start.z + std::cos(a) * kStraightAhead};
  }
  missile.position = start;
  // The velocity is a per-tick step: tickProjectiles adds it to the position once each tick.
  missile.velocity = launchVelocity(*kind, start, aim);
  missiles.push_back(missile);
}

// Does nothing when there are no missiles, no world or no room. Survivors are compacted in place
// through the kept index.
void CombatSystem::tickProjectiles() {
  if (missiles.empty() || world == nullptr || world->room == nullptr) return;
  const RoomGeometry& geometry = world->room->data.geometry;
  const std::int64_t tickNow = now();
  // The survivors move up in place, in their old order; a hit never
  // launches a missile, so the list does not grow meanwhile.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < missiles.size(); ++i) {
    // A copy is worked on and written back only if the missile survives, so dropped missiles need
    // no erase.
    Projectile missile = missiles[i];
    const MissileKind* kind = kindOfItem(gameData, missile.itemId);
    // A missile whose item no longer maps to a kind is dropped silently.
    if (kind == nullptr) continue;
    const Vec3 previous = missile.position;
    // Gravity lowers the vertical speed before the move, so the fall already shows in this tick's
    // step.
    if (kind->gravity) missile.velocity.y -= kMissileFall;
    missile.position = missile.position + missile.velocity;
    // Figures are tested before faces, so a figure standing just in front of a wall is hit rather
    // than the wall.
    if (const std::int32_t hit = findProjectileHit(missile, *kind, previous); hit != 0) {
      projectileHit(missile, *kind, hit);
      continue;
    }
    const Vec3 u = unitVector(missile.velocity);
    const float half = kind->size * 0.5f;
    // The segment runs from the old position to the new one, stretched by half the missile's size
    // at both ends along the flight direction. For a size of 40, each end reaches 20 units
    // further.
    const Vec3 tail{previous.x - u.x * half, previous.y - u.y * half, previous.z - u.z * half};
    const Vec3 head{missile.position.x + u.x * half, missile.position.y + u.y * half,
                    missile.position.z + u.z * half};
    // A face hit removes the missile with no damage and no sound.
    if (world->projectileHitsFace(tail, head)) continue;
    // The missile must be both inside the widened room and no older than kLifetime ticks. One
    // launched at tick 1000 is kept through tick 1300 and dropped after that.
    if (insideRoom(geometry, missile.position) && tickDifference(tickNow, missile.launchTick) <= kLifetime) {
      missiles[kept++] = missile;
    }
  }
  // Cuts off the slots left behind by dropped missiles.
  missiles.resize(kept);
}

// Returns the first qualifying figure in the order of combatants, or 0 when none qualifies. The
// vertical test uses the whole span swept this tick; the horizontal test uses only the new
// position.
std::int32_t CombatSystem::findProjectileHit(const Projectile& missile, const MissileKind& kind,
                                             Vec3 previous) const {
  const float half = kind.size * 0.5f;
  const std::int64_t age = tickDifference(now(), missile.launchTick);
  // The swept vertical span is widened by half the missile's size; for example, y moving from 100
  // to 90 with size 20 gives the range 80 to 110.
  const float lowY = std::min(missile.position.y, previous.y) - half;
  const float highY = std::max(missile.position.y, previous.y) + half;
  for (const auto& [id, combatant] : combatants) {
    const Character* figure = characterOf(id);
    // Dead, removed, hidden or unknown figures are never hit.
    if (figure == nullptr || figure->dead != 0 || figure->removed != 0) continue;
    if (world->isHidden(id)) continue;
    if (id == missile.ownerId && age < kOwnerSafeTicks) continue;
    const char letter = kindLetterOf(id);
    // Figures lettered 'f' or 'n' can always be hit, and 'h' figures only by a foe's missile. The
    // named target can be hit whatever its letter, so a hero's missile passes through other
    // heroes.
    if (!(letter == 'f' || letter == 'n' || (letter == 'h' && missile.byFoe) || id == missile.targetId)) continue;
    // Skips a figure whose body, from its feet up to its height, does not overlap the swept span.
    if (lowY > figure->position.y + heightOf(id) || figure->position.y > highY) continue;
    const std::int32_t folderRadius =
        combatant.folder == nullptr ? 0 : combatant.folder->stats[kStatWord52];
    const float radius = folderRadius > 0 ? static_cast<float>(folderRadius) : kDefaultHitRadius;
    const float dx = figure->position.x - missile.position.x;
    const float dz = figure->position.z - missile.position.z;
    // Compares squared distances to avoid a square root. With a radius of 60 and half-size 10, the
    // hit distance is 70, so dx²+dz² must stay below 4900.
    if ((radius + half) * (radius + half) > dx * dx + dz * dz) return id;
  }
  return 0;
}

// Does nothing if the hit figure has no combat record or character by now.
void CombatSystem::projectileHit(const Projectile& missile, const MissileKind& kind, std::int32_t id) {
  Combatant* target = findCombatant(id);
  Character* character = characterOf(id);
  if (target == nullptr || character == nullptr) return;
  const Vec3 from{character->position.x - kComeFromFactor * missile.velocity.x, character->position.y,
                  character->position.z - kComeFromFactor * missile.velocity.z};
  std::int32_t base = missile.stats.ranged;
  // The owner's current folder ranged stat replaces the launch snapshot, but only when the owner
  // still has a combat record and a folder with at least one nonzero stat.
  if (const Combatant* owner = findCombatant(missile.ownerId); owner != nullptr && owner->folder != nullptr &&
                                                                anyStat(*owner->folder)) {
    base = owner->folder->stats[kStatRanged];
  }
  std::int32_t damage = 0;
  // A negative or out-of-range damage row skips the row roll, which leaves damage at 0 and so
  // forces the fallback.
  if (gameData != nullptr && kind.damageRow >= 0 &&
      static_cast<std::size_t>(kind.damageRow) < gameData->damageRows.size()) {
    const ItemDef* item = gameData->item(missile.itemId);
    damage = damageRoll(gameData->damageRows[static_cast<std::size_t>(kind.damageRow)], false, missile.stats,
                        missile.byFoe, nextRandom(DrawSite::kMissileDamage), base, item == nullptr ? 0 : item->value21);
  }
  // The fallback flag is passed on to applyHit, so it can tell a row roll from a fallback roll.
  const bool fallback = damage <= 0;
  if (fallback) damage = baseDamageRoll(missile.stats, kFallbackDamageValue, nextRandom(DrawSite::kMissileFallback));
  applyHit(*target, *character, missile.ownerId, from, damage, 0, kind.hitReaction, fallback);
  // The flesh sound is played for every figure hit, whichever damage path was taken.
  playSoundAt("arrflesh", *character);
}

}  // namespace halvex::game

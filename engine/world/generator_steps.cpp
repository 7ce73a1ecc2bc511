// A generator's tick: the state machines of enemy and wandering
// generators, where their enemies appear and what they do then.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/angles.h"
#include "engine/script/script_function_table.h"
#include "engine/world/enemy_creation.h"
#include "engine/world/enemy_generators.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// The script functions the generators pass to the combat sink.
constexpr std::uint32_t kUnfreezeEnemy = ScriptFn::fn_2;
// Passed to combatSink with the enemy id as the only argument; the result is discarded.
constexpr std::uint32_t kFreezeEnemy = ScriptFn::freeze_enemy;

// Only these two behaviours do anything in sendSpawned; with any other value, the new enemy gets
// no order.
constexpr std::int32_t kAttack = 0;  // behaviours
constexpr std::int32_t kWalkPath = 2;

// Placements; any other value makes choosePlace fail.
constexpr std::int32_t kThroughDoors = 0;  // placements
constexpr std::int32_t kAtPoints = 1;
constexpr std::int32_t kAroundParty = 2;

constexpr float kPointKeepClear = 100.0f;     // no character may stand nearer to a spawn point
// The limit on how far a floor point's height may differ from the centre character's height.
constexpr float kCircleMaxDrop = 300.0f;      // a circle point's height against its centre's
// Twelve tries at 30 degrees apart cover the full circle from a random start angle.
constexpr std::int32_t kCircleAttempts = 12;  // 30 degrees apart
// A wandering spawn's count is clamped to 1 through this.
constexpr std::int64_t kMaxWanderers = 8;

std::int32_t wrappedIncrement(std::int32_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

std::int32_t index32(std::int64_t value, std::size_t size) {
  return static_cast<std::int32_t>(nonNegativeRemainder(value, static_cast<std::int64_t>(size)));
}

// The bounds may come in either order: between(5, 10, 0) holds, since the range is 0 to 10.
bool between(float value, std::int32_t a, std::int32_t b) {
  const auto low = static_cast<float>(std::min(a, b));
  const auto high = static_cast<float>(std::max(a, b));
  return value >= low && value <= high;
}

void scriptCall(World& world, std::uint32_t function, std::int32_t id) {
  std::int32_t result = 0;
  world.combatSink().handleScriptCall(function, &id, 1, result);
}

}  // namespace

// The enemy path runs New, then BeforeWave, then Spawning and Pausing in turn until the wave's
// batch is used up, then BeforeWave again until all waves are done. After that it is WavesOut
// until spawned is empty, then Finished.
void EnemyGenerators::stepEnemy(EnemyGenerator& generator) {
  const auto typeCount = static_cast<std::int64_t>(generator.types.size());
  // Catching zero types here keeps index32 and random from seeing a size of zero further down.
  if (typeCount == 0 && (generator.state == kGeneratorBeforeWave || generator.state == kGeneratorSpawning)) {
    // Only a loaded part gives a spawning generator no types: its waves end.
    generator.state = kGeneratorWavesOut;
    return;
  }
  switch (generator.state) {
    case kGeneratorNew:
      generator.wavesDone = 0;
      generator.state = kGeneratorBeforeWave;
      break;
    case kGeneratorBeforeWave: {
      // Trigger 1 waits while the living foes number at least foeLimit. Trigger 2 waits until
      // triggerWord is a nonzero data address whose first word is nonzero.
      if (generator.trigger == 1 && livingFoes() >= generator.foeLimit) return;
      if (generator.trigger == 2) {
        ScriptVm& vm = *world.scriptVm;
        if (generator.triggerWord == 0 || !vm.isDataAddress(generator.triggerWord) ||
            vm.wordAt(generator.triggerWord, 0) == 0) {
          return;
        }
      }
      // Type choice 1 starts the wave at a random type, 2 moves the cursor on by one batch, and
      // any other value keeps it.
      generator.remaining = generator.batch;
      if (generator.typeChoice == 1) {
        generator.typeCursor = random(generator, typeCount);
      } else if (generator.typeChoice == 2) {
        // Summed in 64 bits: with five types, cursor 3 and batch 4, the cursor becomes 7 mod 5,
        // which is 2.
        generator.typeCursor = index32(std::int64_t{generator.typeCursor} + generator.batch, generator.types.size());
      }
      generator.state = kGeneratorSpawning;
      break;
    }
    case kGeneratorSpawning:
      spawnNext(generator);
      break;
    case kGeneratorPausing:
      // The decrement holds at the int32 minimum instead of wrapping to a large positive value.
      generator.delayLeft = static_cast<std::int32_t>(
          std::max<std::int64_t>(std::int64_t{generator.delayLeft} - 1, std::numeric_limits<std::int32_t>::min()));
      if (generator.delayLeft <= 0) generator.state = kGeneratorSpawning;
      break;
    case kGeneratorWavesOut:
      if (generator.spawned.empty()) generator.state = kGeneratorFinished;
      break;
    default:
      break;
  }
}

void EnemyGenerators::spawnNext(EnemyGenerator& generator) {
  // When remaining hits 0, the wave is counted. With waves 2, the first wave leads back to
  // BeforeWave and the second to WavesOut.
  if (generator.remaining <= 0) {
    generator.wavesDone = wrappedIncrement(generator.wavesDone);
    generator.state = generator.wavesDone >= generator.waves ? kGeneratorWavesOut : kGeneratorBeforeWave;
    return;
  }
  // When the foe ceiling is reached or no place is found, the generator returns without consuming
  // anything and retries next tick.
  if (livingFoes() >= kGeneratorFoeCeiling) return;
  SpawnPlace place;
  if (!choosePlace(generator, place)) return;
  const std::size_t typeCount = generator.types.size();
  const std::int32_t type = generator.types[static_cast<std::size_t>(index32(generator.typeCursor, typeCount))];
  const std::int32_t id = spawn(generator, type, place);
  if (id != 0) sendSpawned(generator, id);
  // remaining drops even when spawn returned 0, so a failed spawn still uses up a slot in the
  // batch.
  --generator.remaining;
  generator.typeCursor = index32(std::int64_t{generator.typeCursor} + 1, typeCount);
  // A pause follows every enemy, including the last of a wave; Pausing then returns to Spawning,
  // which closes the wave.
  generator.delayLeft = pause(generator);
  generator.state = kGeneratorPausing;
}

void EnemyGenerators::sendSpawned(EnemyGenerator& generator, std::int32_t id) {
  if (generator.behaviour == kAttack) {
    const std::int32_t target = pickTarget(generator);
    if (target != 0) world.combatSink().setTarget(id, target, 0);
  } else if (generator.behaviour == kWalkPath && !generator.path.empty()) {
    // Path choice 1 picks a random point, 2 goes round the points by pathCounter, and any other
    // value takes the first point.
    std::int32_t index = 0;
    if (generator.pathChoice == 1) {
      index = random(generator, static_cast<std::int64_t>(generator.path.size()));
    } else if (generator.pathChoice == 2) {
      index = index32(generator.pathCounter, generator.path.size());
      generator.pathCounter = wrappedIncrement(generator.pathCounter);
    }
    if (Character* character = world.findCharacter(id)) {
      world.walkTo(*character, generator.path[static_cast<std::size_t>(index)], false);
    }
  }
}

// Delay mode 0 gives the minimum, clamped at 0. Mode 1 gives the minimum plus random(max - min),
// or the minimum unclamped when max is not above it. Any other mode gives no pause.
std::int32_t EnemyGenerators::pause(EnemyGenerator& generator) const {
  switch (generator.delayMode) {
    case 0:
      return std::max(generator.delayMin, 0);
    case 1:
      if (generator.delayMax <= generator.delayMin) return generator.delayMin;
      return static_cast<std::int32_t>(std::int64_t{generator.delayMin} +
                                       random(generator, std::int64_t{generator.delayMax} - generator.delayMin));
    default:
      return 0;
  }
}

// New decides once whether to spawn the wanderers frozen. Asleep waits for a wake condition, then
// unfreezes them. Awake lasts until spawned is empty.
void EnemyGenerators::stepWandering(EnemyGenerator& generator) {
  switch (generator.state) {
    case kGeneratorNew:
      if (generator.types.empty()) {
        // Only a loaded part gives a new generator no types: it ends.
        generator.state = kWanderingFinished;
        return;
      }
      // A chance of 100 or more spawns whatever the draw.
      if (random(generator, 100) < generator.chance || generator.chance >= 100) {
        spawnWanderers(generator);
        // If not a single wanderer came into being, the generator finishes at once.
        generator.state = generator.spawned.empty() ? kWanderingFinished : kWanderingAsleep;
      } else {
        generator.state = kWanderingFinished;
      }
      break;
    case kWanderingAsleep:
      // With no conditions, the wanderers wake on their first asleep tick.
      if (generator.conditions.empty() || wakeConditionHolds(generator)) {
        wake(generator);
        generator.state = kWanderingAwake;
      }
      break;
    case kWanderingAwake:
      if (generator.spawned.empty()) generator.state = kWanderingFinished;
      break;
    default:
      break;
  }
}

void EnemyGenerators::spawnWanderers(EnemyGenerator& generator) {
  // Count mode 0 draws from min to max inclusive (hence the +1), or takes min when max is not
  // above it. Mode 1 takes min. Any other mode uses the number of types. The result is then
  // clamped to 1 through 8.
  std::int64_t count = static_cast<std::int64_t>(generator.types.size());
  if (generator.countMode == 0) {
    count = generator.countMax > generator.countMin
                ? std::int64_t{generator.countMin} +
                      random(generator, std::int64_t{generator.countMax} - generator.countMin + 1)
                : generator.countMin;
  } else if (generator.countMode == 1) {
    count = generator.countMin;
  }
  count = std::clamp<std::int64_t>(count, 1, kMaxWanderers);
  const std::size_t pointCount = generator.points.size();
  for (std::int64_t i = 0; i < count; ++i) {
    SpawnPlace place;
    // Points here skip choosePlace's keep-clear test. Choice 2 draws a random point; otherwise
    // wanderer i takes point i mod the point count.
    if (generator.placement == kAtPoints && pointCount != 0) {
      const std::int32_t index = generator.choice == 2 ? random(generator, static_cast<std::int64_t>(pointCount))
                                                       : index32(i, pointCount);
      place.point = generator.points[static_cast<std::size_t>(index)];
    } else if (!choosePlace(generator, place)) {
      continue;
    }
    // Types go round in turn: with two types, five wanderers get types 0, 1, 0, 1, 0.
    const std::int32_t type = generator.types[static_cast<std::size_t>(index32(i, generator.types.size()))];
    const std::int32_t id = spawn(generator, type, place);
    // Wanderers are frozen as they spawn and stay frozen until wake.
    if (id != 0) scriptCall(world, kFreezeEnemy, id);
  }
}

// True when any living party member meets any one condition.
bool EnemyGenerators::wakeConditionHolds(const EnemyGenerator& generator) const {
  const auto holds = [&](const std::vector<std::int32_t>& condition, Vec3 member) {
    if (condition.empty()) return false;
    const std::size_t operands = condition.size() - 1;
    // Tag 3 always holds. Tag 0 holds within condition[1] horizontally of any spawned enemy. Tag 1
    // holds within condition[4] of the point (condition[1], condition[3]). Tag 2 holds inside the
    // x range condition[1] to condition[4] and the z range condition[3] to condition[6].
    switch (condition[0]) {
      case 3:
        return true;
      case 0:
        // The size checks cover entries shorter than their tag needs, such as ones from a loaded
        // part.
        if (operands < 1) return false;
        return std::any_of(generator.spawned.begin(), generator.spawned.end(), [&](std::int32_t id) {
          const Character* spawned = world.findCharacter(id);
          return spawned != nullptr &&
                 horizontalDistance(spawned->position, member) < static_cast<float>(condition[1]);
        });
      case 1:
        if (operands < 4) return false;
        return horizontalDistance(member, Vec3{static_cast<float>(condition[1]), 0.0f,
                                               static_cast<float>(condition[3])}) < static_cast<float>(condition[4]);
      case 2:
        if (operands < 6) return false;
        return between(member.x, condition[1], condition[4]) && between(member.z, condition[3], condition[6]);
      default:
        return false;
    }
  };
  for (const PartyMember& member : world.party) {
    const Character* character = world.findCharacter(member.characterId);
    if (character == nullptr || character->dead != 0) continue;
    for (const std::vector<std::int32_t>& condition : generator.conditions) {
      if (holds(condition, character->position)) return true;
    }
  }
  return false;
}

void EnemyGenerators::wake(EnemyGenerator& generator) {
  // pickTarget is called again for each enemy, so the enemies may be given different targets.
  for (std::size_t i = 0; i < generator.spawned.size(); ++i) {
    const std::int32_t id = generator.spawned[i];
    scriptCall(world, kUnfreezeEnemy, id);
    const std::int32_t target = pickTarget(generator);
    if (target != 0) world.combatSink().setTarget(id, target, 0);
  }
}

bool EnemyGenerators::choosePlace(EnemyGenerator& generator, SpawnPlace& place) {
  switch (generator.placement) {
    case kThroughDoors: {
      if (generator.doors.empty()) return false;
      const std::int32_t index = pickIndex(generator, static_cast<std::int64_t>(generator.doors.size()));
      place.throughDoor = true;
      place.door = generator.doors[static_cast<std::size_t>(index)];
      return true;
    }
    case kAtPoints: {
      if (generator.points.empty()) return false;
      const std::int32_t index = pickIndex(generator, static_cast<std::int64_t>(generator.points.size()));
      place.throughDoor = false;
      place.point = generator.points[static_cast<std::size_t>(index)];
      // The tick fails if any living, unremoved character stands within 100 horizontally of the
      // chosen point; the generator retries next tick.
      return std::none_of(world.characters.begin(), world.characters.end(), [&](const auto& entry) {
        const Character& character = entry.second;
        return character.dead == 0 && character.removed == 0 &&
               horizontalDistance(character.position, place.point) < kPointKeepClear;
      });
    }
    case kAroundParty:
      return chooseAroundParty(generator, place);
    default:
      return false;
  }
}

bool EnemyGenerators::chooseAroundParty(EnemyGenerator& generator, SpawnPlace& place) {
  const std::int32_t target = pickTarget(generator);
  const Character* centre = target != 0 ? world.findCharacter(target) : nullptr;
  if (centre == nullptr) return false;
  // The radius is min plus random(max - min) when max is above min, otherwise min.
  const std::int64_t radius =
      generator.radiusMax > generator.radiusMin
          ? std::int64_t{generator.radiusMin} +
                random(generator, std::int64_t{generator.radiusMax} - generator.radiusMin)
          : generator.radiusMin;
  const std::int32_t startAngle = random(generator, 360);
  if (world.room == nullptr) return false;
  const Vec3 from = centre->position;
  for (std::int32_t k = 0; k < kCircleAttempts; ++k) {
    // Try k turns startAngle + 30k degrees; sin goes on x and cos on z, so an angle of 0 points
    // along +z.
    const double angle = radiansOf(30.0 * k + startAngle);
    const Vec3 candidate{from.x + static_cast<float>(std::sin(angle) * static_cast<double>(radius)), from.y,
                         from.z + static_cast<float>(std::cos(angle) * static_cast<double>(radius))};
    Vec3 onFloor;
    // The first candidate the nav mesh puts on a floor within 300 in height of the centre is
    // taken.
    if (world.room->navMesh.placeOnFloor(candidate, onFloor) && std::fabs(onFloor.y - from.y) < kCircleMaxDrop) {
      place.throughDoor = false;
      place.point = onFloor;
      return true;
    }
  }
  return false;
}

// Through a door the enemy comes via createEnemyThroughDoor. At a point it spawns facing the
// nearest living party member, or the point itself when there is none. Only a nonzero id is
// recorded in spawned.
std::int32_t EnemyGenerators::spawn(EnemyGenerator& generator, std::int32_t type, const SpawnPlace& place) {
  std::int32_t id = 0;
  if (place.throughDoor) {
    id = createEnemyThroughDoor(world, type, 0, place.door, 0);
  } else if (WorldCombat* combat = world.combatSystem()) {
    // Facing the nearest living party member.
    Vec3 facing = place.point;
    // Starts above any real horizontal distance, so the first living party member always becomes
    // the facing target.
    float nearest = 1e30f;
    for (const PartyMember& member : world.party) {
      const Character* character = world.findCharacter(member.characterId);
      if (character == nullptr || character->dead != 0) continue;
      const float distance = horizontalDistance(character->position, place.point);
      if (distance < nearest) {
        nearest = distance;
        facing = character->position;
      }
    }
    id = combat->spawnEnemy(type, 0, place.point, headingDegrees(place.point, facing, 0.0f));
  }
  if (id != 0) generator.spawned.push_back(id);
  return id;
}

}  // namespace halvex::game

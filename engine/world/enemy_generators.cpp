/*
 * Keeps the enemy and wandering generators in one list, each with its number, handle, random seed
 * and start tick. start fills a new generator from its script and appends it; tick then steps
 * every generator whose start tick has come, after pruning spawned characters that died or were
 * removed. A handle is computed from the generator's number, so find recomputes it for each
 * generator. reset empties the list and numbering starts again at 1.
 */
#include "engine/world/enemy_generators.h"

#include <algorithm>
#include <utility>

#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Seeds of a new generator's random numbers.
constexpr std::uint32_t kSeedStep = 0x61C8864Fu;
constexpr std::uint32_t kEnemySeed = 17;
constexpr std::uint32_t kWanderingSeed = 31;

// One step of a generator's random numbers; the value used is rng >> 8.
std::uint32_t step(std::uint32_t& rng) {
  rng = rng * 1664525u + 1013904223u;
  return rng >> 8;
}

}  // namespace

std::int32_t EnemyGenerator::handle() const {
  // Handles are multiples of 16 taken in wrapping 32-bit arithmetic.
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(number) + kGeneratorHandleBase) * 16u);
}

std::int32_t EnemyGenerators::startEnemy(std::int32_t scriptAddress, std::int32_t delay) {
  return start(kEnemyGenerator, scriptAddress, delay);
}

std::int32_t EnemyGenerators::startWandering(std::int32_t scriptAddress, std::int32_t delay) {
  return start(kWanderingGenerator, scriptAddress, delay);
}

std::int32_t EnemyGenerators::start(std::int32_t kind, std::int32_t scriptAddress, std::int32_t delay) {
  const bool wandering = kind == kWanderingGenerator;
  EnemyGenerator generator;
  generator.kind = kind;
  generator.number = nextNumber;
  // The number wraps instead of overflowing.
  nextNumber = static_cast<std::int32_t>(static_cast<std::uint32_t>(nextNumber) + 1u);
  // The seed mixes tick, number and kind, so generators started on the same tick draw different
  // numbers.
  generator.rng = static_cast<std::uint32_t>(world.tickCount) - static_cast<std::uint32_t>(generator.number) * kSeedStep +
                  (wandering ? kWanderingSeed : kEnemySeed);
  // A saved tick may be any: the sum wraps as the tick counter does.
  generator.startTick =
      delay > 0 ? static_cast<std::int64_t>(static_cast<std::uint64_t>(world.tickCount) + static_cast<std::uint64_t>(delay))
                : world.tickCount;
  // A script that cannot be read still leaves the generator in the list, already finished, so its
  // handle answers isFinished with true.
  if (!readScript(generator, scriptAddress, wandering)) {
    generator.state = wandering ? kWanderingFinished : kGeneratorFinished;
  }
  generators.push_back(std::move(generator));
  return generators.back().handle();
}

const EnemyGenerator* EnemyGenerators::find(std::int32_t handle) const {
  const auto found = std::find_if(generators.begin(), generators.end(),
                                  [&](const EnemyGenerator& generator) { return generator.handle() == handle; });
  return found == generators.end() ? nullptr : &*found;
}

bool EnemyGenerators::isSpawning(std::int32_t handle) const {
  const EnemyGenerator* generator = find(handle);
  if (generator == nullptr) return false;
  if (generator->kind == kWanderingGenerator) {
    // An unknown handle is not spawning; a wandering generator spawns until it is finished or
    // awake, an enemy generator while waves remain.
    return generator->state != kWanderingFinished && generator->state != kWanderingAwake;
  }
  return generator->wavesDone < generator->waves;
}

bool EnemyGenerators::isFinished(std::int32_t handle) const {
  const EnemyGenerator* generator = find(handle);
  // An unknown handle counts as finished.
  if (generator == nullptr) return true;
  return generator->state == (generator->kind == kWanderingGenerator ? kWanderingFinished : kGeneratorFinished);
}

void EnemyGenerators::tick() {
  // By index: a generator's step creates characters, never generators.
  for (std::size_t i = 0; i < generators.size(); ++i) {
    EnemyGenerator& generator = generators[i];
    // A generator that is not yet due is skipped entirely, pruning included.
    if (generator.startTick > world.tickCount) continue;
    dropGone(generator);
    if (generator.kind == kWanderingGenerator) {
      stepWandering(generator);
    } else {
      stepEnemy(generator);
    }
  }
}

void EnemyGenerators::reset() {
  generators.clear();
  nextNumber = 1;
}

void EnemyGenerators::dropGone(EnemyGenerator& generator) const {
  // Keeps only ids of characters that still exist, alive and not removed; as_const selects the
  // const lookup.
  std::erase_if(generator.spawned, [&](std::int32_t id) {
    const Character* character = std::as_const(world).findCharacter(id);
    return character == nullptr || character->dead != 0 || character->removed != 0;
  });
}

std::int32_t EnemyGenerators::random(EnemyGenerator& generator, std::int64_t n) const {
  // For n of 1 or less the result is 0 and no number is drawn, so the generator's sequence does
  // not move.
  if (n <= 1) return 0;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(step(generator.rng)) % n);
}

std::int32_t EnemyGenerators::pickIndex(EnemyGenerator& generator, std::int64_t n) const {
  if (n <= 0 || generator.choice == 0) return 0;
  // Choice 0 always gives index 0, choice 1 takes turns through the counter (counter 5 with n 3
  // gives 2, and the counter becomes 6), and any other choice draws at random.
  if (generator.choice == 1) {
    const std::int64_t index = nonNegativeRemainder(generator.choiceCounter, n);
    generator.choiceCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(generator.choiceCounter) + 1u);
    return static_cast<std::int32_t>(index);
  }
  return random(generator, n);
}

std::int32_t EnemyGenerators::pickTarget(EnemyGenerator& generator) {
  const auto living = [&](const PartyMember& member) {
    const Character* character = world.findCharacter(member.characterId);
    return character != nullptr && character->dead == 0;
  };
  const auto count = static_cast<std::uint32_t>(std::count_if(world.party.begin(), world.party.end(), living));
  if (count == 0) return 0;
  // With 3 living members and a drawn value of 7, pick is 1, so the second living member is
  // chosen. With no living members, 0 is returned and nothing is drawn.
  std::uint32_t pick = step(generator.rng) % count;
  for (const PartyMember& member : world.party) {
    if (!living(member)) continue;
    if (pick == 0) return member.characterId;
    --pick;
  }
  return 0;
}

std::int32_t EnemyGenerators::livingFoes() const {
  // Without a combat system, hostile characters that are neither dead nor removed are counted
  // directly.
  if (const WorldCombat* combat = world.combatSystem()) return combat->countLivingFoes();
  std::int32_t count = 0;
  for (const auto& entry : world.characters) {
    const Character& character = entry.second;
    if (character.hostile != 0 && character.dead == 0 && character.removed == 0) ++count;
  }
  return count;
}

}  // namespace halvex::game

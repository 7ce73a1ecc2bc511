#pragma once
// The enemy and wandering generators that room scripts start: each runs a
// small generator script from the room script's data that says where
// enemies appear, which types in which order, how many per wave, how many
// waves, the pauses and conditions, and what the spawned enemies do.
//
// An enemy generator goes 0 new → 3 waiting for its trigger → 1 spawning
// (2 pausing between spawns) → 3 for the next wave, or 4 once all waves
// are out → 5 finished once its spawned enemies are gone. A wandering
// generator spawns its enemies frozen at once (0 → 5 asleep, or 4 when
// nothing came), wakes them when a condition holds (7) and is finished (4)
// once they are gone. A generator whose script cannot be read is finished
// from its start. Generators stay in the list, finished or not, until a
// reset, a room change or a load.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/vec3.h"

namespace halvex::game {

class World;

// Generator kinds.
inline constexpr std::int32_t kEnemyGenerator = 0;
inline constexpr std::int32_t kWanderingGenerator = 1;

// States of an enemy generator.
inline constexpr std::int32_t kGeneratorNew = 0;
inline constexpr std::int32_t kGeneratorSpawning = 1;
inline constexpr std::int32_t kGeneratorPausing = 2;
inline constexpr std::int32_t kGeneratorBeforeWave = 3;
inline constexpr std::int32_t kGeneratorWavesOut = 4;
inline constexpr std::int32_t kGeneratorFinished = 5;
// States of a wandering generator (it starts as kGeneratorNew).
inline constexpr std::int32_t kWanderingFinished = 4;
inline constexpr std::int32_t kWanderingAsleep = 5;
inline constexpr std::int32_t kWanderingAwake = 7;

// Generator handles: (number + kGeneratorHandleBase) × 16.
inline constexpr std::uint32_t kGeneratorHandleBase = 0xD0000;

// Spawning waits while this many foes live.
inline constexpr std::int32_t kGeneratorFoeCeiling = 8;

struct EnemyGenerator {
  std::int32_t kind = kEnemyGenerator;
  std::int32_t number = 0;
  std::int32_t state = kGeneratorNew;
  std::int64_t startTick = 0;   // the World tick from which it runs
  std::int32_t placement = -1;  // 0 through doors, 1 at points, 2 around a party member
  std::vector<std::int32_t> doors;
  std::vector<Vec3> points;
  std::int32_t radiusMin = 0;
  std::int32_t radiusMax = 0;
  std::int32_t choice = 0;  // of a door or point: 0 the first, 1 in turn, else at random
  std::int32_t waves = 1;
  std::vector<std::int32_t> types;  // character template indexes
  std::int32_t batch = 0;           // enemies per wave
  std::int32_t typeChoice = 0;      // at a wave's start: 1 a random type, 2 the cursor on by batch
  std::int32_t behaviour = 0;       // 0 attack a party member, 2 walk to a path point
  std::vector<Vec3> path;
  std::int32_t pathChoice = 0;  // 1 at random, 2 in turn, else the first
  std::int32_t delayMode = 0;   // 0 delayMin, 1 at random in [delayMin, delayMax), else none
  std::int32_t delayMin = 0;
  std::int32_t delayMax = 0;
  std::int32_t trigger = 0;      // before a wave: 1 too many foes, 2 a data word is 0
  std::int32_t foeLimit = 0;
  std::int32_t triggerWord = 0;  // script data address
  std::int32_t chance = 100;     // percent, wandering generators
  std::int32_t countMode = -1;   // wandering: 0 at random in [countMin, countMax], 1 countMin, else the types
  std::int32_t countMin = 0;
  std::int32_t countMax = 0;
  // Wake-up conditions of a wandering generator: a tag and its operands.
  std::vector<std::vector<std::int32_t>> conditions;
  std::int32_t wavesDone = 0;
  std::int32_t remaining = 0;  // spawns left in the current wave
  std::int32_t typeCursor = 0;
  std::int32_t delayLeft = 0;
  std::int32_t choiceCounter = 0;
  std::int32_t pathCounter = 0;
  std::uint32_t rng = 1;  // the generator's own random numbers
  std::vector<std::int32_t> spawned;  // ids spawned and still alive

  std::int32_t handle() const;
};

// value mod n in 0 .. n − 1 for n > 0: counters and cursors that a saved
// part or a long game made negative still pick inside their list.
inline std::int64_t nonNegativeRemainder(std::int64_t value, std::int64_t n) {
  const std::int64_t r = value % n;
  return r < 0 ? r + n : r;
}

// Where a spawn happens: through a door or at a point.
struct SpawnPlace {
  bool throughDoor = false;
  std::int32_t door = 0;
  Vec3 point;
};

class EnemyGenerators {
 public:
  explicit EnemyGenerators(World& world) : world(world) {}

  // A new generator of the script at that data address, running from
  // delay ticks on (at once for a delay of 0 or less); its handle. A
  // script that cannot be read is logged and the generator is finished.
  std::int32_t startEnemy(std::int32_t scriptAddress, std::int32_t delay);
  std::int32_t startWandering(std::int32_t scriptAddress, std::int32_t delay);
  // Unknown handles are not spawning and are finished.
  bool isSpawning(std::int32_t handle) const;
  bool isFinished(std::int32_t handle) const;
  // One step of every generator whose start tick has come, in list order.
  // The steps hold references into the list: nothing they call may start
  // a generator.
  void tick();
  // Drops every generator; numbering starts again at 1.
  void reset();

  // The saved part: little-endian 32-bit words.
  void save(std::vector<std::uint8_t>& out) const;
  // Checks a saved part completely and, with apply, replaces the
  // generators by it. Throws std::runtime_error ("Spielstand: …") for a
  // part it cannot read and then changes nothing.
  void load(const std::uint8_t* bytes, std::size_t size, bool apply);

  // The steps (generator_script.cpp, generator_steps.cpp). readScript
  // fills the generator from its script; false, logged, when the address
  // is no data address or the script names no types.
  bool readScript(EnemyGenerator& generator, std::int32_t address, bool wandering);
  void stepEnemy(EnemyGenerator& generator);
  void stepWandering(EnemyGenerator& generator);
  // A door or point for the next spawn; false when there is none.
  bool choosePlace(EnemyGenerator& generator, SpawnPlace& place);
  // Spawns one enemy of the type there and keeps its id; 0 when none came.
  std::int32_t spawn(EnemyGenerator& generator, std::int32_t type, const SpawnPlace& place);
  // A party member neither gone nor dead, at random; 0 for none.
  std::int32_t pickTarget(EnemyGenerator& generator);
  std::int32_t livingFoes() const;
  // 0 without a step for n ≤ 1, else one step and a number below n.
  std::int32_t random(EnemyGenerator& generator, std::int64_t n) const;
  // The index of a door or point below n by the generator's choice.
  std::int32_t pickIndex(EnemyGenerator& generator, std::int64_t n) const;

  World& world;
  std::vector<EnemyGenerator> generators;  // in creation order
  std::int32_t nextNumber = 1;

 private:
  std::int32_t start(std::int32_t kind, std::int32_t scriptAddress, std::int32_t delay);
  const EnemyGenerator* find(std::int32_t handle) const;
  // Drops the ids of characters gone, dead or removed.
  void dropGone(EnemyGenerator& generator) const;
  // Parts of an enemy generator's step: the next spawn of a wave, what the
  // spawned enemy does, the pause after it.
  void spawnNext(EnemyGenerator& generator);
  void sendSpawned(EnemyGenerator& generator, std::int32_t id);
  std::int32_t pause(EnemyGenerator& generator) const;
  // Parts of a wandering generator's step: its enemies, frozen; whether a
  // wake-up condition holds for a living party member; waking them.
  void spawnWanderers(EnemyGenerator& generator);
  bool wakeConditionHolds(const EnemyGenerator& generator) const;
  void wake(EnemyGenerator& generator);
  // A floor point on a circle around a party member.
  bool chooseAroundParty(EnemyGenerator& generator, SpawnPlace& place);
};

}  // namespace halvex::game

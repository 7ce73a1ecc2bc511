// Reading a generator script: opcodes with their operands, words of the
// room script's data memory, up to the end word -1.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/world/enemy_generators.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Ends the opcode list and each word list inside it.
constexpr std::int32_t kScriptEnd = -1;
// ScriptWords stops before index kWordLimit.
constexpr std::int32_t kWordLimit = 4096;      // no script or list reaches past this word
// readPoints reads at most this many points.
constexpr std::int64_t kPointsPerOpcode = 32;  // of one point or path opcode

// Opcodes.
constexpr std::int32_t kPlacement = 0;
constexpr std::int32_t kWaves = 1;
constexpr std::int32_t kBatch = 2;
constexpr std::int32_t kTypeChoice = 3;
constexpr std::int32_t kBehaviour = 4;
constexpr std::int32_t kDelay = 5;
constexpr std::int32_t kTrigger = 7;
constexpr std::int32_t kChoice = 8;
constexpr std::int32_t kPathChoice = 9;
constexpr std::int32_t kSkippedList = 10;
constexpr std::int32_t kEnemyConditions = 11;
constexpr std::int32_t kWanderingTypes = 12;
constexpr std::int32_t kCount = 14;
constexpr std::int32_t kIgnoredList = 15;
constexpr std::int32_t kWakeConditions = 17;
constexpr std::int32_t kChance = 18;
constexpr std::int32_t kThreeIgnored = 19;

// In a skipped list these words take the word after them along.
constexpr std::int32_t kPairWordA = 83;
constexpr std::int32_t kPairWordB = 85;
// Opcode 11's second operand when entries follow.
constexpr std::int32_t kEntriesFollow = -2;

// The words of one script, read in order.
class ScriptWords {
 public:
  // address_ is the script's base, and index_ counts the words read from it.
  ScriptWords(ScriptVm& vm, std::int32_t address) : vm_(vm), address_(address) {}

  bool atLimit() const { return index_ >= kWordLimit; }
  // Reads the word at index_ and advances. Operands read through next() are not checked against
  // the limit, only opcodes and list words are.
  std::int32_t next() { return vm_.wordAt(address_, index_++); }
  void skip(std::int32_t count) { index_ += count; }

  // Each word up to the end word, which is consumed, or up to the limit.
  template <class Each>
  void untilEnd(Each each) {
    // Stops at the end word or at the word limit, whichever comes first.
    while (!atLimit()) {
      const std::int32_t word = next();
      if (word == kScriptEnd) return;
      each(word);
    }
  }

  // Condition entries up to the end word: a tag and the words it takes.
  template <class Each>
  void entries(Each each) {
    // Each entry is a tag followed by operandsOfTag(tag) raw words. For example, 1 10 0 20 50 -1
    // yields one entry, {1, 10, 0, 20, 50}. Operands are taken raw, so an operand of -1 does not
    // end the list.
    untilEnd([&](std::int32_t tag) {
      std::vector<std::int32_t> entry{tag};
      for (std::int32_t k = operandsOfTag(tag); k > 0; --k) entry.push_back(next());
      each(std::move(entry));
    });
  }

 private:
  // Tag 0 takes one operand, tag 1 four and tag 2 six; the sizes wakeConditionHolds later checks
  // match these counts.
  static std::int32_t operandsOfTag(std::int32_t tag) {
    switch (tag) {
      case 0:
        return 1;
      case 1:
        return 4;
      case 2:
        return 6;
      default:
        return 0;
    }
  }

  ScriptVm& vm_;
  std::int32_t address_;
  std::int32_t index_ = 0;
};

// Point j of the point table at p: three integer words. False when p is no
// data address.
bool readScriptPoint(ScriptVm& vm, std::int32_t p, std::int32_t j, Vec3& out) {
  if (!vm.isDataAddress(p)) return false;
  out = Vec3{static_cast<float>(vm.wordAt(p, 3 * j)), static_cast<float>(vm.wordAt(p, 3 * j + 1)),
             static_cast<float>(vm.wordAt(p, 3 * j + 2))};
  return true;
}

// Operands n, p: the first min(n, 32) points of the table at p.
void readPoints(ScriptVm& vm, ScriptWords& words, std::vector<Vec3>& out) {
  // Both operands are always consumed. A negative n makes count negative, so no point is read.
  const std::int64_t n = words.next();
  const std::int32_t p = words.next();
  const auto count = static_cast<std::int32_t>(std::min(n, kPointsPerOpcode));
  for (std::int32_t j = 0; j < count; ++j) {
    Vec3 point;
    // When p is not a data address, every point is skipped, but the operands are still consumed.
    if (readScriptPoint(vm, p, j, point)) out.push_back(point);
  }
}

void readPlacement(ScriptVm& vm, ScriptWords& words, EnemyGenerator& generator) {
  // Placement 0 takes a door list up to the end word, 1 takes the n, p point pair, and 2 takes the
  // minimum and maximum radius. Any other value takes no operands.
  generator.placement = words.next();
  switch (generator.placement) {
    case 0:
      words.untilEnd([&](std::int32_t door) { generator.doors.push_back(door); });
      break;
    case 1:
      readPoints(vm, words, generator.points);
      break;
    case 2:
      generator.radiusMin = words.next();
      generator.radiusMax = words.next();
      break;
    default:
      break;
  }
}

void readOpcode(ScriptVm& vm, ScriptWords& words, std::int32_t opcode, EnemyGenerator& generator,
                bool wandering) {
  const auto appendType = [&](std::int32_t type) { generator.types.push_back(type); };
  switch (opcode) {
    case kPlacement:
      readPlacement(vm, words, generator);
      break;
    case kWaves:
      if (wandering) break;
      // Waves are at least 1, and the types list follows the count.
      generator.waves = std::max(words.next(), 1);
      words.untilEnd(appendType);
      break;
    case kBatch:
      generator.batch = words.next();
      break;
    case kTypeChoice:
      generator.typeChoice = words.next();
      break;
    case kBehaviour:
      generator.behaviour = words.next();
      // Only behaviour 2 takes a path, as a point-table pair.
      if (generator.behaviour == 2) readPoints(vm, words, generator.path);
      break;
    case kDelay:
      generator.delayMode = words.next();
      // Delay mode 0 takes a minimum, mode 1 a minimum and a maximum, and any other mode takes
      // nothing.
      if (generator.delayMode == 0 || generator.delayMode == 1) generator.delayMin = words.next();
      if (generator.delayMode == 1) generator.delayMax = words.next();
      break;
    // These opcodes have one operand, which is skipped.
    case 6:
    case 13:
    case 16:
      words.skip(1);
      break;
    case kTrigger:
      generator.trigger = words.next();
      // Trigger 1 takes a foe limit and trigger 2 a word address; other triggers take no operand.
      if (generator.trigger == 1) generator.foeLimit = words.next();
      if (generator.trigger == 2) generator.triggerWord = words.next();
      break;
    case kChoice:
      generator.choice = words.next();
      break;
    case kPathChoice:
      generator.pathChoice = words.next();
      break;
    case kSkippedList:
      // The word after 83 or 85 is skipped unread, so it never ends the list. For example, 83 -1 5
      // -1 ends at the second -1.
      words.untilEnd([&](std::int32_t word) {
        if (word == kPairWordA || word == kPairWordB) words.skip(1);
      });
      break;
    case kEnemyConditions:
      if (wandering) break;
      words.skip(1);
      // One operand is skipped. If the next word is -2, the condition entries that follow are read
      // and discarded.
      if (words.next() == kEntriesFollow) words.entries([](std::vector<std::int32_t>) {});
      break;
    case kWanderingTypes:
      // For an enemy generator this opcode consumes no words.
      if (wandering) words.untilEnd(appendType);
      break;
    case kCount:
      generator.countMode = words.next();
      generator.countMin = words.next();
      // Count mode 0 reads a minimum and a maximum; any other mode reads only a minimum.
      if (generator.countMode == 0) generator.countMax = words.next();
      break;
    case kIgnoredList:
      words.untilEnd([](std::int32_t) {});
      break;
    case kWakeConditions:
      words.entries([&](std::vector<std::int32_t> entry) { generator.conditions.push_back(std::move(entry)); });
      break;
    case kChance:
      generator.chance = words.next();
      break;
    case kThreeIgnored:
      // Three operands are skipped.
      words.skip(3);
      break;
    default:
      break;
  }
}

}  // namespace

// Fills generator from the script at address. It fails when that address is outside the data
// memory or when the script names no enemy types. Fields the script does not set keep their prior
// values.
bool EnemyGenerators::readScript(EnemyGenerator& generator, std::int32_t address, bool wandering) {
  ScriptVm& vm = *world.scriptVm;
  if (!vm.isDataAddress(address)) {
    logLine("Generator: Skriptadresse %d liegt nicht im Datenbereich", address);
    return false;
  }
  ScriptWords words(vm, address);
  while (!words.atLimit()) {
    const std::int32_t opcode = words.next();
    if (opcode == kScriptEnd) break;
    readOpcode(vm, words, opcode, generator, wandering);
  }
  if (generator.types.empty()) {
    logLine("Generator: Skript ohne Gegnertypen");
    return false;
  }
  // A batch below 1 becomes the type count: with three types and batch 0, the batch is 3.
  if (generator.batch < 1) generator.batch = static_cast<std::int32_t>(generator.types.size());
  return true;
}

}  // namespace halvex::game

/*
 * Serialises enemy generators into a word table. Words appends values cut to 32 bits, counted
 * lists and three-word points. generatorPartWords walks every KitGenerator field in the fixed
 * order of the saved part, and generatorPart turns the words into bytes.
 */
#include "tests/kit/generator_part_writer.h"

namespace kit {
namespace {

class Words {
 public:
  explicit Words(std::vector<std::uint32_t>& out) : out_(out) {}

  // Keeps the low 32 bits of the two's complement value, so −1 becomes 0xFFFFFFFF.
  void put(std::int64_t value) { out_.push_back(static_cast<std::uint32_t>(value)); }
  void list(const std::vector<std::int32_t>& values) {
    put(static_cast<std::int64_t>(values.size()));
    for (const std::int32_t value : values) put(value);
  }
  // A point list is its count followed by three float words per point: x, y, z.
  void points(const std::vector<Point3>& values) {
    put(static_cast<std::int64_t>(values.size()));
    for (const Point3& p : values) {
      out_.push_back(floatBits(p.x));
      out_.push_back(floatBits(p.y));
      out_.push_back(floatBits(p.z));
    }
  }

 private:
  std::vector<std::uint32_t>& out_;
};

}  // namespace

std::vector<std::uint32_t> generatorPartWords(std::int32_t nextNumber, const std::vector<KitGenerator>& generators) {
  std::vector<std::uint32_t> out;
  Words w(out);
  w.put(nextNumber);
  w.put(static_cast<std::int64_t>(generators.size()));
  for (const KitGenerator& g : generators) {
    w.put(g.kind);
    w.put(g.number);
    w.put(g.state);
    // The 64-bit tick goes in as two words, low first: 0x100000002 gives 2, then 1.
    const auto tick = static_cast<std::uint64_t>(g.startTick);
    out.push_back(static_cast<std::uint32_t>(tick & 0xFFFFFFFFu));
    out.push_back(static_cast<std::uint32_t>(tick >> 32));
    w.put(g.placement);
    w.list(g.doors);
    w.points(g.points);
    w.put(g.radiusMin);
    w.put(g.radiusMax);
    w.put(g.choice);
    w.put(g.waves);
    w.list(g.types);
    w.put(g.batch);
    w.put(g.typeChoice);
    w.put(g.behaviour);
    w.points(g.path);
    w.put(g.pathChoice);
    w.put(g.delayMode);
    w.put(g.delayMin);
    w.put(g.delayMax);
    w.put(g.trigger);
    w.put(g.foeLimit);
    w.put(g.triggerWord);
    w.put(g.chance);
    w.put(g.countMode);
    w.put(g.countMin);
    w.put(g.countMax);
    // Conditions are a count of lists, each list carrying its own count, so outer and inner sizes
    // can be changed independently.
    w.put(static_cast<std::int64_t>(g.conditions.size()));
    for (const std::vector<std::int32_t>& condition : g.conditions) w.list(condition);
    w.put(g.wavesDone);
    w.put(g.remaining);
    w.put(g.typeCursor);
    w.put(g.delayLeft);
    w.put(g.choiceCounter);
    w.put(g.pathCounter);
    // rng is already unsigned and goes in unchanged, without put's conversion.
    out.push_back(g.rng);
    w.list(g.spawned);
  }
  return out;
}

Bytes generatorPart(std::int32_t nextNumber, const std::vector<KitGenerator>& generators) {
  return wordBytes(generatorPartWords(nextNumber, generators));
}

}  // namespace kit

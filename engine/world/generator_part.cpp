// The generators' part of a saved game: little-endian 32-bit words, the
// generators in list order, each list with its count before it.

#include <bit>
#include <utility>

#include "engine/core/byte_view.h"
#include "engine/world/enemy_generators.h"

namespace halvex::game {
namespace {

// Upper bound on the generator count that load accepts; a larger count fails before any generator
// is read.
constexpr std::uint32_t kMaxGenerators = 1024;

// Appends to the caller's vector and never clears it, so save adds the part after whatever bytes
// out already holds.
class PartWriter {
 public:
  explicit PartWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void word(std::uint32_t value) {
    // Lowest byte first: 0x01020304 is pushed as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  void word(std::int32_t value) { word(static_cast<std::uint32_t>(value)); }
  // A count takes one word, the form PartReader::count reads back as a signed word.
  void count(std::size_t n) { word(static_cast<std::uint32_t>(n)); }
  // Each float goes out as its raw bit pattern, so point() restores the same value bit for bit.
  void point(Vec3 p) {
    word(std::bit_cast<std::uint32_t>(p.x));
    word(std::bit_cast<std::uint32_t>(p.y));
    word(std::bit_cast<std::uint32_t>(p.z));
  }
  void words(const std::vector<std::int32_t>& values) {
    count(values.size());
    for (const std::int32_t value : values) word(value);
  }
  void points(const std::vector<Vec3>& values) {
    count(values.size());
    for (const Vec3 value : values) point(value);
  }

 private:
  std::vector<std::uint8_t>& out_;
};

// Every read goes through word(), which calls failSave once fewer than four bytes are left.
class PartReader {
 public:
  PartReader(const std::uint8_t* bytes, std::size_t size) : reader_(viewOf(bytes, size)) {}

  std::size_t left() const { return reader_.remaining(); }

  std::uint32_t word() {
    if (reader_.remaining() < 4) failSave("Generatoren abgeschnitten");
    return reader_.readU32();
  }
  std::int32_t signedWord() { return static_cast<std::int32_t>(word()); }
  // A count of items of at least itemBytes each, which the bytes left must
  // hold.
  std::size_t count(std::size_t itemBytes) {
    // A count is rejected when it is negative or when that many items could not fit in the bytes
    // left: 1000 words with 100 bytes left fails, since 4000 > 100. The product is taken in 64
    // bits, so even 2^31-1 items of 12 bytes cannot wrap. This keeps a corrupt count from sizing a
    // huge vector.
    const std::int32_t n = signedWord();
    if (n < 0 || static_cast<std::uint64_t>(n) * itemBytes > left()) failSave("Generatoren unlesbar");
    return static_cast<std::size_t>(n);
  }
  Vec3 point() {
    const float x = std::bit_cast<float>(word());
    const float y = std::bit_cast<float>(word());
    const float z = std::bit_cast<float>(word());
    return Vec3{x, y, z};
  }
  std::vector<std::int32_t> words() {
    // Four bytes per word here, and twelve per point in points().
    std::vector<std::int32_t> values(count(4));
    for (std::int32_t& value : values) value = signedWord();
    return values;
  }
  std::vector<Vec3> points() {
    std::vector<Vec3> values(count(12));
    for (Vec3& value : values) value = point();
    return values;
  }

 private:
  ByteReader reader_;
};

// The field order here is the whole format and must match readGenerator step for step; a change on
// one side alone shifts every later field.
void writeGenerator(PartWriter& out, const EnemyGenerator& g) {
  out.word(g.kind);
  out.word(g.number);
  out.word(g.state);
  // The 64-bit start tick is split into two words, low word first.
  const auto tick = static_cast<std::uint64_t>(g.startTick);
  out.word(static_cast<std::uint32_t>(tick));
  out.word(static_cast<std::uint32_t>(tick >> 32));
  out.word(g.placement);
  out.words(g.doors);
  out.points(g.points);
  for (const std::int32_t value : {g.radiusMin, g.radiusMax, g.choice, g.waves}) out.word(value);
  out.words(g.types);
  for (const std::int32_t value : {g.batch, g.typeChoice, g.behaviour}) out.word(value);
  out.points(g.path);
  for (const std::int32_t value : {g.pathChoice, g.delayMode, g.delayMin, g.delayMax, g.trigger, g.foeLimit,
                                   g.triggerWord, g.chance, g.countMode, g.countMin, g.countMax}) {
    out.word(value);
  }
  // The conditions are a count of lists, and each list carries its own count.
  out.count(g.conditions.size());
  for (const std::vector<std::int32_t>& condition : g.conditions) out.words(condition);
  for (const std::int32_t value :
       {g.wavesDone, g.remaining, g.typeCursor, g.delayLeft, g.choiceCounter, g.pathCounter}) {
    out.word(value);
  }
  out.word(g.rng);
  out.words(g.spawned);
}

EnemyGenerator readGenerator(PartReader& in) {
  EnemyGenerator g;
  // A stored 0 becomes kEnemyGenerator and any other value kWanderingGenerator.
  g.kind = in.word() == 0 ? kEnemyGenerator : kWanderingGenerator;
  g.number = in.signedWord();
  g.state = in.signedWord();
  const std::uint64_t low = in.word();
  const std::uint64_t high = in.word();
  // A low word of 5 and a high word of 1 give 2^32 + 5.
  g.startTick = static_cast<std::int64_t>(low | (high << 32));
  g.placement = in.signedWord();
  g.doors = in.words();
  g.points = in.points();
  for (std::int32_t* value : {&g.radiusMin, &g.radiusMax, &g.choice, &g.waves}) *value = in.signedWord();
  g.types = in.words();
  for (std::int32_t* value : {&g.batch, &g.typeChoice, &g.behaviour}) *value = in.signedWord();
  g.path = in.points();
  for (std::int32_t* value : {&g.pathChoice, &g.delayMode, &g.delayMin, &g.delayMax, &g.trigger, &g.foeLimit,
                              &g.triggerWord, &g.chance, &g.countMode, &g.countMin, &g.countMax}) {
    *value = in.signedWord();
  }
  // Each condition takes at least its own count word, hence four bytes per item.
  g.conditions.resize(in.count(4));  // each at least its word count
  for (std::vector<std::int32_t>& condition : g.conditions) condition = in.words();
  for (std::int32_t* value :
       {&g.wavesDone, &g.remaining, &g.typeCursor, &g.delayLeft, &g.choiceCounter, &g.pathCounter}) {
    *value = in.signedWord();
  }
  g.rng = in.word();
  g.spawned = in.words();
  return g;
}

}  // namespace

// Layout: nextNumber, the generator count, then each generator.
void EnemyGenerators::save(std::vector<std::uint8_t>& out) const {
  PartWriter writer(out);
  writer.word(nextNumber);
  writer.count(generators.size());
  for (const EnemyGenerator& generator : generators) writeGenerator(writer, generator);
}

void EnemyGenerators::load(const std::uint8_t* bytes, std::size_t size, bool apply) {
  // Eight bytes are needed for the leading number and count words.
  if (size < 8) failSave("Generatoren abgeschnitten");
  PartReader in(bytes, size);
  const std::int32_t number = in.signedWord();
  const std::uint32_t count = in.word();
  if (count > kMaxGenerators) failSave("Generatoren unlesbar");
  std::vector<EnemyGenerator> loaded;
  // The generators are built in a separate list and moved in only after the trailing-bytes check.
  // With apply false, the call only checks the part.
  for (std::uint32_t i = 0; i < count; ++i) loaded.push_back(readGenerator(in));
  // Bytes left over after the last generator count as a broken part.
  if (in.left() != 0) failSave("Daten hinter den Generatoren");
  if (!apply) return;
  generators = std::move(loaded);
  nextNumber = number;
}

}  // namespace halvex::game

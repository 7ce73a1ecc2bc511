/*
 * Tests rncPlan and rncPack on a set of inputs and option limits. Parameterized tests check that
 * each plan rebuilds its input and keeps every limit. They also check that the packed file has a
 * correct head, equals rncPackBlocks of the same plan, and opens with valid code tables. Shape
 * tests pin how runs and block and run limits split data, that large inputs shrink or barely grow,
 * and that out-of-range options throw.
 */
#include "tests/kit/rnc_packer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/kit/crc16.h"
#include "tests/kit/pseudo_random.h"
#include "tests/kit/raw_writer.h"
#include "tests/kit_tests/rnc_bits.h"

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> repeated(const std::string& text, std::size_t times) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < times; ++i) bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

// The name doubles as the parameterized test's name suffix.
struct PackCase {
  std::string name;
  std::vector<std::uint8_t> plain;
  kit::RncPackOptions options;
};

// Default options except the limit on steps per block.
kit::RncPackOptions withPairs(std::size_t pairs) {
  kit::RncPackOptions options;
  options.maxPairsPerBlock = pairs;
  return options;
}

// Besides the defaults, shortLimits and small pair limits force many short steps and blocks. The
// inputs cover empty input, one byte, a long run, incompressible noise, repeated text, alternating
// bytes and room-like pixels.
std::vector<PackCase> packCases() {
  const std::vector<std::uint8_t> text = repeated("the quick brown fox jumps over the lazy dog; ", 300);
  const std::vector<std::uint8_t> room = kit::roomLikePixels(320, 200, 7);
  kit::RncPackOptions shortLimits;
  shortLimits.maxDistance = 17;
  shortLimits.maxMatchLength = 5;
  shortLimits.maxLiteralRun = 3;
  return {
      {"empty", {}, {}},
      {"one_byte", {0x5A}, {}},
      {"same_byte", std::vector<std::uint8_t>(100000, 0xEE), {}},
      {"noise", kit::randomBytes(200000, 1), {}},
      {"noise_short_runs", kit::randomBytes(5000, 2), shortLimits},
      {"text", text, {}},
      {"text_two_pairs", text, withPairs(2)},
      {"text_literal_blocks", text, withPairs(1)},
      {"text_short_limits", text, shortLimits},
      {"alternating", repeated("AB", 5000), {}},
      {"room", room, {}},
      {"room_small_blocks", room, withPairs(7)},
  };
}

void PrintTo(const PackCase& c, std::ostream* out) { *out << c.name; }

class RncPackerTest : public testing::TestWithParam<PackCase> {};

TEST_P(RncPackerTest, PlanStandsForThePlainBytesWithinTheLimits) {
  const PackCase& c = GetParam();
  const std::vector<kit::RncBlock> blocks = kit::rncPlan(c.plain, c.options);
  EXPECT_EQ(kit::rncPlainOf(blocks), c.plain);
  std::size_t produced = 0;
  for (const kit::RncBlock& block : blocks) {
    ASSERT_FALSE(block.steps.empty());
    EXPECT_LE(block.steps.size(), c.options.maxPairsPerBlock);
    // The planner sets none of a block's overrides, leaving pair count and tables to the writer.
    EXPECT_FALSE(block.pairCount || block.literalRunTable || block.distanceTable || block.lengthTable);
    std::size_t blockBytes = 0;
    for (std::size_t i = 0; i < block.steps.size(); ++i) {
      const kit::RncStep& step = block.steps[i];
      EXPECT_LE(step.literals.size(), c.options.maxLiteralRun);
      // The last step of a block carries literals only. Every other step ends with a copy of 3 or
      // more bytes from earlier output.
      if (i + 1 == block.steps.size()) {
        EXPECT_EQ(step.distance, 0u);
        EXPECT_EQ(step.length, 0u);
      } else {
        EXPECT_GE(step.distance, 1u);
        // Distances count back from the end of this step's literals. For example, "A" followed by
        // a distance-1 copy at the very start is allowed, since 0 + 0 + 1 = 1.
        EXPECT_LE(step.distance, produced + blockBytes + step.literals.size());  // never before the start
        EXPECT_LE(step.distance, c.options.maxDistance);
        EXPECT_GE(step.length, 3u);
        EXPECT_LE(step.length, c.options.maxMatchLength);
      }
      blockBytes += step.literals.size() + step.length;
    }
    // A block that produced nothing would let the plan grow without moving through the input.
    EXPECT_GT(blockBytes, 0u);  // every block moves the output on
    produced += blockBytes;
  }
}

TEST_P(RncPackerTest, HeadAndBlocksAreWrittenAsPlanned) {
  const PackCase& c = GetParam();
  const std::vector<std::uint8_t> file = kit::rncPack(c.plain, c.options);
  const kit_tests::RncHeadFields head = kit_tests::rncHeadOf(file);
  EXPECT_EQ(std::string(head.magic, head.magic + 3), "RNC");
  EXPECT_EQ(head.method, 1);
  EXPECT_EQ(head.unpackedSize, c.plain.size());
  EXPECT_EQ(head.packedSize, file.size() - 18);
  EXPECT_EQ(head.unpackedCrc, kit::crc16Arc(c.plain));
  EXPECT_EQ(head.packedCrc, kit::crc16Arc(kit_tests::packedPartOf(file)));
  const std::vector<kit::RncBlock> blocks = kit::rncPlan(c.plain, c.options);
  EXPECT_EQ(file, kit::rncPackBlocks(blocks, c.options.stream));
  // Empty input has no blocks, so the stream holds no tables to read.
  if (blocks.empty()) return;

  // The first block's tables and pair count, read from the stream.
  kit_tests::LeadingBits bits(file);
  EXPECT_EQ(bits.take(2), 0u);
  for (int table = 0; table < 3; ++table) {
    const std::vector<std::uint8_t> lengths = bits.table();
    // Each code of length L adds 2^(15 − L). Lengths {1, 1} give 2^14 + 2^14 = 2^15, a complete
    // code.
    std::uint32_t kraft = 0;
    int codes = 0;
    for (std::uint8_t length : lengths) {
      if (length == 0) continue;
      ++codes;
      kraft += 1u << (15 - length);
    }
    // A table's symbol count ends at its last symbol that has a code.
    if (!lengths.empty()) {
      EXPECT_NE(lengths.back(), 0);  // no trailing symbols without a code
    }
    if (table == 0) {
      // Every block has at least one step, and so at least one literal run to code.
      EXPECT_GT(codes, 0);
    }
    // A complete code, or a lone symbol with a 1-bit code.
    EXPECT_EQ(kraft, codes > 1 ? 1u << 15 : codes == 1 ? 1u << 14 : 0u) << "table " << table;
  }
  // The 16-bit pair count equals the number of steps in the first block.
  EXPECT_EQ(bits.take(16), blocks[0].steps.size());
}

INSTANTIATE_TEST_SUITE_P(Inputs, RncPackerTest, testing::ValuesIn(packCases()),
                         [](const testing::TestParamInfo<PackCase>& info) { return info.param.name; });

TEST(RncPackerShapeTest, RunsBecomeDistanceOneCopies) {
  // 1000 equal bytes become one literal and an overlapping copy of 999 at distance 1, then an
  // empty final step.
  const std::vector<kit::RncBlock> blocks = kit::rncPlan(std::vector<std::uint8_t>(1000, 'A'));
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_EQ(blocks[0].steps.size(), 2u);
  EXPECT_EQ(blocks[0].steps[0].literals, bytesOf("A"));
  EXPECT_EQ(blocks[0].steps[0].distance, 1u);
  EXPECT_EQ(blocks[0].steps[0].length, 999u);
  EXPECT_TRUE(blocks[0].steps[1].literals.empty());
}

TEST(RncPackerShapeTest, BlockAndRunLimitsSplitTheData) {
  const std::vector<std::uint8_t> text = repeated("abcdefgh", 200);
  // 1600 bytes become 8 literals and one copy of 1592 at distance 8, which fits in two steps.
  EXPECT_EQ(kit::rncPlan(text, withPairs(2)).size(), 1u) << "one copy covers all repeats";
  const std::vector<std::uint8_t> noise = kit::randomBytes(1000, 3);
  kit::RncPackOptions runs;
  runs.maxLiteralRun = 100;
  // With no copies, a literal run can only be a block's last step. 1000 bytes in runs of at most
  // 100 therefore make 10 blocks.
  EXPECT_EQ(kit::rncPlan(noise, runs).size(), 10u);
  const std::vector<kit::RncBlock> literalOnly = kit::rncPlan(noise, withPairs(1));
  // With one pair per block, every block holds only its final literal step.
  for (const kit::RncBlock& block : literalOnly) EXPECT_EQ(block.steps.size(), 1u);
  // 1592 repeated bytes in copies of at most 16 bytes: 100 copies, and with
  // two pairs per block each copy after the first opens a new block.
  kit::RncPackOptions limits = withPairs(2);
  limits.maxMatchLength = 16;
  EXPECT_EQ(kit::rncPlan(text, limits).size(), 100u);
}

TEST(RncPackerShapeTest, LargeInputsPack) {
  const std::vector<std::uint8_t> room = kit::roomLikePixels(1024, 2048, 11);  // 2 MiB
  const std::vector<std::uint8_t> packed = kit::rncPack(room);
  // 1024 × 2048 bytes is 2 MiB, and it must pack to under a quarter of that.
  EXPECT_LT(packed.size(), room.size() / 4);
  const std::vector<std::uint8_t> noise = kit::randomBytes(1 << 20, 12);
  const std::vector<std::uint8_t> noisePacked = kit::rncPack(noise);
  // Incompressible input may grow by less than 2%, about 20971 bytes for 1 MiB.
  EXPECT_LT(noisePacked.size(), noise.size() + noise.size() / 50);
  EXPECT_EQ(kit_tests::rncHeadOf(noisePacked).unpackedCrc, kit::crc16Arc(noise));
}

TEST(RncPackerShapeTest, OptionsOutOfRangeAreRejected) {
  const std::vector<std::uint8_t> plain = bytesOf("abc");
  // Captureless lambdas convert to function pointers, so they fit in one vector.
  for (const auto& edit : std::vector<void (*)(kit::RncPackOptions&)>{
           [](kit::RncPackOptions& o) { o.maxPairsPerBlock = 0; },
           [](kit::RncPackOptions& o) { o.maxPairsPerBlock = 65536; },
           [](kit::RncPackOptions& o) { o.maxDistance = 131073; },
           [](kit::RncPackOptions& o) { o.maxMatchLength = 2; },
           [](kit::RncPackOptions& o) { o.maxLiteralRun = 131072; }}) {
    // Options start fresh each time, so each case moves exactly one field out of range.
    kit::RncPackOptions options;
    edit(options);
    EXPECT_THROW(kit::rncPack(plain, options), std::invalid_argument);
  }
}

}  // namespace

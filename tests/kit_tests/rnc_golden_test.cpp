/*
 * Runs each hand-assembled RNC golden through two parameterized tests. Its 18-byte head must
 * describe its plain and packed bytes, and the stream writer must rebuild both the plain bytes and
 * the file exactly from the golden's blocks. A further test reads the run golden's first fields
 * bit by bit.
 */
#include "tests/kit/rnc_golden.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/kit/crc16.h"
#include "tests/kit_tests/rnc_bits.h"

namespace kit {
// Declared in namespace kit so googletest finds it by argument-dependent lookup and labels
// failures with the golden's name.
void PrintTo(const RncGolden& golden, std::ostream* out) { *out << golden.name; }
}  // namespace kit

namespace {

class RncGoldenTest : public testing::TestWithParam<kit::RncGolden> {};

TEST_P(RncGoldenTest, HeadDescribesPlainAndPackedBytes) {
  const kit::RncGolden& golden = GetParam();
  const kit_tests::RncHeadFields head = kit_tests::rncHeadOf(golden.file);
  EXPECT_EQ(head.magic[0], 'R');
  EXPECT_EQ(head.magic[1], 'N');
  EXPECT_EQ(head.magic[2], 'C');
  EXPECT_EQ(head.method, 1);
  EXPECT_EQ(head.unpackedSize, golden.plain.size());
  // The packed size counts everything after the 18-byte head.
  EXPECT_EQ(head.packedSize, golden.file.size() - 18);
  EXPECT_EQ(head.unpackedCrc, kit::crc16Arc(golden.plain));
  EXPECT_EQ(head.packedCrc, kit::crc16Arc(kit_tests::packedPartOf(golden.file)));
}

TEST_P(RncGoldenTest, StreamWriterReproducesTheHandAssembledBytes) {
  const kit::RncGolden& golden = GetParam();
  EXPECT_EQ(kit::rncPlainOf(golden.blocks), golden.plain);
  EXPECT_EQ(kit::rncPackBlocks(golden.blocks), golden.file);
}

// Each golden's name becomes the test-name suffix, so names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Streams, RncGoldenTest, testing::ValuesIn(kit::rncGoldens()),
                         [](const testing::TestParamInfo<kit::RncGolden>& info) { return info.param.name; });

// The first block's tables and pair count, read field by field from the
// hand-assembled run stream (all of them come before its first literal).
TEST(RncGoldenBitsTest, RunStreamFieldsReadBack) {
  kit_tests::LeadingBits bits(kit::rncGoldenRun().file);
  EXPECT_EQ(bits.take(2), 0u);
  // The literal-run table has two symbols with 1-bit codes, and the distance table a single
  // symbol. In the length table only symbol 2 has a code.
  EXPECT_EQ(bits.table(), (std::vector<std::uint8_t>{1, 1}));
  EXPECT_EQ(bits.table(), (std::vector<std::uint8_t>{1}));
  EXPECT_EQ(bits.table(), (std::vector<std::uint8_t>{0, 0, 1}));
  EXPECT_EQ(bits.take(16), 2u);  // pair count
  EXPECT_EQ(bits.take(1), 1u);   // literal run 1: symbol 1, code "1"
}

}  // namespace

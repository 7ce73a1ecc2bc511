/*
 * Tests the RNC stream writer. It covers how values map to symbols, how length-limited code
 * lengths are built, head overrides and edits to the packed bytes, and empty input. It also covers
 * decoding blocks back to plain bytes, rejection of unwritable steps, deliberately unmatched
 * codes, pair-count overrides and the longest copy symbol. Many checks read the stream back with
 * LeadingBits, which works because the tables and pair count come before the first literal.
 */
#include "tests/kit/rnc_stream.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/kit/crc16.h"
#include "tests/kit_tests/rnc_bits.h"

namespace {

std::vector<std::uint8_t> textBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Sum of 2^-length over the codes, scaled by 2^15.
std::uint32_t kraftSum(const kit::RncCodeLengths& lengths) {
  std::uint32_t sum = 0;
  for (std::uint8_t length : lengths) {
    // A block of lengths {1, 2, 2} sums to 16384 + 8192 + 8192 = 2^15.
    if (length > 0) sum += 1u << (15 - length);
  }
  return sum;
}

TEST(RncStreamTest, SymbolOfValue) {
  // Zero maps to symbol 0, and any other value to its bit count. For example, 4–7 give 3, 65535
  // gives 16 and 131072 gives 18.
  const std::pair<std::uint32_t, int> cases[] = {{0, 0},      {1, 1},      {2, 2},      {3, 2},
                                                 {4, 3},      {7, 3},      {8, 4},      {65535, 16},
                                                 {65536, 17}, {131071, 17}, {131072, 18}, {kit::kRncLargestValue, 30}};
  for (const auto& [value, symbol] : cases) EXPECT_EQ(kit::rncSymbolOf(value), symbol) << value;
}

TEST(RncStreamTest, CodeLengthsFormValidLimitedCodes) {
  // Symbols whose count is zero get length 0 and trailing ones are trimmed, so all-zero counts
  // give an empty table.
  EXPECT_TRUE(kit::rncCodeLengths({}).empty());
  EXPECT_TRUE(kit::rncCodeLengths({0, 0, 0}).empty());
  // A lone symbol still gets a 1-bit code.
  EXPECT_EQ(kit::rncCodeLengths({0, 0, 9, 0}), (kit::RncCodeLengths{0, 0, 1}));
  EXPECT_EQ(kit::rncCodeLengths({5, 5}), (kit::RncCodeLengths{1, 1}));
  EXPECT_EQ(kit::rncCodeLengths({3, 3, 3, 3}), (kit::RncCodeLengths{2, 2, 2, 2}));
  // Halving counts give the unlimited Huffman lengths 1, 2, 3, 4, 4.
  EXPECT_EQ(kit::rncCodeLengths({8, 4, 2, 1, 1}), (kit::RncCodeLengths{1, 2, 3, 4, 4}));

  // Fibonacci counts make an unlimited Huffman tree 30 deep.
  std::vector<std::uint64_t> fibonacci(31);
  fibonacci[0] = fibonacci[1] = 1;
  for (std::size_t i = 2; i < fibonacci.size(); ++i) fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
  // The limiter must cap every length at 15 and still cover every bit pattern.
  const kit::RncCodeLengths limited = kit::rncCodeLengths(fibonacci);
  ASSERT_EQ(limited.size(), 31u);
  for (std::uint8_t length : limited) {
    EXPECT_GE(length, 1);
    EXPECT_LE(length, 15);
  }
  EXPECT_EQ(kraftSum(limited), 1u << 15);  // complete: every bit pattern starts a code
}

TEST(RncStreamTest, HeadOverridesAndPackedEditsKeepTheRestRight) {
  kit::RncBlock block;
  block.steps = {kit::RncStep{textBytes("ABCDEFGH"), 0, 0}};
  kit::RncStreamOptions options;
  // The packed size and CRC are not overridden, so they are computed after the packed edits below.
  options.head.magic = std::array<std::uint8_t, 3>{'R', 'N', 'X'};
  options.head.method = 2;
  options.head.unpackedSize = 5;
  options.head.unpackedCrc = 0x1234;
  options.head.spare = {0xAB, 0xCD};
  // The last three packed bytes are cut and 0xEE appended.
  options.dropPackedEnd = 3;
  options.appendPacked = {0xEE};
  const std::vector<std::uint8_t> file = kit::rncPackBlocks({block}, options);
  const kit_tests::RncHeadFields head = kit_tests::rncHeadOf(file);
  EXPECT_EQ(head.magic[2], 'X');
  EXPECT_EQ(head.method, 2);
  EXPECT_EQ(head.unpackedSize, 5u);
  EXPECT_EQ(head.unpackedCrc, 0x1234);
  EXPECT_EQ(head.spare[0], 0xAB);
  EXPECT_EQ(head.spare[1], 0xCD);
  const std::vector<std::uint8_t> packed = kit_tests::packedPartOf(file);
  EXPECT_EQ(head.packedSize, packed.size());
  EXPECT_EQ(head.packedCrc, kit::crc16Arc(packed));
  // The literals come last; three of them were cut and one byte added.
  ASSERT_GE(packed.size(), 6u);
  EXPECT_EQ(std::vector<std::uint8_t>(packed.end() - 6, packed.end()), textBytes("ABCDE\xEE"));

  // Overriding the packed fields leaves the unpacked size and CRC computed from the block: 8 bytes
  // and the CRC of "ABCDEFGH".
  options = {};
  options.head.packedSize = 1000;
  options.head.packedCrc = 0x0BAD;
  const kit_tests::RncHeadFields overridden = kit_tests::rncHeadOf(kit::rncPackBlocks({block}, options));
  EXPECT_EQ(overridden.packedSize, 1000u);
  EXPECT_EQ(overridden.packedCrc, 0x0BAD);
  EXPECT_EQ(overridden.unpackedSize, 8u);
  EXPECT_EQ(overridden.unpackedCrc, kit::crc16Arc(textBytes("ABCDEFGH")));
}

TEST(RncStreamTest, EmptyInputIsAHeadAndTheTwoLeadingBits) {
  // No blocks still give an 18-byte head with size 0 and CRC 0, plus two packed bytes holding the
  // two leading bits.
  const std::vector<std::uint8_t> file = kit::rncPackBlocks({});
  const kit_tests::RncHeadFields head = kit_tests::rncHeadOf(file);
  EXPECT_EQ(head.unpackedSize, 0u);
  EXPECT_EQ(head.unpackedCrc, 0);
  EXPECT_EQ(kit_tests::packedPartOf(file), (std::vector<std::uint8_t>{0, 0}));
  kit::RncStreamOptions options;
  options.leadingBits = 3;
  // Setting both leading bits turns the first packed byte into 3.
  EXPECT_EQ(kit_tests::packedPartOf(kit::rncPackBlocks({}, options)), (std::vector<std::uint8_t>{3, 0}));
}

TEST(RncStreamTest, PlainOfTokensCopiesOverlappingAndCountsBeforeStartAsZero) {
  kit::RncBlock block;
  // Trace: "ab", then 5 bytes copied from 2 back overlapping to give "abababa". Next "c" and 2
  // bytes from 1 back give "ccc". The second block continues the output and repeats the pattern.
  block.steps = {kit::RncStep{textBytes("ab"), 2, 5}, kit::RncStep{textBytes("c"), 1, 2}, kit::RncStep{}};
  EXPECT_EQ(kit::rncPlainOf({block, block}), textBytes("abababaccc" "abababaccc"));
  kit::RncBlock early;
  early.steps = {kit::RncStep{textBytes("x"), 3, 3}, kit::RncStep{}};
  // Copying 3 bytes from 3 back after "x" reads two bytes before the start as 0, then the "x".
  EXPECT_EQ(kit::rncPlainOf({early}), (std::vector<std::uint8_t>{'x', 0, 0, 'x'}));
}

TEST(RncStreamTest, UnwritableTokensAreRejected) {
  const auto fails = [](const kit::RncBlock& block) {
    EXPECT_THROW(kit::rncPackBlocks({block}), std::invalid_argument);
  };
  kit::RncBlock block;
  // The final step of a block must not copy.
  block.steps = {kit::RncStep{textBytes("a"), 1, 2}};  // last step with a back-reference
  fails(block);
  // A step before the last must end with a copy.
  block.steps = {kit::RncStep{textBytes("a"), 0, 0}, kit::RncStep{}};  // middle step without one
  fails(block);
  // The writer refuses copies shorter than 2 bytes.
  block.steps = {kit::RncStep{textBytes("a"), 1, 1}, kit::RncStep{}};  // length below 2
  fails(block);
  block.steps = {kit::RncStep{}};
  // 32 symbols do not fit the 5-bit symbol count that LeadingBits reads.
  block.literalRunTable = kit::RncCodeLengths(32, 1);
  fails(block);
  // A code length of 16 does not fit the 4-bit length field.
  block.literalRunTable = kit::RncCodeLengths{16};
  fails(block);
}

// Streams for the reader's error cases: the bits at the point of the fault.
TEST(RncStreamTest, MissingCodeIsWrittenAsAPatternNoCodeMatches) {
  kit::RncBlock block;
  // Symbol 0 has no code in this table, so the writer must emit a pattern that no code matches.
  block.steps = {kit::RncStep{}};  // literal run 0: symbol 0
  block.literalRunTable = kit::RncCodeLengths{0, 1};  // only symbol 1, code "0"
  kit_tests::LeadingBits bits(kit::rncPackBlocks({block}));
  bits.take(2);
  EXPECT_EQ(bits.table(), (std::vector<std::uint8_t>{0, 1}));
  // With no copies, the distance and length tables are written empty.
  EXPECT_TRUE(bits.table().empty());
  EXPECT_TRUE(bits.table().empty());
  EXPECT_EQ(bits.take(16), 1u);
  EXPECT_EQ(bits.take(1), 1u);  // "1" is no code of the table

  block.literalRunTable = kit::RncCodeLengths{};  // empty table: any bit fails
  // An empty table has no codes at all, so any bit written is unmatched and writing succeeds.
  EXPECT_NO_THROW(kit::rncPackBlocks({block}));

  block.literalRunTable = kit::RncCodeLengths{0, 1, 1};  // complete: nothing invalid to write
  // With codes "0" and "1" every bit pattern is a code, so there is no unmatched pattern to write.
  EXPECT_THROW(kit::rncPackBlocks({block}), std::logic_error);
}

TEST(RncStreamTest, PairCountOverrideAndEmptyBlock) {
  kit::RncBlock block;
  block.steps = {kit::RncStep{textBytes("abc"), 0, 0}};
  // The override is written instead of the real step count of one.
  block.pairCount = 0;
  kit_tests::LeadingBits overridden(kit::rncPackBlocks({block}));
  overridden.take(2);
  // A run of 3 literals needs symbol 2, so only that symbol has a code.
  EXPECT_EQ(overridden.table(), (std::vector<std::uint8_t>{0, 0, 1}));
  overridden.table();
  overridden.table();
  EXPECT_EQ(overridden.take(16), 0u);

  // A block with no steps writes three empty tables and a pair count of 0.
  kit_tests::LeadingBits empty(kit::rncPackBlocks({kit::RncBlock{}}));
  empty.take(2);
  EXPECT_TRUE(empty.table().empty());
  EXPECT_TRUE(empty.table().empty());
  EXPECT_TRUE(empty.table().empty());
  EXPECT_EQ(empty.take(16), 0u);
}

TEST(RncStreamTest, LongCopyNeedsSymbol18) {
  // Length 131074 is value 131072 = 2^17: symbol 18 with 17 extra bits.
  kit::RncBlock block;
  // One literal plus a 131074-byte copy gives 131075 plain bytes.
  block.steps = {kit::RncStep{textBytes("A"), 1, 131074}, kit::RncStep{}};
  const std::vector<std::uint8_t> file = kit::rncPackBlocks({block});
  EXPECT_EQ(kit_tests::rncHeadOf(file).unpackedSize, 131075u);
  kit_tests::LeadingBits bits(file);
  bits.take(2);
  // Literal runs of 1 and 0 (for the empty final step) use two symbols. Distance 1 needs only
  // symbol 0.
  EXPECT_EQ(bits.table(), (std::vector<std::uint8_t>{1, 1}));
  EXPECT_EQ(bits.table(), (std::vector<std::uint8_t>{1}));
  const std::vector<std::uint8_t> lengths = bits.table();
  ASSERT_EQ(lengths.size(), 19u);
  EXPECT_EQ(lengths[18], 1);
}

}  // namespace

// The bit reader and the Huffman trees of Smacker films, on trees written
// by the kit.

#include "engine/film/smacker_tree.h"

#include <gtest/gtest.h>

#include "tests/kit/messages.h"
#include "tests/kit/pseudo_random.h"
#include "tests/kit/smacker_bits.h"

namespace halvex {
namespace {

using kit::SmkBitWriter;
using kit::SmkTree;

SmackerBitReader readerOf(const SmkBitWriter& bits) {
  return SmackerBitReader(bits.bytes().data(), bits.bytes().size());
}

// Escape codes no value of these tests uses, unless given.
void writeBigTree(SmkBitWriter& out, const SmkTree& tree,
                  const std::array<std::uint16_t, 3>& escapes = {0xFFF0, 0xFFF1, 0xFFF2}, std::uint32_t endBit = 0) {
  const auto [low, high] = kit::smkLeafByteTrees(tree);
  kit::smkWriteBigTree(out, tree, low, high, escapes, endBit);
}

// Leaves at depths 1, 2, ..., deepest and a second one at deepest: values
// 1.. in that order.
std::vector<std::pair<std::uint32_t, int>> ladder(int deepest) {
  std::vector<std::pair<std::uint32_t, int>> depths;
  for (int d = 1; d <= deepest; ++d) depths.emplace_back(std::uint32_t(d), d);
  depths.emplace_back(std::uint32_t(deepest + 1), deepest);
  return depths;
}

TEST(SmackerBits, ReadFromTheLowBitUpAndNotPastTheEnd) {
  const std::uint8_t bytes[2] = {0xB5, 0x01};
  SmackerBitReader reader(bytes, 2);
  EXPECT_EQ(reader.readBit(), 1);
  EXPECT_EQ(reader.readBits(3), 2u);  // bits 1..3 of 1011 0101, bit 1 lowest
  EXPECT_EQ(reader.readBits(0), 0u);
  EXPECT_EQ(reader.readBits(-5), 0u);
  EXPECT_EQ(reader.readBits(12), 0x1Bu);
  EXPECT_EQ(kit::messageOf([&] { reader.readBit(); }), "Smacker: Bitstrom zu kurz");
  EXPECT_EQ(reader.position(), 16u);
}

TEST(SmackerTrees, AbsentAndEmptyTreesGiveZeroWithoutReading) {
  SmkBitWriter out;
  out.bit(0);                                                      // an absent 16-bit tree
  out.bit(0);                                                      // an empty 8-bit tree
  kit::smkWriteSmallTree(out, kit::smkTreeOfDepths({{0x42, 0}}));  // one leaf
  // Leaves 0x0100 and 0x0300: all low bytes 0, so the low-byte tree is empty.
  const SmkTree highOnly = kit::smkTreeOfDepths({{0x0100, 1}, {0x0300, 1}});
  writeBigTree(out, highOnly);
  ASSERT_TRUE(kit::smkLeafByteTrees(highOnly).first.empty());
  const std::uint64_t treeBits = out.bitCount();
  highOnly.code(out, 0x0300);

  SmackerBitReader reader = readerOf(out);
  SmackerBigTree absent = readBigTree(reader);
  const SmackerSmallTree empty = readSmallTree(reader);
  const SmackerSmallTree single = readSmallTree(reader);
  SmackerBigTree big = readBigTree(reader);
  ASSERT_EQ(reader.position(), treeBits);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(absent.decode(reader), 0);
    EXPECT_EQ(empty.decode(reader), 0);
    EXPECT_EQ(single.decode(reader), 0x42);
  }
  EXPECT_EQ(reader.position(), treeBits);
  EXPECT_EQ(big.decode(reader), 0x0300);
  EXPECT_EQ(reader.position(), treeBits + 1);
}

// Leaves 10, 20, 30 and an escape leaf for slot 1; the escape codes of
// slots 0 and 2 are no leaf and get slots of their own holding 0.
TEST(SmackerTrees, EscapeLeavesGiveTheValuesDecodedLast) {
  const std::array<std::uint16_t, 3> escapes = {0xAAAA, 0xBBBB, 0xCCCC};
  const SmkTree tree = kit::smkTreeOfDepths({{10, 2}, {20, 2}, {30, 2}, {0xBBBB, 2}});
  SmkBitWriter out;
  writeBigTree(out, tree, escapes);
  const std::uint32_t s1 = 0xBBBB;
  for (const std::uint32_t v : {10u, 20u, s1, s1, 30u, 30u, s1}) tree.code(out, v);
  tree.code(out, s1);

  SmackerBitReader reader = readerOf(out);
  SmackerBigTree big = readBigTree(reader);
  ASSERT_EQ(big.values.size(), 6u);  // four leaves, then the two slots without a leaf
  EXPECT_EQ(big.last, (std::array<std::int32_t, 3>{4, 3, 5}));
  EXPECT_EQ(big.values[3], 0);
  EXPECT_EQ(big.escapes, escapes);
  std::vector<std::uint16_t> decoded;
  for (int i = 0; i < 7; ++i) decoded.push_back(big.decode(reader));
  // Newest first: (10,0,0) (20,10,0) (10,20,10) (20,10,20) (30,20,10), and
  // a repeat of the newest changes nothing.
  EXPECT_EQ(decoded, (std::vector<std::uint16_t>{10, 20, 10, 20, 30, 30, 20}));
  big.resetRecent();
  EXPECT_EQ(big.decode(reader), 0);
}

TEST(SmackerTrees, CodesOfUpTo32BitsAndNoDeeper) {
  for (const bool small : {true, false}) {
    SCOPED_TRACE(small ? "8-bit tree" : "16-bit tree");
    const SmkTree deepest = kit::smkTreeOfDepths(ladder(32));
    SmkBitWriter out;
    small ? kit::smkWriteSmallTree(out, kit::smkTreeOfDepths(ladder(32))) : writeBigTree(out, deepest);
    for (const std::uint32_t v : {33u, 32u, 1u, 13u}) deepest.code(out, v);
    SmackerBitReader reader = readerOf(out);
    std::vector<std::uint32_t> decoded;
    if (small) {
      const SmackerSmallTree tree = readSmallTree(reader);
      for (int i = 0; i < 4; ++i) decoded.push_back(tree.decode(reader));
    } else {
      SmackerBigTree tree = readBigTree(reader);
      for (int i = 0; i < 4; ++i) decoded.push_back(tree.decode(reader));
    }
    EXPECT_EQ(decoded, (std::vector<std::uint32_t>{33, 32, 1, 13}));
    EXPECT_EQ(reader.position(), reader.bitLength() - (8 - out.bitCount() % 8) % 8);

    SmkBitWriter tooDeep;
    small ? kit::smkWriteSmallTree(tooDeep, kit::smkTreeOfDepths(ladder(33)))
          : writeBigTree(tooDeep, kit::smkTreeOfDepths(ladder(33)));
    SmackerBitReader deepReader = readerOf(tooDeep);
    EXPECT_EQ(kit::messageOf([&] { small ? void(readSmallTree(deepReader)) : void(readBigTree(deepReader)); }),
              "Smacker: Huffman-Baum zu tief");
  }
}

TEST(SmackerTrees, TheBitAfterATreeMustBe0) {
  SmkBitWriter small;
  small.bit(1);  // present
  small.bit(0);  // a leaf at the root
  small.bits(0x05, 8);
  small.bit(1);  // the end bit
  SmackerBitReader smallReader = readerOf(small);
  EXPECT_EQ(kit::messageOf([&] { readSmallTree(smallReader); }), "Smacker: Endbit hinter kleinem Baum ist nicht 0");

  SmkBitWriter big;
  writeBigTree(big, kit::smkTreeOfDepths({{7, 1}, {9, 1}}), {0xFFF0, 0xFFF1, 0xFFF2}, 1);
  SmackerBitReader bigReader = readerOf(big);
  EXPECT_EQ(kit::messageOf([&] { readBigTree(bigReader); }), "Smacker: Endbit hinter großem Baum ist nicht 0");
}

// Trees deeper than the lookup tables with skewed counts: every value and
// the bits taken are those of the codes written.
TEST(SmackerTrees, LongCodesDecodeAsWritten) {
  kit::PseudoRandom random(7);
  std::map<std::uint32_t, std::uint64_t> bigCounts;
  std::map<std::uint32_t, std::uint64_t> byteCounts;
  for (std::uint32_t i = 0; i < 3000; ++i) bigCounts[random.next() & 0xFFFF] = 1 + (i % 50 == 0 ? 100000 : i % 7);
  for (std::uint32_t i = 0; i < 256; ++i) byteCounts[i] = i < 20 ? std::uint64_t{1} << (40 - 2 * i) : 1 + i % 3;
  const SmkTree big = kit::smkHuffmanTree(bigCounts);
  const SmkTree small = kit::smkHuffmanTree(byteCounts);
  ASSERT_GT(big.depth(), 16);
  ASSERT_GT(small.depth(), 12);

  SmkBitWriter out;
  writeBigTree(out, big, {0, 0, 0});  // no value 0 among the leaves
  ASSERT_EQ(bigCounts.count(0), 0u);
  kit::smkWriteSmallTree(out, small);
  std::vector<std::pair<bool, std::uint32_t>> coded;
  std::vector<std::uint32_t> bigValues;
  for (const auto& [value, count] : bigCounts) bigValues.push_back(value);
  for (int i = 0; i < 20000; ++i) {
    const bool isBig = random.below(2) == 0;
    const std::uint32_t value = isBig ? bigValues[random.below(std::uint32_t(bigValues.size()))] : random.below(256);
    (isBig ? big : small).code(out, value);
    coded.emplace_back(isBig, value);
  }
  SmackerBitReader reader = readerOf(out);
  SmackerBigTree bigTree = readBigTree(reader);
  const SmackerSmallTree smallTree = readSmallTree(reader);
  std::size_t wrong = 0;
  for (const auto& [isBig, value] : coded) {
    const std::uint32_t decoded = isBig ? bigTree.decode(reader) : smallTree.decode(reader);
    wrong += decoded != value;
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(reader.position(), out.bitCount());
}

}  // namespace
}  // namespace halvex

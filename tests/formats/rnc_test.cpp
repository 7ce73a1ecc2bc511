#include "engine/formats/rnc.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/kit/messages.h"
#include "tests/kit/pseudo_random.h"
#include "tests/kit/raw_writer.h"
#include "tests/kit/rnc_golden.h"
#include "tests/kit/rnc_packer.h"
#include "tests/kit/rnc_stream.h"

namespace halvex {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// One block of the given steps; the last step has no back-reference.
kit::RncBlock block(std::vector<kit::RncStep> steps) {
  kit::RncBlock b;
  b.steps = std::move(steps);
  return b;
}

Bytes unpack(const Bytes& file) { return rncUnpack(file.data(), file.size()); }

std::string rncFailure(const Bytes& file) {
  return kit::messageOf([&] { unpack(file); });
}

TEST(Rnc, Crc16IsArc) {
  const Bytes check = bytesOf("123456789");
  EXPECT_EQ(crc16(check.data(), check.size()), 0xBB3D);
  EXPECT_EQ(crc16(nullptr, 0), 0);
}

// Long buffers are checked in parts that are joined afterwards; every
// length around where that starts, and odd ones, give the CRC of the bytes
// one bit at a time.
TEST(Rnc, Crc16OfLongBuffersIsTheBitwiseOne) {
  const Bytes noise = kit::randomBytes(100003, 11);
  for (const std::size_t size : {4095u, 4096u, 4097u, 4103u, 4127u, 65549u, 100003u}) {
    std::uint32_t bitwise = 0;
    for (std::size_t i = 0; i < size; ++i) {
      bitwise ^= noise[i];
      for (int bit = 0; bit < 8; ++bit) bitwise = (bitwise & 1) ? (bitwise >> 1) ^ 0xA001u : bitwise >> 1;
    }
    EXPECT_EQ(crc16(noise.data(), size), bitwise) << size;
  }
}

TEST(Rnc, HandAssembledStreams) {
  for (const kit::RncGolden& golden : kit::rncGoldens()) {
    EXPECT_EQ(unpack(golden.file), golden.plain) << golden.name;
  }
}

TEST(Rnc, PackedStreamsOfSeveralBlocks) {
  struct Case {
    const char* name;
    Bytes plain;
    std::size_t pairsPerBlock;
  };
  const Bytes room = kit::roomLikePixels(320, 200, 7);
  const Case cases[] = {
      {"one byte", {0x42}, 4096},
      {"one byte repeated", Bytes(5000, 0xAA), 4096},
      {"noise", kit::randomBytes(20000, 3), 4096},
      {"text", bytesOf("der Rabe, der Rabe, der Rabe fliegt weit, weit, weit; der Rabe!"), 3},
      {"room picture", room, 4096},
      {"room picture, small blocks", room, 7},
      {"room picture, literal runs only", room, 1},
  };
  for (const Case& c : cases) {
    kit::RncPackOptions options;
    options.maxPairsPerBlock = c.pairsPerBlock;
    EXPECT_EQ(unpack(kit::rncPack(c.plain, options)), c.plain) << c.name;
  }
}

// Codes of every length from 1 to 15 bits in all three tables, and values
// at both ends of each symbol's range: codes, and codes with their extra
// bits, that end below, at and beyond any width a reader looks up at once.
TEST(Rnc, EveryCodeLengthAndValueRange) {
  const kit::RncCodeLengths deep = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15};  // symbols 0..15
  std::vector<std::uint32_t> values;
  for (std::uint32_t symbol = 0; symbol < deep.size(); ++symbol) {
    if (symbol < 2) {
      values.push_back(symbol);
    } else {
      values.push_back(1u << (symbol - 1));
      values.push_back((1u << symbol) - 1);
    }
  }
  // Two long runs first, so that every distance reaches back into the output.
  std::vector<kit::RncStep> steps = {{kit::randomBytes(32767, 1), 1, 2}, {kit::randomBytes(32767, 2), 3, 2}};
  for (std::size_t i = 0; i < values.size(); ++i) {
    steps.push_back({kit::randomBytes(values[i], 10 + i), values[(i + 7) % values.size()] + 1,
                     values[(i + 13) % values.size()] + 2});
  }
  steps.push_back({kit::randomBytes(5, 3)});
  kit::RncBlock b = block(steps);
  b.literalRunTable = b.distanceTable = b.lengthTable = deep;
  const std::vector<kit::RncBlock> blocks = {b};
  EXPECT_EQ(unpack(kit::rncPackBlocks(blocks)), kit::rncPlainOf(blocks));
}

// Back-references of every kind of overlap, and short literal runs, that
// end at the very end of the output or a few bytes before it.
TEST(Rnc, CopiesAtTheEndOfTheOutput) {
  for (const std::uint32_t distance : {1u, 2u, 3u, 7u, 8u, 9u, 15u, 16u, 17u, 40u}) {
    for (const std::uint32_t length : {2u, 5u, 15u, 16u, 17u, 33u}) {
      for (const std::size_t tail : {0u, 1u, 3u, 15u, 16u, 17u}) {
        const std::vector<kit::RncBlock> blocks = {
            block({{kit::randomBytes(40, distance), distance, length}, {kit::randomBytes(tail, length)}})};
        ASSERT_EQ(unpack(kit::rncPackBlocks(blocks)), kit::rncPlainOf(blocks))
            << "distance " << distance << ", length " << length << ", tail " << tail;
      }
    }
  }
}

TEST(Rnc, DistanceOneRepeatsTheLastByte) {
  const std::vector<kit::RncBlock> blocks = {block({{bytesOf("xy"), 1, 9}, {bytesOf("z")}})};
  EXPECT_EQ(unpack(kit::rncPackBlocks(blocks)), bytesOf("xyyyyyyyyyyz"));
}

TEST(Rnc, EmptyOutputReadsNoBlock) {
  EXPECT_TRUE(unpack(kit::rncPack({})).empty());
  // Nothing packed at all: no block is read when nothing is to be made.
  kit::RncPackOptions options;
  options.stream.dropPackedEnd = 2;
  EXPECT_TRUE(unpack(kit::rncPack({}, options)).empty());
}

// One stream per message; except where the case is about it, every head
// field and both checksums are right.
TEST(Rnc, Errors) {
  const Bytes good = kit::rncPack(bytesOf("Halvex Halvex Halvex"));
  Bytes shortHead(good.begin(), good.begin() + 17);
  Bytes badMagic = good;
  badMagic[2] = 'D';
  Bytes method2 = good;
  method2[3] = 2;
  Bytes longPacked = good;
  longPacked[11] = static_cast<std::uint8_t>(longPacked[11] + 1);
  Bytes flipped = good;
  flipped[25] ^= 0x10;

  auto stream = [](std::vector<kit::RncBlock> blocks, auto edit) {
    kit::RncStreamOptions options;
    edit(options);
    return kit::rncPackBlocks(blocks, options);
  };
  auto none = [](kit::RncStreamOptions&) {};
  kit::RncBlock noDistanceCodes = block({{bytesOf("ab"), 1, 2}, {}});
  noDistanceCodes.distanceTable = kit::RncCodeLengths{};
  kit::RncBlock zeroPairs = block({{bytesOf("ab")}});
  zeroPairs.pairCount = 0;
  const Bytes hugeHead = stream({block({{bytesOf("a")}})}, [](auto& o) { o.head.unpackedSize = 64u * 1024 * 1024 + 1; });

  const std::pair<Bytes, std::string> cases[] = {
      {shortHead, "RNC: Kopf fehlt"},
      {badMagic, "RNC: Kopf fehlt"},
      {method2, "RNC: Methode 2 nicht unterstützt"},
      {longPacked, "ByteView::sub außerhalb des Bereichs"},
      {flipped, "RNC: CRC der gepackten Daten falsch"},
      {hugeHead, "RNC: entpackte Größe unplausibel"},
      {stream({noDistanceCodes}, none), "RNC: ungültiger Huffman-Code"},
      {stream({zeroPairs}, none), "RNC: leerer Block"},
      {stream({block({{bytesOf("ab")}})}, [](auto& o) { o.head.unpackedSize = 5; }), "RNC: leerer Block"},
      {stream({block({{bytesOf("ABCDE")}})}, [](auto& o) { o.head.unpackedSize = 3; }), "RNC: Literale über das Ende"},
      {stream({block({{bytesOf("ABCDE")}})}, [](auto& o) { o.dropPackedEnd = 2; }), "RNC: Literale hinter dem Ende"},
      {stream({block({{bytesOf("A"), 2, 2}, {}})}, none), "RNC: Rückverweis vor den Anfang"},
      {stream({block({{bytesOf("A"), 1, 5}, {bytesOf("B")}})}, [](auto& o) { o.head.unpackedSize = 3; }),
       "RNC: Kopie über das Ende"},
      {stream({block({{bytesOf("AB")}})}, [](auto& o) { o.head.unpackedCrc = 0x1234; }),
       "RNC: CRC der entpackten Daten falsch"},
      {stream({block({{bytesOf("A"), 1, 131074}, {}})}, none), "RNC: mehr als 16 Bit auf einmal"},
  };
  for (const auto& [file, message] : cases) EXPECT_EQ(rncFailure(file), message);

  // The largest value that still fits in 16 extra bits.
  EXPECT_EQ(unpack(stream({block({{bytesOf("A"), 1, 131073}, {}})}, none)), Bytes(131074, 'A'));
}

TEST(Rnc, EveryFlippedPackedByteFailsTheChecksumFirst) {
  const Bytes good = kit::rncPack(kit::roomLikePixels(64, 8, 1));
  for (std::size_t i = 18; i < good.size(); ++i) {
    Bytes broken = good;
    broken[i] ^= 0x01;
    ASSERT_EQ(rncFailure(broken), "RNC: CRC der gepackten Daten falsch") << "byte " << i;
  }
}

}  // namespace
}  // namespace halvex

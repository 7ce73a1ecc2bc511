// The two variants of the file, its data area, and the golden files.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/kit/byte_writer.h"
#include "tests/kit/messages.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_golden.h"
#include "tests/script/sct_test_support.h"

namespace halvex {
namespace {

using kit::Bytes;
using scttest::failure;
using scttest::load;

// Builds the smallest plain file by hand. The eight header words are: script count 1, code offset
// 0x20, script table 0x28, data size 0, data offset 0x2C, reference count 0, reference offset 0x2C
// and end 0x2C. Then comes one empty block (marker 0xFFFFFFFC, length 2) and the table entry 0.
TEST(SctFile, SmallestFile) {
  kit::ByteWriter w;
  for (const std::uint32_t word : {1u, 0x20u, 0x28u, 0u, 0x2Cu, 0u, 0x2Cu, 0x2Cu, 0xFFFFFFFCu, 2u, 0u}) w.u32(word);
  const Bytes bytes = w.take();
  ASSERT_EQ(bytes.size(), 44u);
  EXPECT_EQ(bytes, kit::sctGolden("smallest").file);

  const SctFile file = load(bytes);
  // The end offset 0x2C equals the 44-byte size, so no checksum word follows and the plain variant
  // is taken.
  EXPECT_FALSE(file.checksummed);
  EXPECT_EQ(file.checksum, 0u);
  EXPECT_EQ(file.header, (std::array<std::uint32_t, 8>{1, 0x20, 0x28, 0, 0x2C, 0, 0x2C, 0x2C}));
  ASSERT_EQ(file.scripts.size(), 1u);
  // There is one script from code word 0, spanning the 2-word block, with parent -1 and an empty
  // statement range.
  EXPECT_EQ(file.scripts[0], (SctScript{0, 2, -1, SctRange{0, 0}}));
  EXPECT_EQ(file.codeWordCount(), 2u);
  EXPECT_TRUE(file.data.empty());
  EXPECT_TRUE(file.codeRefs.empty());
  EXPECT_TRUE(file.dataRefs.empty());
  EXPECT_TRUE(file.statements.empty());

  // With no data words, even index 0 lies out of range.
  EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { file.dataWord(0); }), "SCT: Datenwort 0 außerhalb der Daten");
}

TEST(SctFile, GoldenFiles) {
  const SctFile switchFile = load(kit::sctGolden("switch").file);
  EXPECT_FALSE(switchFile.checksummed);
  EXPECT_EQ(scttest::treeText(switchFile), R"(script 0 at 0 length 159 parent -1
  2 switch (var(2,1,3) + 1) case 1:0 case 4:2 case 9:3 default 2
    147 call 7((5))
    155 break
    157 return
)");
  EXPECT_TRUE(switchFile.data.empty());

  const SctFile data = load(kit::sctGolden("data_reference").file);
  // The header adds up: 30 code words end at 0x20 + 0x78 = 0x98, and one table word runs to 0x9C.
  // Then 0x18 bytes of data reach 0xB4, and five references (four code, one data) reach the end
  // offset 0xC8.
  EXPECT_TRUE(data.checksummed);
  EXPECT_EQ(data.checksum, 0x1AB3u);
  EXPECT_EQ(data.header, (std::array<std::uint32_t, 8>{1, 0x20, 0x98, 0x18, 0x9C, 5, 0xB4, 0xC8}));
  EXPECT_EQ(scttest::treeText(data), R"(script 0 at 0 length 30 parent -1
  2 word(0) += (5)
  11 call 12((addr(4)), (word(1)[(word(0))]))
)");
  EXPECT_EQ(data.codeRefs, (std::vector<std::uint32_t>{4, 19, 24, 29}));
  EXPECT_EQ(data.dataRefs, (std::vector<std::uint32_t>{5}));
  EXPECT_EQ(data.dataWordCount(), 6u);
  EXPECT_EQ(data.dataWord(3), 30);
  EXPECT_EQ(data.dataWord(5), 1);
  EXPECT_EQ(data.dataString(4), "Tor");
}

TEST(SctFile, ChecksummedFile) {
  const Bytes bytes = kit::sctBytes("checksummed script s { word(v) = 1 } data { v: word 5 }");
  const SctFile file = load(bytes);
  EXPECT_TRUE(file.checksummed);
  EXPECT_EQ(file.checksum, kit::sctByteSum(bytes, 4));
  // The end offset stops 4 bytes short of the file, where the checksum word lies.
  EXPECT_EQ(file.header[kSctEndOffset], bytes.size() - 4);
  EXPECT_EQ(file.codeRefs, (std::vector<std::uint32_t>{4}));
  EXPECT_EQ(file.dataWord(0), 5);

  // One changed byte anywhere, the checksum word included, is refused.
  for (const std::size_t offset : {std::size_t{0}, std::size_t{4}, std::size_t{41}, bytes.size() - 5, bytes.size() - 1}) {
    Bytes flipped = bytes;
    // XOR with 0xFF changes every bit of that byte, so each copy differs from the good file in
    // exactly one byte, including the byte just before the checksum word and the checksum word
    // itself.
    flipped[offset] ^= 0xFF;
    EXPECT_EQ(failure(flipped), "SCT: Prüfsumme passt nicht") << "byte " << offset;
  }
}

TEST(SctFile, PlainFileWhoseFirstCodeWordIsTheSizeMinusFourCountsAsChecksummed) {
  // The first code word lies at file offset 32, where the checksummed
  // variant keeps its end offset. A loose word there (outside any script)
  // would otherwise leave a gap in the code.
  kit::SctModule module = kit::assembleSct("raw(0) script s { }");
  const std::uint32_t size = static_cast<std::uint32_t>(kit::writeSct(module).size());
  // raw(0) puts a loose word at code word 0, before the script's block, which is refused as a gap.
  EXPECT_EQ(failure(kit::writeSct(module)), "SCT: Lücke im Code vor Skript 0");
  // The word at file offset 32 now equals size - 4, the end offset a checksummed file would hold
  // there, so the loader reads the last word as a checksum, and it does not match.
  module.code[0] = size - 4;
  EXPECT_EQ(failure(kit::writeSct(module)), "SCT: Prüfsumme passt nicht");
}

TEST(SctFile, DataWordsAndStrings) {
  const SctFile file = load(kit::sctBytes(R"(
    script s { }
    data {
      word 7 -1
      string "Tor"
      string "Torbogen"
      string "T\xE4r"
      chars "abcd"
    }
  )"));
  // The words are 7 and -1, "Tor" with its NUL in one word, "Torbogen" with its NUL in three,
  // T\xE4r in one, and the four chars without a NUL in one.
  ASSERT_EQ(file.dataWordCount(), 8u);

  EXPECT_EQ(file.dataWord(0), 7);
  EXPECT_EQ(file.dataWord(1), -1);
  // Bytes are read little-endian: 'T' 0x54, 'o' 0x6F, 'r' 0x72, then the NUL, give 0x00726F54.
  EXPECT_EQ(file.dataWord(2), 0x00726F54);
  EXPECT_EQ(file.dataWord(7), 0x64636261);

  struct StringCase {
    std::uint32_t word;
    std::string expected;
  };
  // A string runs from the start of its word to the first NUL, across word ends. Word 0 gives 7
  // and then a zero byte. Word 4 is the tail of "Torbogen", and word 5 begins with that string's
  // NUL, so it gives the empty string.
  for (const StringCase& c : std::vector<StringCase>{{0, "\x07"},
                                                     {2, "Tor"},
                                                     {3, "Torbogen"},
                                                     {4, "ogen"},
                                                     {5, ""},
                                                     {6, "T\xE4r"}}) {
    EXPECT_EQ(file.dataString(c.word), c.expected) << c.word;
  }

  struct FailureCase {
    const char* name;
    std::function<void()> call;
    const char* expected;
  };
  // An index of 0xFFFFFFFF is printed unsigned. Word 7 fails because the data ends before any NUL
  // follows "abcd".
  const std::vector<FailureCase> failures = {
      {"word 8", [&] { file.dataWord(8); }, "SCT: Datenwort 8 außerhalb der Daten"},
      {"word -1", [&] { file.dataWord(0xFFFFFFFFu); }, "SCT: Datenwort 4294967295 außerhalb der Daten"},
      {"string at word 8", [&] { file.dataString(8); }, "SCT: Datenwort 8 außerhalb der Daten"},
      {"string at word -1", [&] { file.dataString(0xFFFFFFFFu); }, "SCT: Datenwort 4294967295 außerhalb der Daten"},
      {"string without its NUL", [&] { file.dataString(7); }, "SCT: Zeichenkette ab Datenwort 7 ohne Nullbyte"},
  };
  for (const FailureCase& c : failures) EXPECT_EQ(kit::messageOf<std::runtime_error>(c.call), c.expected) << c.name;
}

}  // namespace
}  // namespace halvex

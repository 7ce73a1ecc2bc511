// Every message with which loadSct refuses a file. Most files are one valid
// assembled file with one word changed; the word positions are worked out
// from the layout of the base file, which the first test pins down.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/kit/byte_writer.h"
#include "tests/kit/sct_assembler.h"
#include "tests/script/sct_test_support.h"

namespace halvex {
namespace {

using kit::Bytes;
using kit::SctModule;
using scttest::failure;
using scttest::load;
using scttest::nested;

// Code words (labels and data words as the assembler lays them out):
//   0 main block       2 set    18 test   40 its block, 42 act
//   60 other           66 loop  76 pick (selector 208, block 213 to 219)
//   219 run 1          222 run two        225 one        227 two, 229 bump
// Data words: 0 count, 1 to 3 table, 4 name, 5 ptr.
// Data-index words: 4, 24, 35, 50, 55, 212.
constexpr const char* kBaseScript = R"(
script main {
  set: word(count) = 1 + var(2, 5, 7)
  test: if (word(count) >= 3 and (word(count) < 9)) {
    act: call 12(addr(name), word(table)[1])
  }
  other: else { return }
  loop: while (1) { break }
  pick: switch (word(count)) { case 1: return default: break }
  run 1
  run two
}
script one { }
script two { bump: var(4, 1, 2) ++ }
data {
  count: word 0
  table: word 1 2 -1
  name: string "Tor"
  ptr: pointer table
}
)";

// Builds the message of a parse error inside a script: the parser's own "SCT: text (Codewort n)"
// wrapped with the script number. For example, inScript(2, "Code endet vorzeitig", 236) reads
// "SCT: Skript 2: SCT: Code endet vorzeitig (Codewort 236)".
std::string inScript(int script, const std::string& text, std::uint32_t position) {
  return "SCT: Skript " + std::to_string(script) + ": SCT: " + text + " (Codewort " + std::to_string(position) + ")";
}

// Pins the layout of kBaseScript that the code positions in EveryRefusalHasItsMessage are taken
// from. A change in the assembler's encoding fails here before it silently moves the refusal cases
// onto other words.
TEST(SctMessages, BaseFileLoads) {
  const SctModule base = kit::assembleSct(kBaseScript);
  // set starts at 2, right after the first block's marker and length word, and takes 16 words, so
  // test sits at 18.
  EXPECT_EQ(base.codeLabel("test"), 18u);
  EXPECT_EQ(base.codeLabel("act"), 42u);
  EXPECT_EQ(base.codeLabel("other"), 60u);
  // pick at 76 holds its case count at 78 and its default jump at 79. Then come 64 value slots
  // from 80 and 64 jump slots from 144 to 207, so its selector starts at 208.
  EXPECT_EQ(base.codeLabel("pick"), 76u);
  // bump is script two's only statement, two words into the script, after its block's marker and
  // length.
  EXPECT_EQ(base.codeLabel("bump"), 229u);
  // Script two starts at 227 and is 9 words long, so the code ends at 236; any position from 236
  // on lies past the code.
  EXPECT_EQ(base.code.size(), 236u);
  EXPECT_EQ(base.dataLabel("ptr"), 5u);

  const SctFile file = load(kit::writeSct(base));
  // Six code words hold data indices, one for each data-word or address operand of main. The data
  // word ptr is the only data reference.
  EXPECT_EQ(file.codeRefs, (std::vector<std::uint32_t>{4, 24, 35, 50, 55, 212}));
  EXPECT_EQ(file.dataRefs, (std::vector<std::uint32_t>{5}));
  ASSERT_EQ(file.scripts.size(), 3u);
  EXPECT_EQ(file.scripts[2].start, 227u);
  EXPECT_EQ(file.scripts[2].length, 9u);
}

// Every refusal of loadSct is gathered in one table: header checks, parse errors with their script
// and code word, the tiling of the code by scripts, and the reference table.
TEST(SctMessages, EveryRefusalHasItsMessage) {
  const SctModule base = kit::assembleSct(kBaseScript);
  const Bytes good = kit::writeSct(base);
  const std::uint32_t size = static_cast<std::uint32_t>(good.size());
  // Multiplying a header field index by 4 gives its byte offset. Reading the real offsets of the
  // base file lets cases set a field to just beside its valid value.
  const std::uint32_t tableOffset = viewOf(good).readU32(4 * kSctScriptTableOffset);
  const std::uint32_t dataOffset = viewOf(good).readU32(4 * kSctDataOffset);
  const std::uint32_t referenceOffset = viewOf(good).readU32(4 * kSctReferenceTableOffset);

  // Each case starts from a fresh copy of the base module with one change and is written out
  // again, so no change carries over into the next case.
  const auto with = [&](const std::function<void(SctModule&)>& change) {
    SctModule module = base;
    change(module);
    return kit::writeSct(module);
  };
  // m.code.at throws for a position outside the base code, so a wrong position stops the test
  // rather than writing some other file.
  const auto code = [&](std::size_t position, std::uint32_t value) {
    return with([=](SctModule& m) { m.code.at(position) = value; });
  };
  // Points one script table entry at another code word.
  const auto script = [&](std::size_t index, std::uint32_t start) {
    return with([=](SctModule& m) { m.scripts.at(index) = start; });
  };
  // Replaces one reference table entry. The cases use tag 0x40000000 with a code word, 0xC0000000
  // with a data word, and 0x80000001 as an unknown tag.
  const auto reference = [&](std::size_t index, std::uint32_t entry) {
    return with([=](SctModule& m) { m.references.at(index) = entry; });
  };
  // Two extra bytes leave the size off a whole number of words.
  Bytes twoMore = good;
  twoMore.resize(good.size() + 2);

  struct Case {
    const char* name;
    Bytes file;
    std::string expected;
  };
  // Worked examples: the base has 7 references, so counts 6 and 8 miss the file end, and data size
  // 22 is not a multiple of 4. Code word 226 is the length of script one's empty block at 225, so
  // 1 is too short and 12 runs past 236. The 129th nested block lies at 2 * 129 = 258. Under 128
  // blocks, an if sits at 258 with its expression at 260, and both are too deep.
  const std::vector<Case> cases = {
      // The file and its header.
      {"empty", Bytes{}, "SCT: Dateigröße 0 unplausibel"},
      {"35 bytes", Bytes(35, 0), "SCT: Dateigröße 35 unplausibel"},
      {"not whole words", twoMore, "SCT: Dateigröße " + std::to_string(size + 2) + " unplausibel"},
      {"checksum", with([](SctModule& m) {
         // This is a checksummed file whose stored checksum word does not match its bytes.
         m.checksummed = true;
         m.checksum = 0x12345678;
       }),
       "SCT: Prüfsumme passt nicht"},
      {"end offset of a plain file", with([&](SctModule& m) { m.header.endOffset = size + 4; }),
       "SCT: Endversatz passt nicht zur Dateigröße"},
      {"code offset", with([](SctModule& m) { m.header.codeOffset = 0x24; }), "SCT: Codeversatz 0x24 statt 0x20"},
      {"table inside the header", with([](SctModule& m) { m.header.scriptTableOffset = 0x1C; }),
       "SCT: Tabellenversatz passt nicht"},
      {"table off a word", with([&](SctModule& m) { m.header.scriptTableOffset = tableOffset + 2; }),
       "SCT: Tabellenversatz passt nicht"},
      {"table behind the end", with([&](SctModule& m) { m.header.scriptTableOffset = size + 4; }),
       "SCT: Tabellenversatz passt nicht"},
      {"no script", with([](SctModule& m) { m.header.scriptCount = 0; }), "SCT: Skriptzahl unplausibel"},
      {"more scripts than words",
       with([&](SctModule& m) { m.header.scriptCount = (size - tableOffset) / 4 + 1; }), "SCT: Skriptzahl unplausibel"},
      {"data offset", with([&](SctModule& m) { m.header.dataOffset = dataOffset + 4; }),
       "SCT: Daten folgen nicht auf die Skripttabelle"},
      {"data size off a word", with([](SctModule& m) { m.header.dataSize = 22; }), "SCT: Datengröße passt nicht"},
      {"data size past the end", with([&](SctModule& m) { m.header.dataSize = size - dataOffset + 4; }),
       "SCT: Datengröße passt nicht"},
      {"reference offset", with([&](SctModule& m) { m.header.referenceOffset = referenceOffset - 4; }),
       "SCT: Verweise folgen nicht auf die Daten"},
      {"one reference more", with([](SctModule& m) { m.header.referenceCount = 8; }),
       "SCT: Verweistabelle trifft das Dateiende nicht"},
      {"one reference less", with([](SctModule& m) { m.header.referenceCount = 6; }),
       "SCT: Verweistabelle trifft das Dateiende nicht"},
      {"reference count past the end", with([](SctModule& m) { m.header.referenceCount = 0x40000000; }),
       "SCT: Verweistabelle trifft das Dateiende nicht"},

      // Parsing, with the number of the script and the code word.
      {"script start past the code", script(2, 236), inScript(2, "Code endet vorzeitig", 236)},
      {"largest script start", script(0, 0xFFFFFFFFu), inScript(0, "Code endet vorzeitig", 0xFFFFFFFFu)},
      {"script start on a statement", script(1, 2), inScript(1, "Codeblock erwartet, gefunden 0x0", 2)},
      {"else without its block", code(62, 5), inScript(0, "Codeblock erwartet, gefunden 0x5", 62)},
      {"block length 1", code(226, 1), inScript(1, "Blocklänge 1 passt nicht", 225)},
      {"block past the code", code(226, 12), inScript(1, "Blocklänge 12 passt nicht", 225)},
      {"statement past its block", code(63, 3), inScript(0, "Anweisung ragt über das Blockende", 66)},
      {"control word", code(19, 3), inScript(0, "unbekannte Steueranweisung 1/3", 18)},
      {"negative control word", code(19, 0xFFFFFFFFu), inScript(0, "unbekannte Steueranweisung 1/4294967295", 18)},
      {"statement word", code(2, 5), inScript(0, "unbekannte Anweisung 0x5", 2)},
      {"assignment word", code(5, 8), inScript(0, "Zuweisung erwartet, gefunden 0x8", 5)},
      {"assignment operator", code(6, 7), inScript(0, "unbekannte Zuweisung 7/7", 5)},
      {"assignment to an address", code(3, 7), inScript(0, "Zuweisung an Operandenart 7", 2)},
      {"assignment to a negated reference", code(3, 0x20000008), inScript(0, "Zuweisung an Operandenart 8", 2)},
      {"expression word", code(7, 0), inScript(0, "Ausdruck erwartet, gefunden 0x0", 7)},
      {"no term", code(8, 0), inScript(0, "Gliederzahl 0 unplausibel", 7)},
      {"more terms than words", code(8, 230), inScript(0, "Gliederzahl 230 unplausibel", 7)},
      {"term word", code(9, 5), inScript(0, "unbekanntes Ausdrucksglied 0x5", 9)},
      {"arithmetic 8", code(12, 8), inScript(0, "unbekannter Operator 3/8", 11)},
      {"arithmetic 0", code(12, 0), inScript(0, "unbekannter Operator 3/0", 11)},
      {"comparison -1", code(26, 0xFFFFFFFFu), inScript(0, "unbekannter Operator 4/-1", 25)},
      {"comparison 6", code(26, 6), inScript(0, "unbekannter Operator 4/6", 25)},
      {"logical -1", code(30, 0xFFFFFFFFu), inScript(0, "unbekannter logischer Operator -1", 29)},
      {"logical 2", code(30, 2), inScript(0, "unbekannter logischer Operator 2", 29)},
      {"operand kind", code(14, 0x20000009), inScript(0, "unbekannte Operandenart 0x20000009", 13)},
      {"script call in an expression", code(14, 1), inScript(0, "unbekannte Operandenart 0x1", 13)},
      {"variable size", code(17, 2), inScript(0, "Spielvariable mit Größe 2", 13)},
      {"argument count", code(45, 65), inScript(0, "Argumentzahl 65 unplausibel", 42)},
      {"case count", code(78, 65), inScript(0, "Switch mit 65 Fällen", 76)},
      {"value behind the last case", code(81, 1), inScript(0, "Switch-Tabelle hinter dem letzten Fall nicht leer", 76)},
      {"last jump slot", code(207, 4), inScript(0, "Switch-Tabelle hinter dem letzten Fall nicht leer", 76)},
      {"jump off a word", code(144, 0x22E), inScript(0, "Switch-Sprung 0x22e nicht wortweise", 76)},
      {"jump to the block's length word", code(144, 0x228),
       inScript(0, "Switch-Sprung 0x228 trifft keine Anweisung im Block", 76)},
      {"default jump past the block", code(79, 0x248),
       inScript(0, "Switch-Sprung 0x248 trifft keine Anweisung im Block", 76)},
      {"fault in script 2", code(233, 8), inScript(2, "Spielvariable mit Größe 8", 229)},
      {"129 nested blocks", kit::sctBytes(nested(129, "")), inScript(0, "zu tief verschachtelt", 258)},
      {"condition below 128 nested blocks", kit::sctBytes(nested(128, "if (1) { }")),
       inScript(0, "zu tief verschachtelt", 260)},

      // The scripts must tile the code.
      {"gap before a script", script(1, 227), "SCT: Lücke im Code vor Skript 1"},
      {"code behind the last script", script(2, 225), "SCT: Code hinter dem letzten Skript"},
      // Script 2 is the block -4 6 hidden in the function reference; it
      // reaches past the end of script 0 into script 1.
      {"overlap", kit::sctBytes("script x { if (fnref(-4, 6)) { } } script y { } scripts(x, y, 8)"),
       "SCT: Skript 2 überlappt ein anderes"},

      // The reference table.
      {"reference tag", reference(0, 0x80000001), "SCT: unbekannte Verweisart 0x80000001"},
      {"data reference outside", reference(6, 0xC0000006), "SCT: Datenverweis 0xc0000006 außerhalb der Daten"},
      {"data reference to -1", reference(6, 0xC0000003), "SCT: Datenverweis 0xc0000003 zeigt hinaus"},
      {"duplicated code reference", reference(6, 0x40000004),
       "SCT: Codeverweise (7) passen nicht zu den Datenindizes im Code (6)"},
      {"missing code reference", reference(0, 0xC0000001),
       "SCT: Codeverweise (5) passen nicht zu den Datenindizes im Code (6)"},
      {"code reference beside its word", reference(0, 0x40000005),
       "SCT: Codeverweise (6) passen nicht zu den Datenindizes im Code (6)"},
      {"data index 6", code(4, 6), "SCT: Datenindex außerhalb der Daten (Codewort 4)"},
      {"data index -1", code(55, 0xFFFFFFFFu), "SCT: Datenindex außerhalb der Daten (Codewort 55)"},
  };
  // The case name labels a mismatch. failure gives "" for a file that loads, so a wrongly accepted
  // file shows up as an empty message.
  for (const Case& c : cases) EXPECT_EQ(failure(c.file), c.expected) << c.name;
}

TEST(SctMessages, NestingUpToTheLimitLoads) {
  // 128 nested blocks put the innermost at depth 256; its statements are
  // at 257 and may be anything without an expression or block of its own.
  const SctFile file = load(kit::sctBytes(nested(128, "return")));
  ASSERT_EQ(file.scripts.size(), 1u);
  // The script's block and the 128 nested blocks each take a marker and a length word, 2 * 129,
  // and return takes 2 more, giving 260.
  EXPECT_EQ(file.scripts[0].length, 2u * 129 + 2);
}

}  // namespace
}  // namespace halvex

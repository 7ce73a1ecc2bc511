/*
 * Pins down the word encoding that the SCT text assembler produces: expressions as an E marker, a
 * term count and tagged terms; statements; blocks that carry their own word count; switch tables
 * with 64 slots; the script table; the data section with its labels and reference list; and the
 * header and checksum words of the written file. The helpers wrap a snippet in a minimal script
 * and slice off the known frame words, so each case lists only the words under test. Error cases
 * check the whole message, line number included, and the edit test shows writeSct writing whatever
 * the SctModule fields hold.
 */
#include "tests/kit/sct_assembler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/byte_writer.h"
#include "tests/kit/messages.h"
#include "tests/kit/sct_names.h"

namespace {

using Words = std::vector<std::uint32_t>;

constexpr std::uint32_t B = 0xFFFFFFFCu;  // block
constexpr std::uint32_t E = 0xFFFFFFFDu;  // expression
constexpr std::uint32_t kNot = 0x20000000u;

// A negative constant is written as its two's-complement word, e.g. -3 becomes 0xFFFFFFFD.
std::uint32_t neg(std::int32_t value) { return static_cast<std::uint32_t>(value); }

// The words of one expression, written as the condition of an if statement
// with an empty body: script block (2 words), 1 0, the expression, -4 2.
Words expressionWords(const std::string& expression, const kit::SctNames& names = {}) {
  const Words code = kit::assembleSct("script { if (" + expression + ") {} }", names).code;
  // begin() + 4 drops the block header and "1 0"; end() - 2 drops the empty body's block, B 2.
  return Words(code.begin() + 4, code.end() - 2);
}

// The words of the statements of one script, after its block header.
Words statementWords(const std::string& statements) {
  const Words code = kit::assembleSct("script {\n" + statements + "\n}").code;
  return Words(code.begin() + 2, code.end());
}

// One source text and the exact words it must assemble to.
struct Case {
  const char* text;
  Words words;
};

class SctExpressionTest : public testing::TestWithParam<Case> {};

TEST_P(SctExpressionTest, TermsInTextOrder) { EXPECT_EQ(expressionWords(GetParam().text), GetParam().words); }

// Within an expression, 2 v is a constant, 3 n an arithmetic operator, 4 n a comparison, and 6 n a
// logic joiner followed by its parenthesised sub-expression; 0 starts an operand whose next word
// is its kind, with kNot ORed into that word. The count after E counts written terms: raw(3, 9)
// inserts its words verbatim and raw() inserts none, yet each counts. Each call argument is a
// separate E expression.
INSTANTIATE_TEST_SUITE_P(
    Terms, SctExpressionTest,
    testing::Values(
        Case{"- 5 3", {E, 3, 3, 2, 2, 5, 2, 3}}, Case{"5 -3", {E, 2, 2, 5, 2, neg(-3)}},
        Case{"0x7FFFFFFF 0xFFFFFFFF -2147483648", {E, 3, 2, 0x7FFFFFFF, 2, 0xFFFFFFFF, 2, 0x80000000}},
        Case{"+ - * / % | &", {E, 7, 3, 1, 3, 2, 3, 3, 3, 4, 3, 5, 3, 6, 3, 7}},
        Case{"<= >= == != < >", {E, 6, 4, 0, 4, 1, 4, 2, 4, 3, 4, 4, 4, 5}},
        Case{"var(2, 0, 91) var(4, 9, 44, 8)", {E, 2, 0, 2, 0, 91, 4, 0, 4, 9, 44, 8}},
        Case{"not var(2, 0, 1)", {E, 1, 0, 2 | kNot, 0, 1, 4}},
        Case{"call 12() call 3(1, 2 + 3)",
             {E, 2, 0, 3, 12, 0, 0, 3, 3, 2, E, 1, 2, 1, E, 3, 2, 2, 3, 1, 2, 3}},
        Case{"not call 7(call 8())", {E, 1, 0, 3 | kNot, 7, 1, E, 1, 0, 3, 8, 0}},
        Case{"fnref(5) fnref(6, 9)", {E, 2, 0, 8, 5, 0, 0, 8, 6, 9}},
        Case{"1 and (2 or (3)) logic -1 (4) logic 2 ()",
             {E, 4, 2, 1, 6, 0, E, 2, 2, 2, 6, 1, E, 1, 2, 3, 6, neg(-1), E, 1, 2, 4, 6, 2, E, 0}},
        Case{"raw(3, 9) raw() 1", {E, 3, 3, 9, 2, 1}},
        Case{"word(5) addr(6) not word(7)[word(8) + 1]",
             {E, 3, 0, 6, 5, 0, 7, 6, 0, 5 | kNot, 7, E, 3, 0, 6, 8, 3, 1, 2, 1}}),
    [](const testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

class SctStatementTest : public testing::TestWithParam<Case> {};

TEST_P(SctStatementTest, Words) { EXPECT_EQ(statementWords(GetParam().text), GetParam().words); }

// A statement starting with 1 is a keyword (0 if, 1 else, 2 return, 7 while, 8 break); one
// starting with 0 is an operand, optionally followed by 7 and an assignment code (0 for ++ through
// 6 for &=) and then, except for ++ and --, the right-hand expression. A block is B and its total
// word count, header included, so an empty block is B 2.
INSTANTIATE_TEST_SUITE_P(
    Statements, SctStatementTest,
    testing::Values(
        Case{"break; return", {1, 8, 1, 2}},
        Case{"if (1) { return } else {} while (0) { break }",
             {1, 0, E, 1, 2, 1, B, 4, 1, 2, 1, 1, B, 2, 1, 7, E, 1, 2, 0, B, 4, 1, 8}},
        Case{"{ { } } run 3 raw(1, 5)", {B, 4, B, 2, 0, 1, 3, 1, 5}},
        Case{"call 9(1)", {0, 3, 9, 1, E, 1, 2, 1}},
        Case{"var(2, 0, 5) ++\nvar(2, 0, 5) --\nvar(4, 3, 8) = 1\nword(0) += 2\nword(0) -= 3\n"
             "word(0)[4] |= 5\nnot var(2, 0, 5) &= 6",
             {0, 2, 0, 5, 4, 7, 0,           //
              0, 2, 0, 5, 4, 7, 1,           //
              0, 4, 3, 8, 4, 7, 2, E, 1, 2, 1,  //
              0, 6, 0, 7, 3, E, 1, 2, 2,     //
              0, 6, 0, 7, 4, E, 1, 2, 3,     //
              0, 5, 0, E, 1, 2, 4, 7, 5, E, 1, 2, 5,  //
              0, 2 | kNot, 0, 5, 4, 7, 6, E, 1, 2, 6}},
        // The right-hand side ends at the line break between terms, at ";"
        // and at "}"; a term may span lines.
        Case{"word(0) = 1 +\nword(1) = call 4(1,\n 2) ; { word(2) = 3 }",
             {0, 6, 0, 7, 2, E, 2, 2, 1, 3, 1,                         //
              0, 6, 1, 7, 2, E, 1, 0, 3, 4, 2, E, 1, 2, 1, E, 1, 2, 2,  //
              B, 11, 0, 6, 2, 7, 2, E, 1, 2, 3}},
        // Any operand is written as a target; any operand may stand alone.
        Case{"addr(1) = 2\nfnref(3)", {0, 7, 1, 7, 2, E, 1, 2, 2, 0, 8, 3, 0}}),
    [](const testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

TEST(SctAssemblerTest, SwitchJumpsAreByteDistancesToTheirTargets) {
  const kit::SctModule m = kit::assembleSct(R"(
    script {
      return
      sw: switch (7) {
        case 3: break
        { case -1: inner: return }
        case 5:
        default:
      }
    })");
  // The block header and the return take the first four words.
  const std::uint32_t s = m.codeLabel("sw");
  ASSERT_EQ(s, 4u);
  // From s: two words, the case count, the default jump, 64 case values, 64 jump offsets, then the
  // selector at s + 132; every jump is (target - s) * 4 bytes.
  const Words& c = m.code;
  EXPECT_EQ(c[s + 2], 3u);              // case count
  // The default label sits at the end of the block, which is the end of the code here.
  EXPECT_EQ(c[s + 3], (c.size() - s) * 4);  // default: the block's end
  // The fourth value slot is 0 because only three cases exist.
  EXPECT_EQ((Words{c[s + 4], c[s + 5], c[s + 6], c[s + 7]}), (Words{3, neg(-1), 5, 0}));
  const std::uint32_t block = s + 132 + 4;  // after the selector's four words
  // The break comes after the block's two header words.
  EXPECT_EQ(c[s + 68], (block + 2 - s) * 4);             // the break
  EXPECT_EQ(c[s + 69], (m.codeLabel("inner") - s) * 4);  // inside the nested block
  // Case 5 has no statement after it, so it jumps to the block end like the default.
  EXPECT_EQ(c[s + 70], (c.size() - s) * 4);
  EXPECT_EQ(c[s + 71], 0u);
  // Slots past the case count stay zero in both tables.
  for (std::uint32_t slot = 3; slot < 64; ++slot) {
    EXPECT_EQ(c[s + 4 + slot], 0u);
    EXPECT_EQ(c[s + 68 + slot], 0u);
  }

  const kit::SctModule noDefault = kit::assembleSct("script { switch (1) { case 1: } }");
  // Here s is 2, so code[5] is the default word, which is all ones when no default exists.
  EXPECT_EQ(noDefault.code[5], 0xFFFFFFFFu);
  // A case belongs to the innermost switch.
  const kit::SctModule nested = kit::assembleSct("script { switch (1) { switch (2) { case 1: } } }");
  // The outer switch owns no case, so its count at s + 2 is 0.
  EXPECT_EQ(nested.code[4], 0u);
  // Outer s = 2, plus 136 reaches the outer block, 2 more skip its header to the inner switch, and
  // 2 more reach that switch's case count.
  EXPECT_EQ(nested.code[2 + 136 + 2 + 2], 1u);
}

TEST(SctAssemblerTest, ScriptTableNestedScriptsAndScriptCalls) {
  const kit::SctModule m = kit::assembleSct(R"(
    script main {
      run tick
      script inner { return }
    }
    script tick { run inner }
  )");
  EXPECT_EQ(m.scripts, (Words{0, 5, 9}));  // in the order of the keywords
  // Main's 9-word block holds run tick (0 1 2, tick being number 2) and the nested script inner,
  // which therefore starts at word 5.
  EXPECT_EQ(m.code, (Words{B, 9, 0, 1, 2, B, 4, 1, 2, B, 5, 0, 1, 1}));
  EXPECT_EQ(m.scriptNumber("inner"), 1u);
  EXPECT_EQ(m.codeLabel("tick"), 9u);

  // An explicit table: names, labels and numbers, repeats allowed; script
  // calls take the first entry of a name.
  const kit::SctModule listed = kit::assembleSct(R"(
    scripts(b, a, 7, b, there)
    script a { run b }
    script b { there: return }
    raw(1, 2)
  )");
  // b is at word 5 and a at 0, 7 stays a number, and the label there lands at word 7, after b's
  // block header.
  EXPECT_EQ(listed.scripts, (Words{5, 0, 7, 5, 7}));
  // run b assembles to 0 1 0, using number 0, the first entry for b; raw(1, 2) outside any script
  // is appended as it stands.
  EXPECT_EQ(listed.code, (Words{B, 5, 0, 1, 0, B, 4, 1, 2, 1, 2}));
  EXPECT_EQ(listed.scriptNumber("a"), 1u);
}

TEST(SctAssemblerTest, DataSectionLabelsAndReferences) {
  const kit::SctModule m = kit::assembleSct(R"(
    script {
      word(b) = addr(text)
      raw(0, 6, a)
    }
    ref 0x40000099
    data {
      a: word 1, -2 3
      b: zeros 2
      text: string "Tor"
      four: chars "\x41BCD"
      five: string "\xE4\"\\"
      p: pointer text
      pointer b + 1  pointer a -1  pointer 50
      end:
    }
  )");
  // Data labels are word indices: a's three words put b at 3, b's two zero words put text at 5,
  // and so on.
  EXPECT_EQ(m.dataLabels.at("a"), 0u);
  EXPECT_EQ(m.dataLabels.at("b"), 3u);
  EXPECT_EQ(m.dataLabels.at("text"), 5u);
  EXPECT_EQ(m.dataLabels.at("four"), 6u);
  EXPECT_EQ(m.dataLabels.at("five"), 7u);
  EXPECT_EQ(m.dataLabels.at("p"), 8u);
  EXPECT_EQ(m.dataLabels.at("end"), 12u);
  // string adds a NUL and pads to a whole word; chars adds no NUL.
  const std::vector<std::uint8_t> data = {
      1,    0,    0,   0,  0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0,  // a
      0,    0,    0,   0,  0,    0,    0,    0,                 // b
      'T',  'o',  'r', 0,                                       // text
      'A',  'B',  'C', 'D',                                     // four: no NUL
      0xE4, '"',  '\\', 0,                                      // five
      5,    0,    0,   0,  4,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 50, 0, 0, 0};
  // pointer b + 1 gives 3 + 1 = 4, and pointer a -1 gives 0 - 1 = 0xFFFFFFFF.
  EXPECT_EQ(m.data, data);
  // word(b) writes 0 6 3 and addr(text) 0 7 5; the references below mark code words 4 and 11 with
  // 0x40000000 and data words 8 to 11 with 0xC0000000, and the ref value comes last as written.
  EXPECT_EQ(m.code, (Words{B, 15, 0, 6, 3, 7, 2, E, 1, 0, 7, 5, 0, 6, 0}));
  // Code references of the data operands in code order (raw words get
  // none), data references of the pointers, then the extra entry.
  EXPECT_EQ(m.references,
            (Words{0x40000004, 0x4000000B, 0xC0000008, 0xC0000009, 0xC000000A, 0xC000000B, 0x40000099}));
}

TEST(SctAssemblerTest, HeaderOverridesAndChecksumChangeOnlyTheirWords) {
  const std::string text = "script { word(x) ++ } data { x: word 7 }";
  const std::vector<std::uint8_t> plain = kit::sctBytes(text);
  std::vector<std::uint8_t> expected = plain;
  // Data size is the word at byte 12 and end offset the word at byte 28; no other byte changes.
  kit::putU32(expected, 12, 5);     // data size
  kit::putU32(expected, 28, 0x99);  // end offset
  EXPECT_EQ(kit::sctBytes(text + " header datasize 5 header endoffset 0x99"), expected);

  std::vector<std::uint8_t> summed = plain;
  // checksummed prepends one word holding sctByteSum of the unsummed file and leaves the rest
  // unchanged.
  summed.insert(summed.begin(), 4, 0);
  kit::putU32(summed, 0, kit::sctByteSum(plain));
  EXPECT_EQ(kit::sctBytes("checksummed " + text), summed);
  kit::putU32(summed, 0, 0x01020304);
  // An explicit checksum value replaces the computed sum in the same word.
  EXPECT_EQ(kit::sctBytes("checksum 0x01020304 " + text), summed);
}

TEST(SctAssemblerTest, NamesGoThroughTheGivenLookups) {
  kit::SctNames names;
  // A lookup answers nullopt for names it does not know, which the assembler reports as an error.
  names.function = [](std::string_view name) -> std::optional<std::uint32_t> {
    if (name == "log_string") return 42;
    return std::nullopt;
  };
  names.variable = [](std::string_view name) -> std::optional<kit::SctVariable> {
    if (name == "script_time") return kit::SctVariable{2, 0, 91};
    return std::nullopt;
  };
  // The argument count is the one written, whatever the function takes.
  EXPECT_EQ(expressionWords("call log_string(1, 2, 3) fnref(log_string) not var(script_time)", names),
            (Words{E, 3, 0, 3, 42, 3, E, 1, 2, 1, E, 1, 2, 2, E, 1, 2, 3, 0, 8, 42, 0, 0, 2 | kNot, 0, 91, 4}));
  EXPECT_NE(kit::messageOf([&] { expressionWords("call nothing()", names); }).find("unknown function nothing"),
            std::string::npos);
  // A default SctNames resolves no game variable names at all.
  EXPECT_NE(kit::messageOf([] { expressionWords("var(script_time)"); }).find("unknown game variable script_time"),
            std::string::npos);
}

TEST(SctAssemblerTest, EngineNamesOfFunctionsAndGlobals) {
  const kit::SctNames names = kit::scriptNames();
  EXPECT_EQ(expressionWords("call randomize_int() fnref(fn_5) var(script_time) var(CURRENT_SCENE)", names),
            (Words{E, 4, 0, 3, 211, 0, 0, 8, 5, 0, 0, 2, 0, 91, 4, 0, 2, 0, 1, 4}));
  // Names match byte for byte.
  EXPECT_NE(kit::messageOf([&] { expressionWords("var(SCRIPT_TIME)", names); }).find("unknown game variable"),
            std::string::npos);
  // The lookups are case-sensitive.
  EXPECT_NE(kit::messageOf([&] { expressionWords("call Randomize_int()", names); }).find("unknown function"),
            std::string::npos);
}

TEST(SctAssemblerTest, LabelsAtBlockEndAndUnknownNames) {
  // s labels the block start; a follows the 2-word header; return fills words 2 and 3 and the
  // inner block B 2 fills 4 and 5, so b, at the inner block's end, and c, at the outer one's, are
  // both 6.
  const kit::SctModule m = kit::assembleSct("script s { a: return { b: } c: }");
  EXPECT_EQ(m.codeLabel("s"), 0u);
  EXPECT_EQ(m.codeLabel("a"), 2u);
  EXPECT_EQ(m.codeLabel("b"), 6u);
  EXPECT_EQ(m.codeLabel("c"), 6u);
  // Unknown names throw out_of_range; a is only a code label, so it is neither a data label nor a
  // script.
  EXPECT_THROW(m.codeLabel("d"), std::out_of_range);
  EXPECT_THROW(m.dataLabel("a"), std::out_of_range);
  EXPECT_THROW(m.scriptNumber("a"), std::out_of_range);
}

struct ErrorCase {
  const char* text;
  const char* message;
};

class SctAssemblerErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(SctAssemblerErrorTest, RefusesWithLineAndReason) {
  // Only an invalid_argument counts, and its whole text must match, prefix and line number
  // included.
  EXPECT_EQ(kit::messageOf<std::invalid_argument>([] { kit::assembleSct(GetParam().text); }),
            std::string("kit: SCT text line ") + GetParam().message);
}

// Lines count from 1; a block left open is reported at the line where the text ends.
INSTANTIATE_TEST_SUITE_P(
    Errors, SctAssemblerErrorTest,
    testing::Values(
        ErrorCase{"script {\n  if (word(x)-1) {}\n}\ndata { x: word 0 }",
                  "2: unclear -1: a space after '-' subtracts, a space before it starts a constant"},
        ErrorCase{"script {\n  word(missing) ++\n}", "2: no data label missing"},
        ErrorCase{"script {\n  run other\n}", "2: no script other in the script table"},
        ErrorCase{"script a {}\nscript a {}", "2: name a defined twice"},
        ErrorCase{"script { x: return }\ndata { x: word 1 }", "2: name x defined twice"},
        ErrorCase{"script {\n  case 1:\n}", "2: case outside a switch"},
        ErrorCase{"script { switch (1) { default: default: } }", "1: second default in a switch"},
        ErrorCase{"script {\n  goto 4\n}", "2: unknown operand goto"},
        ErrorCase{"script { if 1 {} }", "1: expected '(', found the number 1"},
        ErrorCase{"script {\n  return\n", "3: block without its closing '}'"},
        ErrorCase{"script { raw(0x100000000) }", "1: number 0x100000000 does not fit 32 bits"},
        ErrorCase{"script { raw(-2147483649) }", "1: number -2147483649 does not fit 32 bits"},
        ErrorCase{"data {\n  string \"open\n}", "2: string without its closing quote"},
        ErrorCase{"data { string \"\\q\" }", "1: unknown escape \\q"},
        ErrorCase{"script { return ! }", "1: unexpected character '!'"},
        ErrorCase{"header size 4", "1: unknown header field size"},
        ErrorCase{"scripts(nowhere)\nscript {}", "1: no script or label nowhere"},
        ErrorCase{"script { call 1(2 }", "1: expected an operand, found '}'"},
        ErrorCase{"data { word x }", "1: expected a number, found 'x'"},
        ErrorCase{"script { while: return }", "1: expected '(', found ':'"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return "Case" + std::to_string(info.index); });

TEST(SctAssemblerTest, SixtyFiveCasesAndDeepNestingAreRefused) {
  // One more case than the 64 table slots.
  std::string cases;
  for (int i = 0; i < 65; ++i) cases += "case " + std::to_string(i) + ": ";
  EXPECT_NE(kit::messageOf([&] { kit::assembleSct("script { switch (1) { " + cases + "} }"); })
                .find("switch with more than 64 cases"),
            std::string::npos);

  // 300 nested blocks assemble (the loader's limit is for loaders to test);
  // the assembler's own limit keeps its recursion bounded.
  const auto nestedBlocks = [](int depth) {
    return "script " + std::string(depth, '{') + std::string(depth, '}');
  };
  // Each block is just B and its count, so 300 levels take 600 words: the outermost count is 600
  // and the innermost B 2 ends the code.
  const Words code = kit::assembleSct(nestedBlocks(300)).code;
  EXPECT_EQ(code.size(), 600u);
  EXPECT_EQ(code[1], 600u);
  EXPECT_EQ(code[599], 2u);
  // 1001 levels exceed the 1000-deep limit.
  EXPECT_NE(kit::messageOf([&] { kit::assembleSct(nestedBlocks(1001)); }).find("nested more than 1000 deep"),
            std::string::npos);
}

// A test changes one part of the module and writes it again.
TEST(SctAssemblerTest, ModuleEditsReachTheFile) {
  kit::SctModule m = kit::assembleSct("script { break }");
  // code[2] is the break's keyword word, 1 before this edit.
  m.code[2] = 9;
  m.scripts.push_back(0);
  m.references.push_back(kit::kSctCodeReference | 3);
  m.header.codeOffset = 0x24;
  // writeSct writes the fields as they stand: the header claims code offset 0x24 while the code
  // still follows the 32-byte header at 0x20.
  const std::vector<std::uint8_t> bytes = kit::writeSct(m);
  const std::vector<std::uint8_t> expected = {
      2,    0,    0,    0,    0x24, 0, 0, 0, 0x30, 0, 0, 0, 0, 0, 0, 0,  // count 2, code offset, table, data size
      0x38, 0,    0,    0,    1,    0, 0, 0, 0x38, 0, 0, 0, 0x3C, 0, 0, 0,  // data, 1 reference, its offset, end
      0xFC, 0xFF, 0xFF, 0xFF, 4,    0, 0, 0, 9,    0, 0, 0, 8,    0, 0, 0,  // code
      0,    0,    0,    0,    0,    0, 0, 0,                                // script table
      3,    0,    0,    0x40};                                              // reference
  // With no data the size is 0 and the data and reference offsets coincide at 0x38; the single
  // reference ends the file at 0x3C.
  EXPECT_EQ(bytes, expected);
}

}  // namespace

// The parse tree: assembled scripts against trees written out by hand,
// nested scripts and their parents, scripts that share a block, and
// switch jumps.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/sct_assembler.h"
#include "tests/script/sct_test_support.h"

namespace halvex {
namespace {

using scttest::failure;
using scttest::load;
using scttest::nested;
using scttest::treeText;

std::vector<std::int32_t> parents(const SctFile& file) {
  std::vector<std::int32_t> result;
  for (const SctScript& script : file.scripts) result.push_back(script.parent);
  return result;
}

TEST(SctTree, ThreeScriptsAsWrittenByHand) {
  const SctFile file = load(kit::sctBytes(R"(
    script first {
      word(n) ++
      word(n) --
      word(n) = 5
      word(t)[word(n)] += 2
      var(4, 3, 9) -= 1
      word(n) |= 8
      word(n) &= 12
      if (word(n) > 3) { return }
      else { { break } }
      while (1) { call 7() }
      run second
      raw(0, 0x20000001, 4)      # a script call with the not flag
    }
    script second {
      word(n) = not word(n) + 0x7FFFFFFF - -2147483648 * 3 / 4 % 5 | 6 & 7
      word(n) = call 40(1, call 41(word(t)[2 + 1]), not addr(t)) <= 1 >= 2 == 3 != 4 < 5 > 6
      word(n) = fnref(9) or (var(2, 1, 0) and (fnref(10, -1)))
    }
    script third {
      switch (word(n)) {
        case 5: word(n) = 1
        case -1: case 7: break
        default: { return }
        case 9:
      }
    }
    data { n: word 0  t: word 0 0 }
  )"));

  EXPECT_EQ(treeText(file), R"(script 0 at 0 length 105 parent -1
  2 word(0) ++
  7 word(0) --
  12 word(0) = (5)
  21 word(1)[(word(0))] += (2)
  35 var(4,3,9) -= (1)
  46 word(0) |= (8)
  55 word(0) &= (12)
  64 if (word(0) > 3)
    77 return
  79 else
    83 block
      85 break
  87 while (1)
    95 call 7()
  99 run 1
  102 run 4
script 1 at 105 length 131 parent -1
  107 word(0) = (not word(0) + 2147483647 - -2147483648 * 3 / 4 % 5 | 6 & 7)
  145 word(0) = (call 40((1), (call 41((word(1)[(2 + 1)]))), (not addr(1))) <= 1 >= 2 == 3 != 4 < 5 > 6)
  208 word(0) = (fnref(9,0) or (var(2,1,0) and (fnref(10,4294967295))))
script 2 at 236 length 156 parent -1
  238 switch (word(0)) case 5:0 case -1:1 case 7:1 case 9:3 default 2
    377 word(0) = (1)
    386 break
    388 block
      390 return
)");

  // The lists hold the tree and nothing else.
  EXPECT_EQ(file.statements.size(), 24u);
  EXPECT_EQ(file.operands.size(), 23u);
  EXPECT_EQ(file.terms.size(), 52u);
  EXPECT_EQ(file.expressions.size(), 6u);
  EXPECT_EQ(file.cases.size(), 4u);
  EXPECT_EQ(file.codeRefs,
            (std::vector<std::uint32_t>{4, 9, 14, 23, 28, 48, 57, 70, 109, 116, 147, 170, 183, 210, 374, 379}));

  // Each variable word kept as written.
  const SctStatement& minus = file.statements[file.scripts[0].statements.first + 4];
  EXPECT_EQ(file.operands.at(minus.operand), (SctOperand{SctOperandKind::Variable, false, 4, 3, 9, 4, SctRange{}}));
}

TEST(SctTree, NestedScriptsShareTheirBlockAndGetTheirTopLevelParent) {
  const std::string text = "script a { script b { script d { } } return } script e { script f { } } ";
  struct Case {
    const char* table;
    std::vector<std::int32_t> parents;
  };
  const std::vector<Case> cases = {
      {"", {-1, 0, 0, -1, 3}},
      {"scripts(d, b, a, f, e)", {2, 2, -1, 4, -1}},
      {"scripts(a, b, d, e, f, a, d, e)", {-1, 0, 0, -1, 3, 0, 0, 3}},
  };
  for (const Case& c : cases) {
    const SctFile file = load(kit::sctBytes(text + c.table));
    EXPECT_EQ(parents(file), c.parents) << c.table;
    // a: block b, return; b: block d; e: block f. Each block's statements
    // exist once, whichever script reached them first.
    EXPECT_EQ(file.statements.size(), 4u) << c.table;
  }

  const SctFile file = load(kit::sctBytes(text + "scripts(a, b, d, e, f, a)"));
  const SctScript& a = file.scripts[0];
  const SctScript& b = file.scripts[1];
  const SctScript& d = file.scripts[2];
  EXPECT_EQ(file.statementsIn(a.statements)[0].body, b.statements);
  EXPECT_EQ(file.statementsIn(b.statements)[0].body, d.statements);
  EXPECT_EQ(file.statementsIn(file.scripts[3].statements)[0].body, file.scripts[4].statements);
  EXPECT_EQ(file.scripts[5], (SctScript{0, 8, 0, a.statements}));
  EXPECT_EQ(b.start, 2u);
  EXPECT_EQ(b.length, 4u);
}

TEST(SctTree, ManyScriptsOfOneStartAreParsedOnce) {
  std::string text = "script big {\n";
  for (int i = 0; i < 500; ++i) text += "word(v) = 1\n";
  text += "} data { v: word 0 }";
  kit::SctModule module = kit::assembleSct(text);
  module.scripts.assign(5000, 0);

  const SctFile file = load(kit::writeSct(module));
  ASSERT_EQ(file.scripts.size(), 5000u);
  EXPECT_EQ(file.statements.size(), 500u);
  EXPECT_EQ(file.terms.size(), 500u);
  EXPECT_EQ(file.operands.size(), 500u);
  EXPECT_EQ(file.scripts[0], (SctScript{0, 4502, -1, SctRange{0, 500}}));
  for (std::size_t i = 1; i < file.scripts.size(); ++i) {
    ASSERT_EQ(file.scripts[i], (SctScript{0, 4502, 0, SctRange{0, 500}})) << i;
  }
}

TEST(SctTree, ASharedBlockKeepsTheDepthLimitOfWhereItStands) {
  // inner lies at depth 256 inside outer: its condition, at 258, is too
  // deep there, but not in inner parsed on its own at depth 0. Listing inner
  // first must not let outer take inner's tree.
  const std::string deep = nested(127, "script inner { if (1) { } }");
  EXPECT_EQ(failure(kit::sctBytes(deep)), "SCT: Skript 0: SCT: zu tief verschachtelt (Codewort 260)");
  EXPECT_EQ(failure(kit::sctBytes(deep + " scripts(inner, outer)")),
            "SCT: Skript 1: SCT: zu tief verschachtelt (Codewort 260)");

  // One level less, inner's tree serves both.
  const SctFile file = load(kit::sctBytes(nested(126, "script inner { if (1) { } }") + " scripts(inner, outer)"));
  EXPECT_EQ(parents(file), (std::vector<std::int32_t>{1, -1}));
  EXPECT_EQ(file.statements.size(), 128u);  // 127 blocks and the if
}

TEST(SctTree, SwitchJumps) {
  // Into a block inside the switch block: refused. To a nested block
  // standing directly in the switch block, and to its end: accepted.
  EXPECT_EQ(failure(kit::sctBytes("script s { switch (1) { { case 1: return } } }")),
            "SCT: Skript 0: SCT: Switch-Sprung 0x230 trifft keine Anweisung im Block (Codewort 2)");

  const SctFile file = load(kit::sctBytes("script s { switch (1) { case 1: { return } default: } }"));
  EXPECT_EQ(treeText(file), R"(script 0 at 0 length 144 parent -1
  2 switch (1) case 1:0 default 1
    140 block
      142 return
)");
}

}  // namespace
}  // namespace halvex

/*
 * Checks how DataTableScript lays out a module. Blocks of cells become consecutive data words in
 * the order written. Texts added by str() are placed after every block, and ptr and str cells are
 * recorded as data references. Globals set with setGlobal and setGlobalValue come into effect once
 * ScriptDataImage loads the written module and runs script 0.
 */
#include "tests/kit/data_table_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/script/script_data_image.h"

namespace {

using namespace kit::cells;

// Reads the data bytes as native-endian 32-bit words; any trailing bytes short of a full word are
// dropped.
std::vector<std::uint32_t> dataWords(const kit::SctModule& module) {
  std::vector<std::uint32_t> words(module.data.size() / 4);
  std::memcpy(words.data(), module.data.data(), words.size() * 4);
  return words;
}

TEST(DataTableScript, LaysOutCellsTextsAndPointers) {
  kit::DataTableScript script;
  script.setGlobal("extra_templates", "table", 1).setGlobalValue("item_table", -5);
  // Trace: word 0 is 7 and word 1 is 1.5f as bits. Word 2 is ptr("tail", 2), giving 10 + 2 = 12.
  // Word 3 points to the str text at word 11. text() fills words 4–5 inline. label("mid") takes no
  // word and names word 6, then zeros fill 6–7 and words() fill 8–9.
  script.block("table", {word(7), real(1.5f), ptr("tail", 2), str("A\"b\\"), text("xyz\xE4#"), label("mid"), zeros(2),
                         words({1, 0xFFFFFFFF})});
  script.block("tail", {str("B")});
  const kit::SctModule module = script.module();

  // Words 4 and 5 hold "xyz\xE4#" and its NUL; the texts of str() follow
  // all blocks, in the order written.
  const std::vector<std::uint32_t> expected = {
      7, 0x3FC00000, 12, 11, 0xE47A7978, 0x23, 0, 0, 1, 0xFFFFFFFF, 13, 0x5C622241, 0, 0x42,
  };
  EXPECT_EQ(dataWords(module), expected);
  EXPECT_EQ(module.dataLabel("table"), 0u);
  EXPECT_EQ(module.dataLabel("mid"), 6u);
  EXPECT_EQ(module.dataLabel("tail"), 10u);
  // The two pointer cells of "table" and the str cell of "tail" must each appear as a data
  // reference.
  for (const std::uint32_t pointer : {2u, 3u, 10u}) {
    EXPECT_NE(std::find(module.references.begin(), module.references.end(), kit::kSctDataReference | pointer),
              module.references.end())
        << pointer;
  }

  // Script 0 sets the globals.
  halvex::ScriptDataImage image("chars/extra.sct", writeSct(module));
  // The offset 1 given to setGlobal is in words, so it becomes 4 bytes past the data base.
  EXPECT_EQ(image.global("extra_templates"), static_cast<std::int32_t>(halvex::kScriptDataBase + 4));
  EXPECT_EQ(image.global("item_table"), -5);
  // Word 3 holds the address of the str text, and the escaped quote and backslash come back
  // unchanged.
  EXPECT_EQ(image.vm().stringAt(image.vm().dataWord(3)), "A\"b\\");
}

TEST(DataTableScript, RecordsAreWordsWithSomeSet) {
  kit::DataTableScript script;
  // Each record is a run of zero words with only the listed fields set. The first record gives {0,
  // 9, 0} and the second {ptr, 0}, where ptr is 5, the word holding "x" after the records.
  script.records("rows", {record(3, {{1, word(9)}}), record(2, {{0, str("x")}})});
  EXPECT_EQ(dataWords(script.module()), (std::vector<std::uint32_t>{0, 9, 0, 5, 0, 0x78}));
}

}  // namespace

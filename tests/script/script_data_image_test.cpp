// Script data images: a data script run once in isolation, its globals and
// data memory read afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/engine_globals.h"
#include "engine/script/script_data_image.h"
#include "tests/kit/messages.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"
#include "tests/script/script_vm_rig.h"

namespace halvex {
namespace {

// An image of the assembled text, with the labels of the text at hand.
struct ImageRig {
  // Assembles the text with the kit's script names, writes it as SCT bytes and builds the image
  // from them. The module is declared before the image, so it is assembled first.
  explicit ImageRig(std::string_view text, std::string name = "chars/probe.sct")
      : module(kit::assembleSct(text, kit::scriptNames())), image(std::move(name), kit::writeSct(module)) {}

  // word reads a labelled data word through the image's VM. address gives that word's VM address:
  // the data base plus four bytes per word index.
  std::int32_t word(std::string_view label) { return image.vm().dataWord(module.dataLabel(label)); }
  std::int32_t address(std::string_view label) const {
    return vmtest::kDataBase + 4 * static_cast<std::int32_t>(module.dataLabel(label));
  }

  kit::SctModule module;
  ScriptDataImage image;
};

TEST(ScriptDataImage, ASingleScriptRunsAlone) {
  ImageRig rig("script { word(x) += 5 }  data { x: word 1 }");
  EXPECT_EQ(rig.image.runCount(), 1u);
  EXPECT_FALSE(rig.image.aborted());
  EXPECT_EQ(rig.word("x"), 6);
  EXPECT_EQ(rig.image.vm().counters().runs, 1u);
}

// Shows that scripts 0 and 1 each run once, in order, while script 2 never runs. Script 0 reads
// script_object before script 1 overwrites it.
TEST(ScriptDataImage, RunsScriptsZeroAndOneWithItsOwnGlobals) {
  ImageRig rig(R"(
    script init {
      word(object) = var(script_object)
      word(weapon) = var(global_selected_weapon)
      var(item_table) = addr(items)
    }
    script second {
      word(order) = word(order) * 10 + 2
      var(script_object) = 77
    }
    script leave { word(left) = 1 }
    data { object: word 0  weapon: word 0  order: word 1  left: word 0  items: word 3 4 }
  )", "chars/door_key.sct");
  const ScriptDataImage& image = rig.image;
  EXPECT_EQ(image.runCount(), 2u);
  EXPECT_FALSE(image.aborted());
  // These are the values the image gives script_object and global_selected_weapon before script 0
  // runs. Script 1's later write of 77 does not reach object.
  EXPECT_EQ(rig.word("object"), 0xC00001);
  EXPECT_EQ(rig.word("weapon"), static_cast<std::int32_t>(0x80000010u));
  EXPECT_EQ(rig.word("order"), 12);  // script 0 left it alone, script 1 ran once
  EXPECT_EQ(rig.word("left"), 0);    // script 2 is not run

  // Script 0's assignment leaves item_table holding the VM address of items, read back through
  // global.
  EXPECT_EQ(image.global("item_table"), rig.address("items"));
  EXPECT_EQ(image.global("script_object"), 77);
  EXPECT_EQ(image.global("global_selected_weapon"), static_cast<std::int32_t>(0x80000010u));
  // Unknown names read as 0. Lookup is case-sensitive, so an upper-case spelling also reads as 0.
  EXPECT_EQ(image.global("keine_variable"), 0);
  EXPECT_EQ(image.global("ITEM_TABLE"), 0);
  // The room name is the part of the name after its first '/'; the level
  // name is empty.
  EXPECT_EQ(image.vm().stringAt(image.global("CURRENT_SCENE")), "door_key.sct");
  EXPECT_EQ(image.vm().stringAt(image.global("CURRENT_LEVEL")), "");
}

TEST(ScriptDataImage, AnAbortedRunKeepsItsWritesAndTheNextScriptStillRuns) {
  // The endless inner loop runs into the VM's step limit. Writes made before the abort remain, the
  // statement after the loop is never reached, and script 1 still runs afterwards, so runCount is
  // 2.
  ImageRig rig(R"(
    script init {
      word(before) = 7
      while (1) { while (1) { word(rounds) += 1 } }
      word(after) = 1
    }
    script { word(tick) = 2 }
    data { before: word 0  rounds: word 0  after: word 0  tick: word 0 }
  )");
  EXPECT_TRUE(rig.image.aborted());
  EXPECT_EQ(rig.image.runCount(), 2u);
  EXPECT_EQ(rig.image.vm().counters().stepLimitAborts, 1u);
  EXPECT_EQ(rig.word("before"), 7);
  // Only shows that the loop went round many times before the limit stopped it.
  EXPECT_GT(rig.word("rounds"), 1000);
  EXPECT_EQ(rig.word("after"), 0);
  EXPECT_EQ(rig.word("tick"), 2);
}

// Gives one wordList request as an offset from the table's address, a terminator and a maximum,
// together with the words expected back.
struct WordListCase {
  const char* what;
  std::int32_t offset;  // bytes from the table's address
  std::int32_t terminator;
  std::uint32_t maximum;
  std::vector<std::int32_t> words;
};

TEST(ScriptDataImage, WordListStopsAtTheTerminatorTheMaximumOrTheDataEnd) {
  // Named "x": the VM appends the empty level name (one word 0) and the
  // room name "x" (one word) after the file's data.
  ImageRig rig("script {}  data { table: word 1 2 3 4 }", "x");
  // The readable data is the four table words followed by the appended 0 and 'x': six words in
  // all. The terminator is never included in the result. Offset -4 falls before the data, and
  // offset 24 starts six words in, exactly at the data's end.
  const WordListCase cases[] = {
      {"terminator never met: data end", 0, 99, 100, {1, 2, 3, 4, 0, 'x'}},
      {"maximum first", 0, 99, 3, {1, 2, 3}},
      {"terminator", 0, 3, 100, {1, 2}},
      {"terminator first", 0, 1, 100, {}},
      {"from the middle", 8, 99, 2, {3, 4}},
      {"maximum 0", 0, 99, 0, {}},
      {"no data address", -4, 99, 100, {}},
      {"past the data", 24, 99, 100, {}},
  };
  const std::int32_t table = rig.address("table");
  for (const WordListCase& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(rig.image.wordList(table + test.offset, test.terminator, test.maximum), test.words);
  }
  // Address 0 is not a data address. Every out-of-range start in this test yields an empty list
  // without raising the VM's dataOutside counter.
  EXPECT_EQ(rig.image.wordList(0, 99, 100), std::vector<std::int32_t>{});
  EXPECT_EQ(rig.image.vm().counters().dataOutside, 0u);
}

TEST(ScriptDataImage, ReadsItsFileFromTheDataFolder) {
  kit::TempFolder folder;
  // Files are written under halvex/ in the folder, but the image is named relative to that. The
  // data root therefore resolves names inside halvex/.
  folder.write("halvex/chars/items/weapons.sct", kit::sctBytes("script { word(x) = 4 }  data { x: word 0 }"));
  folder.write("halvex/chars/bad.sct", std::string(40, '\0'));
  const DataRoot root(folder.path());

  ScriptDataImage image(root, "chars/items/weapons.sct");
  EXPECT_EQ(image.name(), "chars/items/weapons.sct");
  EXPECT_EQ(image.vm().dataWord(0), 4);
  // CURRENT_SCENE is the name after its first '/', so "chars/items/weapons.sct" gives
  // "items/weapons.sct".
  EXPECT_EQ(image.vm().stringAt(image.global("CURRENT_SCENE")), "items/weapons.sct");

  EXPECT_EQ(kit::messageOf([&] { ScriptDataImage(root, "chars/missing.sct"); }),
            "Datei nicht lesbar: " + root.path("chars/missing.sct"));
  // A missing file throws with the full path from the root, and a file of 40 zero bytes is
  // rejected by the SCT reader.
  EXPECT_EQ(kit::messageOf([&] { ScriptDataImage(root, "chars/bad.sct"); }), "SCT: Endversatz passt nicht zur Dateigröße");
}

}  // namespace
}  // namespace halvex

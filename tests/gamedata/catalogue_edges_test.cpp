// Small game folders, each with the kit's data tables and one odd thing:
// folders that count or do not, character scripts that fail or write
// oddly, models with odd nodes and meshes, override tables at their
// limits, animation probes, and room scripts that break or lie oddly.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/core/byte_view.h"
#include "engine/gamedata/build_game_data.h"
#include "engine/script/sct_file.h"
#include "tests/gamedata/catalogue_text.h"
#include "tests/kit/box_model.h"
#include "tests/kit/demo_characters.h"
#include "tests/kit/messages.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

using namespace kit::cells;
using kit::TableCell;
using Lines = std::vector<std::string>;

// Bytes that fail to load as an SCT file. The cases that use them get the expected message from
// sctError on the same bytes, so they follow whatever wording the loader uses.
const std::string kJunk = "kein Skript";

// One game folder of a case: the kit's data tables, then the case's files.
struct Edge {
  // Declared before game and root because members are initialized in declaration order. root's
  // initializer reads gameFolder, so moving this field below root would give root an empty string.
  std::string gameFolder;
  kit::MinimalGameFolder game;
  DataRoot root{gameFolder};

  // Points the kit's folder at the same path and adds the catalogue tables. Every case therefore
  // starts from the same data tables and differs only by the files its write step adds.
  explicit Edge(std::string folder) : gameFolder(std::move(folder)) {
    game.folder = gameFolder;
    kit::addCatalogueTables(game);
  }

  // Every other put overload converts its value to bytes and ends here. Paths land below
  // gameFolder/halvex/, so "chars/troll/troll.chr" becomes gameFolder +
  // "/halvex/chars/troll/troll.chr".
  void put(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    kit::writeFileAt(gameFolder + "/halvex/" + relative, bytes);
  }
  void put(const std::string& relative, const std::string& text) {
    put(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  void put(const std::string& relative, const kit::DataTableScript& script) { put(relative, script.bytes()); }
  void put(const std::string& relative, const kit::ChrModel& model) { put(relative, kit::writeChr(model)); }
  void put(const std::string& relative, const kit::AnmAnimation& animation) {
    put(relative, kit::writeAnm(animation));
  }
  // Assembles script source into SCT bytes with the kit's name table, so cases can write character
  // and room scripts as text.
  void putCode(const std::string& relative, const char* text) {
    put(relative, kit::sctBytes(text, kit::scriptNames()));
  }
  // The path of a listed file as the census's warnings name it.
  std::string shown(const std::string& relative) const { return toLower(root.path(relative)); }
};

// One case. what labels failures through SCOPED_TRACE. write fills a fresh folder before the
// catalogue is built. check gets the result together with the Edge, so it can build expected paths
// such as shown().
struct EdgeCase {
  const char* what;
  std::function<void(Edge&)> write;
  std::function<void(const GameData&, const Edge&)> check;
  // Relative to the temporary folder. Only the case about a folder named levels changes it, to put
  // the game folder one level below levels.
  const char* gameFolder = "spiel";  // below the test's folder
};

// Throws instead of returning null, so a folder that is not found fails with its name. The
// exception leaves the check lambda and the test's loop, so later cases do not run.
const CharacterFolder& folderOf(const GameData& data, const std::string& name) {
  const CharacterFolder* found = data.characterFolder(name);
  if (found == nullptr) throw std::runtime_error("no folder " + name);
  return *found;
}

// Copies the text into bytes, runs loadSct on them and returns the message of what it throws. This
// is the exact string the catalogue is expected to record for the same bytes.
std::string sctError(const std::string& bytes) {
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  return kit::messageOf([&] { loadSct(viewOf(data)); });
}

// The cases rely on this model having two nodes, as their nodeCount checks of 2 show.
kit::ChrModel twoBoxes() { return kit::demoGolemModel(); }

// A character script with a movement override table of these rows (name,
// slot) and an attack override table of these rows (code, name), each
// ended by a zero row.
kit::DataTableScript overrideScript(const std::vector<std::pair<std::string, std::int64_t>>& moves,
                                    const std::vector<std::pair<std::int64_t, std::string>>& attacks) {
  // A movement row is a name pointer plus five words, the first of which is the slot: six cells,
  // ended by six zeros. The movement global points at a block holding one pointer to the rows; the
  // attack global points at the rows directly.
  kit::DataTableScript script;
  if (!moves.empty()) {
    script.setGlobal("override_movement_anims_table", "table");
    script.block("table", {ptr("rows")});
    std::vector<TableCell> rows;
    for (const auto& [name, slot] : moves) rows.insert(rows.end(), {str(name), words({slot, 0, 0, 0, 0})});
    rows.push_back(zeros(6));
    script.block("rows", rows);
  }
  if (!attacks.empty()) {
    script.setGlobal("override_attack_anims_table", "attacks");
    std::vector<TableCell> rows;
    // An attack row is the code, a name pointer and eight words, ten cells to match the zeros(10)
    // end row. Its only 7 is what the attack case reads back as hitFrame 7.
    for (const auto& [code, name] : attacks) rows.insert(rows.end(), {word(code), str(name), words({0, 0, 0, 7, 0, 0, 0, 0})});
    rows.push_back(zeros(10));
    rows.insert(rows.end(), {word(5), str("Danach"), zeros(8)});  // after the end: never read
    script.block("attacks", rows);
  }
  return script;
}

std::vector<EdgeCase> edgeCases() {
  return {
      {"a folder with a model only",
       [](Edge& e) { e.put("chars/troll/troll.chr", twoBoxes()); },
       [](const GameData& data, const Edge&) {
         // An ASSERT inside a check lambda returns only from that lambda. If the list is wrong,
         // the indexing below is skipped and the loop goes on to the next case.
         ASSERT_EQ(folderNames(data), Lines{"troll"});
         const CharacterFolder& troll = data.characterFolders[0];
         EXPECT_EQ(troll.modelPath, "chars/troll/troll.chr");
         // With no script, the script path stays empty and errors stays empty, yet both slot lists
         // are still filled from the defaults.
         EXPECT_EQ(troll.scriptPath, "");
         EXPECT_EQ(troll.errors, "");
         EXPECT_TRUE(troll.variables.empty());
         EXPECT_EQ(troll.selectedWeapon, -1);
         EXPECT_EQ(troll.movementSlots.size(), 165u);
         EXPECT_EQ(troll.attackSlots.size(), 7u);  // gen_anim's
       }},
      {"files not named like their folder, and the anims and items folders",
       [](Edge& e) {
         // None of these files makes a character folder. The first two are not named after their
         // folder, the next two sit in anims and items even though each matches its folder's name,
         // and the last lies directly in chars.
         e.put("chars/troll/other.chr", twoBoxes());
         e.put("chars/zwerg/sub/andere.sct", kit::DataTableScript());
         e.put("chars/anims/anims.sct", kit::DataTableScript());
         e.put("chars/items/items.chr", twoBoxes());
         e.put("chars/lose.chr", twoBoxes());
       },
       [](const GameData& data, const Edge&) { EXPECT_EQ(folderNames(data), Lines{}); }},
      {"selected weapon unset, and set to 0",
       [](Edge& e) {
         // a sets a typed word but not global_selected_weapon, so the value stays -1. b sets it to
         // 0, which must read as 0 and not as unset.
         e.put("chars/a/a.sct", kit::DataTableScript().setTypedWord(3, 4, 1));
         e.put("chars/b/b.sct", kit::DataTableScript().setGlobalValue("global_selected_weapon", 0));
       },
       [](const GameData& data, const Edge&) {
         EXPECT_EQ(folderOf(data, "a").selectedWeapon, -1);
         EXPECT_EQ(folderOf(data, "b").selectedWeapon, 0);
       }},
      {"stats without LEVEL, STRENGTH or HP",
       [](Edge& e) {
         // c fills three stat entries, but none of the three named in the title. hasStats stays
         // false while stats still holds 9, 4 and 6. d and e each set one word that alone turns
         // hasStats on.
         e.put("chars/c/c.sct", kit::DataTableScript().setTypedWord(3, 12, 9).setTypedWord(3, 32, 4).setTypedWord(3, 48, 6));
         e.put("chars/d/d.sct", kit::DataTableScript().setTypedWord(3, 8, 1));
         e.put("chars/e/e.sct", kit::DataTableScript().setTypedWord(3, 28, 1));
       },
       [](const GameData& data, const Edge&) {
         const CharacterFolder& c = folderOf(data, "c");
         EXPECT_FALSE(c.hasStats);
         EXPECT_EQ(c.stats, (std::array<std::int32_t, kStatCount>{0, 0, 9, 0, 0, 0, 0, 4, 0, 6, 0}));
         EXPECT_TRUE(folderOf(data, "d").hasStats);
         EXPECT_TRUE(folderOf(data, "e").hasStats);
       }},
      {"a character script that cannot be loaded",
       [](Edge& e) {
         // When the script fails to load, errors holds the loader's message alone, without the
         // trailing "; " a model failure adds. The model, the default slots and the unset defaults
         // still come through.
         e.put("chars/k/k.sct", kJunk);
         e.put("chars/k/k.chr", twoBoxes());
       },
       [](const GameData& data, const Edge&) {
         const CharacterFolder& k = folderOf(data, "k");
         EXPECT_EQ(k.errors, sctError(kJunk));  // the text alone, no "; "
         EXPECT_EQ(k.errors.rfind("SCT: ", 0), 0u);
         EXPECT_EQ(k.nodeCount, 2);
         EXPECT_TRUE(k.variables.empty());
         EXPECT_FALSE(k.hasStats);
         EXPECT_TRUE(k.inventory.empty());
         EXPECT_EQ(k.selectedWeapon, -1);
         ASSERT_EQ(k.movementSlots.size(), 165u);
         EXPECT_EQ(k.movementSlots[2].name, "Walk");
         EXPECT_EQ(k.attackSlots.size(), 7u);
       }},
      {"a model that cannot be read",
       [](Edge& e) {
         // Unreadable model: errors starts with a "Modell: " prefix before the CHR message and
         // ends in "; ", and all measurements are zero. The script is still read, and its typed
         // word (3, 4) sets level 2.
         e.put("chars/m/m.chr", std::string("kein Modell"));
         e.put("chars/m/m.sct", kit::DataTableScript().setTypedWord(3, 4, 2));
       },
       [](const GameData& data, const Edge&) {
         const CharacterFolder& m = folderOf(data, "m");
         EXPECT_EQ(m.errors.rfind("Modell: CHR: ", 0), 0u) << m.errors;
         EXPECT_EQ(m.errors.substr(m.errors.size() - 2), "; ");
         EXPECT_EQ(measureLine(m), "nodes 0 height 0 width 0 depth 0 foot 0");
         EXPECT_EQ(m.stats[kStatLevel], 2);  // the script still counts
       }},
      {"a script that writes outside its data and then hits the step limit",
       [](Edge& e) {
         // The script sets level 3, writes far past its single data word, then loops forever. Both
         // the out-of-range write and the step-limit abort are recorded. The assignment after the
         // loops never runs, so its stat stays 0.
         e.putCode("chars/s/s.sct", R"(
           script init {
             var(4, 3, 4) = 3
             word(x)[1000] = 1
             while (1) { while (1) { word(x) += 1 } }
             var(4, 3, 8) = 7
           }
           data { x: word 0 }
         )");
       },
       [](const GameData& data, const Edge&) {
         const CharacterFolder& s = folderOf(data, "s");
         EXPECT_EQ(s.errors, "Skript abgebrochen; Datenzugriff außerhalb; ");
         EXPECT_EQ(s.stats[kStatLevel], 3);  // written before the abort
         EXPECT_EQ(s.stats[kStatStrength], 0);
         EXPECT_TRUE(s.hasStats);
       }},
      {"a model whose meshes hold no whole vertex",
       [](Edge& e) {
         // Mesh 0 has no vertices, and mesh 1 has only two floats, short of one x, y, z vertex.
         // Clearing the faces leaves no face naming a corner, so the measure reads zero while
         // still counting two nodes.
         kit::ChrModel model = twoBoxes();
         model.meshes[0].vertices.clear();
         model.meshes[1].vertices = {1.0f, 2.0f};
         for (kit::ChrMesh& mesh : model.meshes) mesh.faces.clear();  // no corner to name
         e.put("chars/leer/leer.chr", model);
       },
       [](const GameData& data, const Edge&) {
         EXPECT_EQ(measureLine(folderOf(data, "leer")), "nodes 2 height 0 width 0 depth 0 foot 0");
       }},
      {"a node that is its own parent",
       [](Edge& e) {
         // Each node is parent, rest position, box minimum and box maximum; node 1 names itself.
         // Traced: height 100 - 30 = 70, foot 30, width 5 - (-5) = 10.
         e.put("chars/n/n.chr", kit::boxModel({{-1, {0, 100, 0}, {-5, -10, -5}, {5, 0, 5}},
                                               {1, {0, 30, 0}, {-5, 0, -5}, {5, 10, 5}}}));
       },
       [](const GameData& data, const Edge&) {
         // Node 1 stands at its own rest position: y 30 to 40; node 0's box
         // reaches from 90 to 100.
         EXPECT_EQ(measureLine(folderOf(data, "n")), "nodes 2 height 70 width 10 depth 10 foot 30");
       }},
      {"meshes move with the last group's node; others stay; odd vertices are left out",
       [](Edge& e) {
         // Node 1 is a child of node 0, so it sits at 100 + 50 = 150, and mesh 1 moved with it
         // spans 150 to 160. The vertex appended below has NaN x and y 1000; a height of 160
         // rather than 1000 shows it is left out.
         kit::ChrModel model = kit::boxModel({{-1, {0, 100, 0}, {-5, 0, -5}, {5, 10, 5}},
                                              {0, {0, 50, 0}, {-5, 0, -5}, {5, 10, 5}}});
         const float nan = std::numeric_limits<float>::quiet_NaN();
         model.meshes[0].vertices.insert(model.meshes[0].vertices.end(), {nan, 1000.0f, 0.0f});
         // Group 0 names mesh 1 and two ids that are no meshes (below the
         // base and past the meshes); group 1 names mesh 1 again; mesh 0 has
         // no group.
         model.groups = {kit::ChrGroup{2, {kit::kBoxMeshIdBase + 1, kit::kBoxMeshIdBase - 1, kit::kBoxMeshIdBase + 9}},
                         kit::ChrGroup{1, {kit::kBoxMeshIdBase + 1}}};
         e.put("chars/g/g.chr", model);
       },
       [](const GameData& data, const Edge&) {
         // Mesh 0 stays at 0 to 10; mesh 1 moves with node 1 to 150 to 160.
         EXPECT_EQ(measureLine(folderOf(data, "g")), "nodes 2 height 160 width 10 depth 10 foot 0");
       }},
      {"movement overrides of slots 165 and -1",
       [](Edge& e) { e.put("chars/o/o.sct", overrideScript({{"Zu", 165}, {"Weg", -1}, {"Stehen", 0}}, {})); },
       [](const GameData& data, const Edge&) {
         // Slots 165 and -1 lie outside the 165 slots 0 to 164. Each adds one error naming its
         // slot, but neither ends the table, so the third row still overrides slot 0.
         const CharacterFolder& o = folderOf(data, "o");
         EXPECT_EQ(o.errors, "Überschreibung mit Platz 165; Überschreibung mit Platz -1; ");
         // Rebuilds the same script only to find where its rows block lands. The third row starts
         // after two six-word rows, at rows + 12, which the origin text names as its data word.
         const std::uint32_t rows = overrideScript({{"Zu", 165}, {"Weg", -1}, {"Stehen", 0}}, {}).module().dataLabel("rows");
         EXPECT_EQ(slotLine(o.movementSlots[0]), "0 0 -1 1 Stehen  | o.sct Überschreibung Platz 0 (Datenwort " +
                                                     std::to_string(rows + 12) + ")");
         // The last slot keeps its default name, since no valid row reaches it.
         EXPECT_EQ(o.movementSlots[164].name, "Gruss");
       }},
      {"attack overrides with odd codes replace gen_anim's attacks",
       [](Edge& e) { e.put("chars/o/o.sct", overrideScript({}, {{2 * 65536 + 16, "Hieb"}, {-1, "Wirr"}})); },
       [](const GameData& data, const Edge&) {
         // The code is shown as high half : low half, and the low half is the slot. 2 * 65536 + 16
         // gives 2:16 and slot 16; -1 gives -1:65535. The two rows replace all seven default
         // attacks.
         const CharacterFolder& o = folderOf(data, "o");
         EXPECT_EQ(slotLines(o.attackSlots), (Lines{"1 16 -1 61 Hieb  | o.sct Angriff 0 (Code 2:16)",
                                                    "1 65535 -1 0 Wirr  | o.sct Angriff 1 (Code -1:65535)"}));
         EXPECT_EQ(o.attackSlots[0].attack.hitFrame, 7);
       }},
      {"a single attack override row",
       [](Edge& e) { e.put("chars/o/o.sct", overrideScript({}, {{1, "Stoss"}})); },
       [](const GameData& data, const Edge&) {
         // Code 1 splits into 0:1 with slot 1, and one row is enough to replace the whole attack
         // list.
         EXPECT_EQ(slotLines(folderOf(data, "o").attackSlots), (Lines{"1 1 -1 56 Stoss  | o.sct Angriff 0 (Code 0:1)"}));
       }},
      {"a walk with one key, a run that cannot be read",
       [](Edge& e) {
         e.put("chars/w/w.chr", twoBoxes());
         // A walk with one key keeps its 17 frames but gives distance 0. Two keys, 0 and 30, give
         // 30 in the mixed-case case.
         e.put("chars/w/walk.anm", kit::strideAnimation(17, {5.0f}));
         // An unreadable run file still takes its slot but gives 0 frames and distance 0, and
         // errors stays empty.
         e.put("chars/w/run.anm", std::string("kein ANM"));
       },
       [](const GameData& data, const Edge&) {
         const CharacterFolder& w = folderOf(data, "w");
         EXPECT_EQ(w.movementSlots[2].file, "chars/w/walk.anm");
         EXPECT_EQ(w.walkDistance, 0.0f);
         EXPECT_EQ(w.walkFrames, 17);
         EXPECT_EQ(w.movementSlots[8].file, "chars/w/run.anm");
         EXPECT_EQ(w.runDistance, 0.0f);
         EXPECT_EQ(w.runFrames, 0);
         EXPECT_EQ(w.errors, "");
       }},
      {"a folder that counts through files deeper below it",
       [](Edge& e) {
         // n has both its files only in a subfolder and still counts. m has a one-node model in a
         // subfolder and a two-node model at its top; the node count of 2 shows the top one wins.
         e.put("chars/n/sub/n.chr", twoBoxes());
         e.put("chars/n/sub/n.sct", kit::DataTableScript().setTypedWord(3, 4, 6));
         e.put("chars/m/a/m.chr", kit::boxModel({{-1, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}}}));
         e.put("chars/m/m.chr", twoBoxes());
       },
       [](const GameData& data, const Edge&) {
         const CharacterFolder& n = folderOf(data, "n");
         EXPECT_EQ(n.errors, "");
         EXPECT_EQ(n.modelPath, "chars/n/sub/n.chr");
         EXPECT_EQ(n.scriptPath, "chars/n/sub/n.sct");
         EXPECT_EQ(n.nodeCount, 2);
         EXPECT_EQ(n.stats[kStatLevel], 6);
         // With chars/m/m.chr there, that one counts, not the first in order.
         EXPECT_EQ(folderOf(data, "m").modelPath, "chars/m/m.chr");
         EXPECT_EQ(folderOf(data, "m").nodeCount, 2);
       }},
      {"a mixed-case folder",
       [](Edge& e) {
         // Mixed-case names come out lower-cased in the folder name, the model path and the
         // animation list, and the walk's keys 0 and 30 give distance 30.
         e.put("chars/Troll/Troll.CHR", twoBoxes());
         e.put("chars/Troll/TROLL.sct", kit::DataTableScript().setTypedWord(3, 4, 4));
         e.put("chars/Troll/Walk.ANM", kit::strideAnimation(9, {0.0f, 30.0f}));
       },
       [](const GameData& data, const Edge&) {
         const CharacterFolder& troll = folderOf(data, "troll");
         EXPECT_EQ(troll.errors, "");
         EXPECT_EQ(troll.modelPath, "chars/troll/troll.chr");
         EXPECT_EQ(troll.nodeCount, 2);
         EXPECT_EQ(troll.stats[kStatLevel], 4);
         EXPECT_EQ(troll.animationFiles, Lines{"chars/troll/walk.anm"});
         EXPECT_EQ(troll.walkDistance, 30.0f);
       }},
      {"a room script that passes a string without its end",
       [](Edge& e) {
         // The data holds one word, then "abcd" as the last thing in the data. The string passed
         // to load_anim starts at data word 1, the word the warning names.
         e.putCode("levels/demo/offen/offen.sct", R"(
           script init {
             call create_item(5)
             call set_char_lvl(0, 2)
             call load_anim(addr(open))
           }
           data { word 0  open: chars "abcd" }
         )");
         // A sound second room script shows that the census keeps counting other files after one
         // is dropped.
         e.putCode("levels/demo/gut/gut.sct", "script init { call create_item(6) }");
       },
       [](const GameData& data, const Edge& e) {
         EXPECT_EQ(data.warnings,
                   Lines{e.shown("levels/demo/offen/offen.sct") + ": SCT: Zeichenkette ab Datenwort 1 ohne Nullbyte"});
         // Nothing of the broken file is counted, not even its calls
         // before the string.
         EXPECT_EQ(data.census.files, 1);
         EXPECT_EQ(data.census.itemNumbers, (std::map<std::int32_t, std::int32_t>{{6, 1}}));
         EXPECT_EQ(data.census.itemCalls, 1);
         EXPECT_TRUE(data.census.levelFiles.empty());
       }},
      {"a game folder below a folder named levels",
       [](Edge& e) {
         // The game folder sits at levels/spiel here. chars/x/x.sct is not counted as a room
         // script (itemCalls 0), while levels/r/r.sct below the game folder is listed as r.
         e.putCode("chars/x/x.sct", "script init { call create_item(7) }");
         e.putCode("levels/r/r.sct", "script init { call set_char_lvl(0, 2) }");
       },
       [](const GameData& data, const Edge&) {
         EXPECT_EQ(data.census.files, 1);
         EXPECT_EQ(data.census.itemCalls, 0);
         EXPECT_EQ(data.census.levelFiles, Lines{"r"});
       },
       "levels/spiel"},
      {"a room script that fails the SCT checks, and levels/map.sct",
       [](Edge& e) {
         // The upper-case path appears lower-cased in the warning. levels/map.sct, directly under
         // levels, is counted and listed by its file name, and its set_char_lvl(0, 9) gives levels
         // {9: 1}.
         e.put("levels/Demo/Kaputt/KAPUTT.SCT", kJunk);
         e.putCode("levels/map.sct", "script init { call set_char_lvl(0, 9) }");
       },
       [](const GameData& data, const Edge& e) {
         EXPECT_EQ(data.warnings, Lines{e.shown("levels/demo/kaputt/kaputt.sct") + ": " + sctError(kJunk)});
         EXPECT_EQ(data.census.files, 1);
         EXPECT_EQ(data.census.levelFiles, Lines{"map.sct"});
         EXPECT_EQ(data.census.levels, (std::map<std::int32_t, std::int32_t>{{9, 1}}));
       }},
  };
}

// Each case gets its own temporary folder and Edge. ASSERT_NO_THROW returns from the whole test
// function, so a case whose build throws also skips every case after it.
TEST(CatalogueEdges, SmallGameFolders) {
  for (const EdgeCase& c : edgeCases()) {
    SCOPED_TRACE(c.what);
    kit::TempFolder folder;
    Edge edge(folder.file(c.gameFolder));
    c.write(edge);
    GameData data;
    ASSERT_NO_THROW(data = buildGameData(edge.root));
    c.check(data, edge);
  }
}

}  // namespace
}  // namespace halvex

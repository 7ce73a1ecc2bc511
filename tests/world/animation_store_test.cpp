// The animation store on small game folders: character names to model
// folders, animation files to summaries, the animation tables of the
// scripts, the sets built from them, and how missing and broken files are
// remembered and logged.

#include "engine/world/animation_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/script/script_data_image.h"
#include "engine/world/animation_table.h"
#include "tests/kit/anm_writer.h"
#include "tests/kit/data_table_script.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/kit_sets.h"

namespace halvex::game {
namespace {

using namespace kit::cells;
using Table = std::map<std::int32_t, std::string>;

// A game folder holding only what a test writes below its data folder.
struct StoreFolder {
  // The folder member has to stay declared before root, because root is built from the folder's
  // path and members are initialised in declaration order.
  kit::TempFolder folder;
  DataRoot root{folder.path()};

  // Catalogue state outlives a single store: the last test constructs two stores but expects one
  // log line. Clearing it here and in the destructor keeps each case from seeing catalogues built
  // by another.
  StoreFolder() { clearAnimationStoreCatalogues(); }
  ~StoreFolder() { clearAnimationStoreCatalogues(); }

  // Every test file lands below "halvex/" in the temporary folder, which is what the store reads
  // as its data folder. The empty default is enough for model files, since the tests use them only
  // to mark a folder as a character's.
  void put(const std::string& relative, const std::vector<std::uint8_t>& bytes = {}) const {
    folder.write("halvex/" + relative, bytes);
  }
  // Serialises the animation with writeAnm, so the store reads real animation file bytes.
  void put(const std::string& relative, const kit::AnmAnimation& animation) const {
    put(relative, kit::writeAnm(animation));
  }
  // Deletes a file that a store may already have looked at, which lets a test show that cached
  // answers outlive changes on disk.
  void remove(const std::string& relative) const { std::filesystem::remove(folder.file("halvex/" + relative)); }
};

kit::AnmVectorTrack track(std::uint8_t node, std::vector<kit::AnmVectorKey> keys) {
  kit::AnmVectorTrack t;
  t.node = node;
  t.keys = std::move(keys);
  return t;
}

// Only translation tracks are set. The loop word is passed through unchanged, so tests can use
// values other than 0 and 1.
kit::AnmAnimation anm(std::uint32_t lastFrame, std::uint32_t loop, std::vector<kit::AnmVectorTrack> tracks = {}) {
  kit::AnmAnimation a;
  a.lastFrame = lastFrame;
  a.loop = loop;
  a.translation = std::move(tracks);
  return a;
}

// Node 0 moving from z 0 to z over the frames 0 to lastFrame.
kit::AnmAnimation stride(std::uint32_t lastFrame, float z) {
  // Two keys at frame 0 and at lastFrame with loop word 1. For example, stride(10, 200) covers 200
  // in 10 frames, which the speed tests read as a speed of 20.
  return anm(lastFrame, 1, {track(0, {{0, 0, 0, 0}, {lastFrame, 0, 0, z}})});
}

// Maps a null result to "-" so that a missing animation can be written as an expected string.
std::string nameOf(const AnimationInfo* info) { return info == nullptr ? "-" : info->name; }

TEST(CharacterFolderCandidates, KindLetterMarksAndTrailingDigits) {
  // Each name is lowercased and stripped of marks that are not letters or digits. A leading h, b
  // or f gives four candidates in this order: without the letter, without the letter and trailing
  // digits, with the letter, and with the letter but without trailing digits. Other names give
  // two. For "hAbc2!" this is abc2, abc, habc2, habc. Duplicates such as those for "HVEMUR" are
  // kept.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"hAbc2!", {"abc2", "abc", "habc2", "habc"}},
      {"HVEMUR", {"vemur", "vemur", "hvemur", "hvemur"}},
      {"bKiste* .", {"kiste", "kiste", "bkiste", "bkiste"}},
      {"f7", {"7", "", "f7", "f"}},
      {"Wache12", {"wache12", "wache"}},  // w is no kind letter
      {"..!!", {"", ""}},
      {"", {"", ""}},
  };
  for (const auto& [name, candidates] : cases) EXPECT_EQ(characterFolderCandidates(name), candidates) << name;
}

TEST(AnimationStore, CharacterFolderIsTheFirstCandidateWithItsModel) {
  struct Case {
    std::vector<std::string> models;
    std::string name;
    std::string folder;
  };
  // The first candidate whose folder under chars holds a model named after that folder wins,
  // compared without regard to case. With abc and habc2 both present, "abc" wins because it comes
  // earlier in the list. The answer is the lowercase candidate, not the spelling on disk.
  const std::vector<Case> cases = {
      {{"chars/habc2/habc2.chr", "chars/abc/abc.chr", "chars/habc/habc.chr"}, "hAbc2!", "abc"},
      {{"chars/habc2/habc2.chr", "chars/habc/habc.chr"}, "hAbc2!", "habc2"},
      {{"chars/habc/habc.chr"}, "hAbc2!", "habc"},
      {{"chars/Vemur/VEMUR.CHR"}, "HVEMUR", "vemur"},
      // A model not named after its folder, or outside chars, is none.
      {{"chars/abc/other.chr", "levels/abc/abc.chr", "abc/abc.chr"}, "abc", ""},
      {{"chars/abc/abc.chr"}, "..!!", ""},
  };
  for (const Case& c : cases) {
    // A fresh folder and store per case keeps cached disk answers and catalogues from leaking
    // between cases.
    StoreFolder folder;
    for (const std::string& model : c.models) folder.put(model);
    const AnimationStore store(folder.root);
    EXPECT_EQ(store.characterFolder(c.name), c.folder) << c.name << " " << c.models.front();
  }
}

TEST(AnimationStore, LoadAnimationTriesTheFolderAnimThenAn2ThenTheGeneralOne) {
  struct Case {
    std::vector<std::string> files;
    std::string folder;
    std::string found;
  };
  // The search order is chars/<folder>/<name>.anm, then the same with .an2, then
  // chars/anims/<name>.anm. The found name keeps the folder argument's case but lowercases the
  // file name. An empty folder goes straight to the general file, so a file in vemur alone is not
  // found.
  const std::vector<Case> cases = {
      {{"chars/vemur/walk.anm", "chars/vemur/walk.an2", "chars/anims/walk.anm"}, "Vemur", "chars/Vemur/walk.anm"},
      {{"chars/vemur/WALK.AN2", "chars/anims/walk.anm"}, "Vemur", "chars/Vemur/walk.an2"},
      {{"chars/anims/walk.anm"}, "Vemur", "chars/anims/walk.anm"},
      {{"chars/vemur/walk.anm", "chars/anims/walk.anm"}, "", "chars/anims/walk.anm"},
      {{"chars/vemur/walk.anm"}, "", "-"},
      {{}, "Vemur", "-"},
  };
  for (const Case& c : cases) {
    StoreFolder folder;
    for (const std::string& file : c.files) folder.put(file, stride(4, 8));
    AnimationStore store(folder.root);
    EXPECT_EQ(nameOf(store.loadAnimation(c.folder, "Walk")), c.found) << c.folder << " " << c.files.size();
  }
}

// The store remembers the answer for every candidate path it tried, found or missing, and does not
// ask the disk again for it.
TEST(AnimationStore, AsksTheDiskOncePerCandidate) {
  StoreFolder folder;
  folder.put("chars/anims/walk.anm", stride(4, 8));
  AnimationStore store(folder.root);
  const AnimationInfo* general = store.loadAnimation("vemur", "walk");
  ASSERT_EQ(nameOf(general), "chars/anims/walk.anm");

  // The found file goes and the missing ones come: the answers stay.
  folder.remove("chars/anims/walk.anm");
  folder.put("chars/vemur/walk.anm", stride(4, 8));
  folder.put("chars/vemur/run.anm", stride(4, 8));
  EXPECT_EQ(store.loadAnimation("vemur", "WALK"), general);
  EXPECT_EQ(store.findAnimation("chars/anims/walk.anm"), general);
  EXPECT_EQ(store.findAnimation("CHARS/VEMUR/WALK.ANM"), nullptr);  // remembered as missing
  // A name not asked for before is looked for.
  EXPECT_EQ(nameOf(store.loadAnimation("vemur", "run")), "chars/vemur/run.anm");
}

TEST(AnimationStore, FindAnimationByPathOrName) {
  StoreFolder folder;
  for (const char* file : {"chars/anims/run.anm", "chars/held/run.anm", "chars/held/sub/tanz.an2"}) {
    folder.put(file, stride(4, 8));
  }
  // A full path is matched without regard to case, and an .an2 argument in a folder still tries
  // .anm first. A bare name, with or without extension, falls back to chars/anims. A folder not
  // below chars is dropped in favour of the general file. The last case finds nothing because
  // neither held nor anims holds tanz.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"CHARS/ANIMS/RUN.ANM", "chars/anims/run.anm"},
      {"chars/held/RUN.an2", "chars/held/run.anm"},  // held's run: its .anm first
      {"run", "chars/anims/run.anm"},
      {"Run.anm", "chars/anims/run.anm"},
      {"levels/held/run.anm", "chars/anims/run.anm"},  // not below chars: no folder
      {"chars/held/sub/tanz", "chars/held/sub/tanz.an2"},
      {"chars/held/tanz.anm", "-"},
  };
  AnimationStore store(folder.root);
  for (const auto& [argument, found] : cases) EXPECT_EQ(nameOf(store.findAnimation(argument)), found) << argument;
}

// A path already tried and cached as missing is answered from the cache before any fallback is
// considered.
TEST(AnimationStore, FindAnimationAnswersFromTheCacheFirst) {
  StoreFolder folder;
  folder.put("chars/anims/walk.anm", stride(4, 8));
  AnimationStore store(folder.root);
  ASSERT_EQ(nameOf(store.loadAnimation("vemur", "walk")), "chars/anims/walk.anm");
  // chars/vemur/walk.anm was tried and is missing: findAnimation answers
  // that, though loading the name walk for vemur finds the general file.
  EXPECT_EQ(store.findAnimation("Chars/Vemur/Walk.anm"), nullptr);
}

TEST(AnimationStore, SummariesOfAnimationFiles) {
  struct Case {
    const char* what;
    kit::AnmAnimation animation;
    std::int32_t frames;
    bool loops;
    float speed;
  };
  // Frames are the last frame plus one, capped at 2^31 − 1. Looping follows from a nonzero loop
  // word. Speed is the distance in x and z between the first and last keys of node 0's later
  // track, divided by their frame difference. For example, (0,0) to (30,40) over 10 frames gives
  // 50 / 10 = 5. Middle keys, height, other nodes, and keys that do not advance in time give no
  // speed. A loop word of 2 gives 0, though its keys would give 20.
  const std::vector<Case> cases = {
      {"(0, y, 0) to (30, y, 40) in 10", anm(10, 1, {track(0, {{0, 0, 7, 0}, {10, 30, 7, 40}})}), 11, true, 5.0f},
      {"first and last key count", anm(20, 0, {track(0, {{5, 0, 0, 0}, {10, 500, 0, 0}, {15, 0, 0, 30}})}), 21, false,
       3.0f},
      {"the later track of node 0", anm(9, 1, {track(0, {{0, 0, 0, 0}, {10, 30, 0, 40}}), track(0, {{0, 0, 0, 0}, {20, 0, 0, 60}})}),
       10, true, 3.0f},
      {"height does not count", anm(0, 1, {track(0, {{0, 0, 0, 0}, {10, 0, 90, 0}})}), 1, true, 0.0f},
      {"one key", anm(3, 1, {track(0, {{0, 5, 0, 5}})}), 4, true, 0.0f},
      {"keys at one time", anm(3, 1, {track(0, {{2, 0, 0, 0}, {2, 40, 0, 0}})}), 4, true, 0.0f},
      {"keys running back in time", anm(3, 1, {track(0, {{8, 0, 0, 0}, {2, 40, 0, 0}})}), 4, true, 0.0f},
      {"only node 1 moves", anm(3, 1, {track(1, {{0, 0, 0, 0}, {2, 40, 0, 0}})}), 4, true, 0.0f},
      {"a loop word of 2", anm(3, 2, {track(0, {{0, 0, 0, 0}, {2, 40, 0, 0}})}), 4, true, 0.0f},
      {"the last frame 2^31 - 1", anm(0x7FFFFFFF, 0), 0x7FFFFFFF, false, 0.0f},
      {"the last frame 2^32 - 1", anm(0xFFFFFFFF, 0), 0x7FFFFFFF, false, 0.0f},
  };
  StoreFolder folder;
  // All cases share one folder under chars/anims and are loaded with an empty folder, so only the
  // general location is searched.
  for (std::size_t k = 0; k < cases.size(); ++k) folder.put("chars/anims/a" + std::to_string(k) + ".anm", cases[k].animation);
  AnimationStore store(folder.root);
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const AnimationInfo* info = store.loadAnimation("", "a" + std::to_string(k));
    ASSERT_NE(info, nullptr) << cases[k].what;
    EXPECT_EQ(info->frames, cases[k].frames) << cases[k].what;
    EXPECT_EQ(info->loops, cases[k].loops) << cases[k].what;
    EXPECT_FLOAT_EQ(info->speed, cases[k].speed) << cases[k].what;
  }
}

TEST(AnimationStore, ABrokenAnimationIsLoggedOnceAndCountsAsMissing) {
  StoreFolder folder;
  // Three bytes are too few for an animation file, so reading it fails.
  folder.put("chars/anims/walk.anm", std::vector<std::uint8_t>{1, 2, 3});
  AnimationStore store(folder.root);
  testing::internal::CaptureStderr();
  // The failed read is cached as missing. The path lookup after it finds the cached answer and
  // writes no second log line.
  EXPECT_EQ(store.loadAnimation("", "walk"), nullptr);
  EXPECT_EQ(store.findAnimation("chars/anims/walk.anm"), nullptr);
  // A path that would leave the data folder is no file either.
  EXPECT_EQ(store.findAnimation("chars/../../x.anm"), nullptr);
  const std::string log = testing::internal::GetCapturedStderr();
  // The log must begin with the broken file's line and mention that file nowhere after its start.
  // The escaping path gets a line of its own.
  EXPECT_EQ(log.rfind("Animation chars/anims/walk.anm: ", 0), 0u) << log;
  EXPECT_EQ(log.find("Animation chars/anims/walk.anm", 1), std::string::npos) << log;
  EXPECT_NE(log.find("Animation chars/../../x.anm: Unzulässiger Datenname: chars/../../x.anm\n"), std::string::npos)
      << log;
}

// readAnimationTable over a table at the data address of a data script's
// global general_movement_anims_table_p.
Table readTable(std::vector<kit::TableCell> rows, std::int32_t stride) {
  // Builds a data script whose global points at a block holding the rows, then reads the table
  // from the address that global holds.
  kit::DataTableScript script;
  script.setGlobal("general_movement_anims_table_p", "table").block("table", std::move(rows));
  ScriptDataImage image("tabelle.sct", script.bytes());
  return readAnimationTable(image.vm(), image.global("general_movement_anims_table_p"), stride);
}

TEST(ReadAnimationTable, RowsSlotsAndEnds) {
  std::vector<kit::TableCell> many;
  // With 300 one-cell rows, reading stops after slot 255, so 256 entries remain. Names are stored
  // lowercased.
  for (int k = 0; k < 300; ++k) many.push_back(str("A" + std::to_string(k)));
  many.push_back(word(0));
  const Table first256 = readTable(many, 1);
  ASSERT_EQ(first256.size(), 256u);
  EXPECT_EQ(first256.rbegin()->first, 255);
  EXPECT_EQ(first256.rbegin()->second, "a255");

  struct Case {
    const char* what;
    std::vector<kit::TableCell> rows;
    std::int32_t stride;
    Table table;
  };
  // With a stride of 6, a row is a name followed by five words, the first word being its slot. The
  // first row for a repeated slot wins, an empty name is skipped, and an all-zero row ends the
  // table, so Danach is never read. With a stride of 5, the row's position is its slot, and a zero
  // word where a name belongs ends the table before Run. A word that is not a data address also
  // ends it.
  const std::vector<Case> cases = {
      {"override rows: a repeated slot and an empty name are skipped",
       {str("Sterben"), words({38, 0, 0, 0, 0}), str("Fallen"), words({38, 0, 0, 0, 0}), str(""), words({5, 0, 0, 0, 0}),
        str("WALK"), words({2, 0, 0, 0, 0}), zeros(6), str("Danach"), words({9, 0, 0, 0, 0})},
       6,
       {{2, "walk"}, {38, "sterben"}}},
      {"general rows: the position is the slot",
       {str("Stand"), zeros(4), str(""), zeros(4), str("Walk"), zeros(4), word(0), zeros(4), str("Run"), zeros(4)},
       5,
       {{0, "stand"}, {2, "walk"}}},
      {"a word that is no data address ends the table", {str("Stand"), words({77}), str("Walk")}, 1, {{0, "stand"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(readTable(c.rows, c.stride), c.table) << c.what;

  // An address with no table behind it gives an empty map.
  ScriptDataImage image("leer.sct", kit::DataTableScript().block("x", {str("Stand")}).bytes());
  EXPECT_TRUE(readAnimationTable(image.vm(), 5, 1).empty());
}

TEST(AnimationStore, WalkAndRunSpeeds) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, kit::AnmAnimation>> files;
    float walk;
    float run;
  };
  // Defaults are 7.6 for walk and 15 for run, and a measured speed of 0.5 or less keeps its
  // default. A run slower than the walk becomes twice the walk: walk 20 with run 15 gives 40, and
  // walk 16 against the default run 15 gives 32. Walk 5 with run 25 keeps both speeds.
  const std::vector<Case> cases = {
      {"walk 20 and run 15: run twice the walk", {{"walk", stride(10, 200)}, {"run", stride(10, 150)}}, 20.0f, 40.0f},
      {"walk 5 and run 25", {{"walk", stride(10, 50)}, {"run", stride(10, 250)}}, 5.0f, 25.0f},
      {"speeds to 0.5 keep the defaults", {{"walk", stride(10, 5)}, {"run", stride(10, 4)}}, 7.6f, 15.0f},
      {"a walk above the default run", {{"walk", stride(10, 160)}}, 16.0f, 32.0f},
      {"no files", {}, 7.6f, 15.0f},
  };
  for (const Case& c : cases) {
    StoreFolder folder;
    // The model file makes renner the character folder for the name "Renner".
    folder.put("chars/renner/renner.chr");
    for (const auto& [name, animation] : c.files) folder.put("chars/renner/" + name + ".anm", animation);
    AnimationStore store(folder.root);
    testing::internal::CaptureStderr();  // the folder has no catalogue
    const CharacterAnimationSet& set = *store.characterAnimations("Renner");
    testing::internal::GetCapturedStderr();
    EXPECT_FLOAT_EQ(set.walkSpeed, c.walk) << c.what;
    EXPECT_FLOAT_EQ(set.runSpeed, c.run) << c.what;
  }
}

TEST(AnimationStore, OnlyAChestHoldsAnIdleThatNeitherLoopsNorIsShort) {
  struct Case {
    std::string name;
    kit::AnmAnimation idle;
    bool animates;
  };
  // An idle marked as not animating shows up only for names with the b kind letter in either case,
  // with a loop word of 0 and more than one frame. "chest", a looping idle, or a single frame all
  // animate. The idle length is always the last frame plus one.
  const std::vector<Case> cases = {
      {"bchest", anm(9, 0), false},  {"Bchest", anm(9, 0), false}, {"chest", anm(9, 0), true},
      {"bchest", anm(9, 1), true},   {"bchest", anm(0, 0), true},  {"bchest", anm(1, 0), false},
  };
  for (const Case& c : cases) {
    StoreFolder folder;
    folder.put("chars/chest/chest.chr");
    folder.put("chars/chest/ustand.anm", c.idle);
    AnimationStore store(folder.root);
    testing::internal::CaptureStderr();
    const CharacterAnimationSet& set = *store.characterAnimations(c.name);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(set.idleAnimation, "chars/chest/ustand.anm");
    EXPECT_EQ(set.idleLength, static_cast<std::int32_t>(c.idle.lastFrame + 1));
    EXPECT_EQ(set.idleAnimates, c.animates) << c.name << " " << c.idle.lastFrame << " " << c.idle.loop;
  }
}

TEST(AnimationStore, TheCharacterScriptRunsItsInitialScriptAndOneTick) {
  StoreFolder folder;
  folder.put("chars/figur/figur.chr");
  // The init script sets hit points and points the override table at rows whose first row maps
  // slot 0 to "Warten". Its all-zero row ends the table. The tick then stores the script time, and
  // after one tick the magic value reads 1.
  folder.put("chars/figur/figur.sct", kit::sctBytes(R"(
    script init {
      var(4, 3, 28) = 12                  # HP of object 1
      var(override_movement_anims_table) = addr(overrides)
    }
    script tick {
      var(4, 3, 32) = var(script_time)    # MAGIC: the tick's time, 1
    }
    data {
      overrides: pointer rows
      rows:      pointer idle  word 0 0 0 0 0
                 word 0 0 0 0 0 0
      idle:      string "Warten"
    }
  )", kit::scriptNames()));
  folder.put("chars/figur/warten.anm", anm(4, 1));
  AnimationStore store(folder.root);
  testing::internal::CaptureStderr();
  const CharacterAnimationSet& set = *store.characterAnimations("Figur");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(set.hitPoints, 12);
  EXPECT_EQ(set.magic, 1);
  // The override for slot 0 names the idle, which is resolved in the character's folder as
  // chars/figur/warten.anm.
  EXPECT_EQ(set.slotOverrides, (Table{{0, "warten"}}));
  EXPECT_EQ(set.idleAnimation, "chars/figur/warten.anm");
  EXPECT_EQ(set.modelName, "chars/figur/figur.chr");
  // Sets are looked up without regard to case and built once. The name keeps the spelling of the
  // first request.
  EXPECT_EQ(store.characterAnimations("FIGUR"), &set);
  EXPECT_EQ(set.name, "Figur");
}

TEST(AnimationStore, BrokenScriptsAreLoggedAndLeaveTheDefaults) {
  StoreFolder folder;
  // Two bytes make both the general animation script and the character script unreadable. Each
  // failure is logged with its script name and an SCT message.
  folder.put("chars/anims/gen_anim.sct", std::vector<std::uint8_t>{0, 1});
  folder.put("chars/figur/figur.chr");
  folder.put("chars/figur/figur.sct", std::vector<std::uint8_t>{0, 1});
  AnimationStore store(folder.root);
  testing::internal::CaptureStderr();
  const CharacterAnimationSet& set = *store.characterAnimations("Figur");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(store.generalMovementAnimations().empty());
  // A failed character script leaves zero hit points, no overrides, no idle (with a length of 1),
  // the default walk speed, and the heuristic marker.
  EXPECT_EQ(set.hitPoints, 0);
  EXPECT_TRUE(set.slotOverrides.empty());
  EXPECT_EQ(set.idleAnimation, "");
  EXPECT_EQ(set.idleLength, 1);
  EXPECT_FLOAT_EQ(set.walkSpeed, 7.6f);
  EXPECT_EQ(set.fromHeuristic, 1);
  EXPECT_NE(log.find("Figurenskript chars/figur/figur.sct: SCT: "), std::string::npos) << log;
  EXPECT_NE(log.find("gen_anim.sct: SCT: "), std::string::npos) << log;

  // Without the file the general table is empty without a word.
  StoreFolder empty;
  // A missing general script is no error: the table is empty and nothing is logged.
  AnimationStore bare(empty.root);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(bare.generalMovementAnimations().empty());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(AnimationStore, WithoutTheCatalogueEverySetComesFromTheHeuristic) {
  StoreFolder folder;
  kit::writeDemoGame(folder.folder.path());
  // charstat.sct is the one file removed from the demo game, which leaves the store without game
  // data tables.
  folder.remove("chars/charstat.sct");  // the catalogue cannot be built without it
  testing::internal::CaptureStderr();
  // Two stores share the failed catalogue attempt: the log must hold exactly one line naming the
  // full path of charstat.sct, not one per store.
  AnimationStore first(folder.root);
  AnimationStore second(folder.root);
  for (AnimationStore* store : {&first, &second}) {
    EXPECT_EQ(store->gameDataTables(), nullptr);
    for (const kit::KitCharacter* character : kit::kitGame().characters()) {
      SCOPED_TRACE(character->name);
      const CharacterAnimationSet& set = *store->characterAnimations(character->name);
      // Each kit character's set has to match what the kit expects even though it comes from the
      // heuristic, with no folder record and a handle base of 0.
      expectKitSet(set, *character, *store);
      EXPECT_EQ(set.fromHeuristic, 1);
      EXPECT_EQ(set.folderRecord, nullptr);
      EXPECT_EQ(set.handleBase, 0);
    }
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, "Spieldaten (engine/gamedata): Datei nicht lesbar: " + folder.root.path("chars/charstat.sct") +
                     ", Rückfall auf die Heuristik\n");
}

}  // namespace
}  // namespace halvex::game

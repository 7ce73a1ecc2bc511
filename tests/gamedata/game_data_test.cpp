// The catalogue built from the kit game: character folders with their
// script values, model measures and animation slots, the census of the
// room scripts, the lookups and the per-folder cache.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <map>
#include <string>
#include <vector>

#include "engine/gamedata/build_game_data.h"
#include "engine/rules/item_record.h"
#include "tests/gamedata/catalogue_text.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_hall.h"
#include "tests/kit/kit_turm.h"
#include "tests/kit/demo_characters.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_market_scene.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

using Counts = std::map<std::int32_t, std::int32_t>;
using NameCounts = std::map<std::string, std::int32_t>;
using Lines = std::vector<std::string>;

// Origin text the catalogue is expected to give a slot found only through the room scripts; the
// hero and guard tests both end their extra-slot lines with it, so a change to that wording is
// made in one place.
constexpr const char* kRoomScriptOrigin = "Raumskripte (play_char_anim/load_anim, 1 Aufrufe)";

// Builds one catalogue for the whole suite from the demo game written into a temporary folder;
// every test reads the same GameData, so no test may change it, and the order the tests run in
// does not matter.
class KitGameCatalogue : public ::testing::Test {
 protected:
  // Runs once before the first test: the game must be on disk before buildGameData reads it, and
  // building once keeps the suite from parsing the whole game for each test.
  static void SetUpTestSuite() {
    folder_ = new kit::TempFolder;
    kit::writeDemoGame(folder_->path());
    data_ = new GameData(buildGameData(DataRoot(folder_->path())));
  }
  // Deletes in the reverse order of creation, the catalogue before the folder it was built from.
  static void TearDownTestSuite() {
    delete data_;
    delete folder_;
  }

  static const GameData& data() { return *data_; }
  // Throws instead of returning null, so a folder missing from the catalogue fails the test with
  // its name rather than through a null dereference.
  static const CharacterFolder& folder(const std::string& name) {
    const CharacterFolder* found = data_->characterFolder(name);
    if (found == nullptr) throw std::runtime_error("no folder " + name);
    return *found;
  }
  // Formats only the chosen movement slots with slotLine; at() throws for an index past
  // movementSlots, so a wrong slot number fails loudly instead of reading past the end.
  static Lines movementLines(const CharacterFolder& record, std::initializer_list<std::size_t> slots) {
    Lines lines;
    for (const std::size_t i : slots) lines.push_back(slotLine(record.movementSlots.at(i)));
    return lines;
  }

 private:
  // Static inline lets the pointers be initialised in the class; they are null outside the span
  // between SetUpTestSuite and TearDownTestSuite.
  static inline kit::TempFolder* folder_ = nullptr;
  static inline GameData* data_ = nullptr;
};

TEST_F(KitGameCatalogue, FoldersAndGenAnim) {
  // The sixteen folder names come back sorted, and the characterFolders indices used in the census
  // and lookup tests rely on this order.
  EXPECT_EQ(folderNames(data()), (Lines{"golem", "haendler", "held", "ismera", "karo", "kiste", "koloss", "kraemer",
                                       "magd", "opfer", "raeuber", "sgrunt", "strolch", "vemur", "wache", "zauberer"}));
  // The streamed message is evaluated only when the expectation fails, that is when warnings is
  // not empty, so front() is never called on an empty vector.
  EXPECT_TRUE(data().warnings.empty()) << data().warnings.front();

  // One name per movement slot; slot 1 has an empty name, and the same count of 165 appears as the
  // size of every folder's movementSlots.
  ASSERT_EQ(data().movementNames.size(), 165u);
  EXPECT_EQ(data().movementNames[0], "Stand");
  EXPECT_EQ(data().movementNames[1], "");
  EXPECT_EQ(data().movementNames[164], "Gruss");  // held's override changes only held's slot
  // Five attack groups of 28 entries each; the checks below take the first entry of group 0, the
  // last of group 4 and an unset one in group 3.
  ASSERT_EQ(data().attackGroups.size(), 5u);
  for (const std::vector<AttackEntry>& group : data().attackGroups) EXPECT_EQ(group.size(), 28u);
  const AttackEntry& hieb = data().attackGroups[0][0];
  EXPECT_EQ(hieb.code, 0);
  EXPECT_EQ(hieb.name, "Hieb");
  EXPECT_EQ(hieb.word4, 30);
  EXPECT_EQ(hieb.hitFrame, 12);
  EXPECT_EQ(hieb.word6, 5);
  EXPECT_EQ(hieb.words[9], 9);
  const AttackEntry& wirbel = data().attackGroups[4][27];
  // 0x4001B equals 4 × 0x10000 + 27, the group and slot this entry was taken from; the first
  // entry's code 0 fits the same sum for group 0, slot 0.
  EXPECT_EQ(wirbel.code, 0x4001B);
  EXPECT_EQ(wirbel.word4, -1);
  EXPECT_EQ(wirbel.hitFrame, 20);
  // An unset entry has an empty name and word4 -1, the same word4 as the set Wirbel entry, so -1
  // in word4 alone does not mark an entry as unset.
  const AttackEntry& unset = data().attackGroups[3][1];
  EXPECT_EQ(unset.name, "");
  EXPECT_EQ(unset.word4, -1);
}

TEST_F(KitGameCatalogue, TheHerosScriptModelAndSlots) {
  const CharacterFolder& held = folder("held");
  EXPECT_EQ(held.modelPath, "chars/held/held.chr");
  EXPECT_EQ(held.scriptPath, "chars/held/held.sct");
  EXPECT_EQ(held.errors, "");
  EXPECT_TRUE(held.hasStats);
  EXPECT_EQ(held.stats, (std::array<std::int32_t, kStatCount>{5, 14, 11, 0, 0, 0, 40, 0, 3, 0, 9}));
  // Kind 5's block ends before offset 252, so the 99 written there is not read.
  EXPECT_EQ(variableLines(held.variables),
            (Lines{"1 0 2 *chr_body_p+0", "3 4 5 LEVEL", "3 8 14 STRENGTH", "3 12 11 DEXTERITY", "3 28 40 HP",
                   "3 44 3 ARMOUR_CLASS", "3 52 9 *character_stats_p+13", "12 60 -1 *psys_p+15"}));
  EXPECT_EQ(held.inventory, (std::vector<std::int32_t>{2, 3, 0}));
  EXPECT_EQ(held.selectedWeapon, 2);

  // The kit figure: feet at 0, head top at 199, arms reaching to ±29,
  // the torso's radius 17 the deepest.
  EXPECT_EQ(measureLine(held), "nodes 7 height 199 width 58 depth 34 foot 0");
  EXPECT_EQ(held.handleId, 0x80000);
  EXPECT_EQ(held.displayName, "Der Held");
  EXPECT_TRUE(held.isHero);

  // Only files inside chars/held are listed, sorted; stand.anm is not among them, which is why
  // slot 0 below takes chars/anims/stand.anm instead.
  EXPECT_EQ(held.animationFiles, (Lines{"chars/held/jubeln.anm", "chars/held/run.anm", "chars/held/schlag.anm",
                                        "chars/held/sterben.anm", "chars/held/walk.anm", "chars/held/winken.anm"}));
  ASSERT_EQ(held.movementSlots.size(), 165u);
  // The origin text of an override names the data word it came from; computing it from the
  // script's movement_rows label keeps the expected lines right wherever that label lands, and the
  // slot 164 override lies six words after the slot 38 one.
  const std::string rows = std::to_string(kit::demoHeldScript().module().dataLabel("movement_rows"));
  const std::string nextRow = std::to_string(kit::demoHeldScript().module().dataLabel("movement_rows") + 6);
  // The leading fields are kind (0 for movement here, 1 for attack and 2 for extra below), slot
  // and attack group, and the line ends with name, file and origin. Slot 2 finds the hero's own
  // walk.anm, slot 0 falls back to chars/anims, slots 3 and 53 keep their names with no file, and
  // slots 38 and 164 come from held.sct.
  EXPECT_EQ(movementLines(held, {0, 1, 2, 3, 8, 38, 53, 164}),
            (Lines{"0 0 -1 1 Stand chars/anims/stand.anm | gen_anim.sct Platz 0",
                   "0 1 -1 0   | gen_anim.sct Platz 1",
                   "0 2 -1 2 Walk chars/held/walk.anm | gen_anim.sct Platz 2",
                   "0 3 -1 3 Losgehen  | gen_anim.sct Platz 3",
                   "0 8 -1 4 Run chars/held/run.anm | gen_anim.sct Platz 8",
                   "0 38 -1 28 Sterben chars/held/sterben.anm | held.sct Überschreibung Platz 38 (Datenwort " + rows + ")",
                   "0 53 -1 6 DrehLinks  | gen_anim.sct Platz 53",
                   "0 164 -1 51 Winken chars/held/winken.anm | held.sct Überschreibung Platz 164 (Datenwort " + nextRow +
                       ")"}));
  // The script's own attacks replace gen_anim's groups.
  EXPECT_EQ(slotLines(held.attackSlots), (Lines{"1 0 -1 56 Schlag chars/held/schlag.anm | held.sct Angriff 0 (Code 1:0)",
                                                "1 16 -1 61 Schwung  | held.sct Angriff 1 (Code 2:16)"}));
  // The nameless second attack, which found no file, still carries hit frame and word4 values of
  // its own.
  EXPECT_EQ(held.attackSlots[1].attack.hitFrame, 14);
  EXPECT_EQ(held.attackSlots[1].attack.word4, 41);
  // The room scripts name Jubeln, Winken and WALK; the last two are
  // movement slots of the hero already (in another letter case).
  EXPECT_EQ(slotLines(held.extraSlots),
            (Lines{std::string("2 -1 -1 51 jubeln chars/held/jubeln.anm | ") + kRoomScriptOrigin}));
  // Every movement slot is valid, including slot 1 with no name and the slots that found no file,
  // so valid does not track whether a file was found.
  for (const AnimSlot& slot : held.movementSlots) EXPECT_EQ(slot.valid, 1);

  // Only the root track counts, from its first key to its last.
  EXPECT_FLOAT_EQ(held.walkDistance, 120.0f);
  // Walking covers 120 over 23 frames and running 250 over 15, taken from the hero's own walk.anm
  // and run.anm that slots 2 and 8 chose.
  EXPECT_EQ(held.walkFrames, 23);
  EXPECT_FLOAT_EQ(held.runDistance, 250.0f);
  EXPECT_EQ(held.runFrames, 15);
}

TEST_F(KitGameCatalogue, TheGuardTakesGenAnimsAttacksAndAnAn2Walk) {
  const CharacterFolder& wache = folder("wache");
  EXPECT_EQ(wache.errors, "");
  EXPECT_TRUE(wache.hasStats);
  EXPECT_EQ(variableLines(wache.variables), (Lines{"3 4 2 LEVEL", "3 8 10 STRENGTH", "3 28 20 HP"}));
  EXPECT_TRUE(wache.inventory.empty());
  // With an empty inventory no weapon is selected, which reads as -1.
  EXPECT_EQ(wache.selectedWeapon, -1);
  EXPECT_EQ(measureLine(wache), "nodes 2 height 120 width 40 depth 20 foot 0");
  EXPECT_EQ(wache.handleId, 0x20000);
  EXPECT_FALSE(wache.isHero);
  // The folder mixes .anm and .an2 files, and both kinds are listed.
  EXPECT_EQ(wache.animationFiles, (Lines{"chars/wache/ausfall.anm", "chars/wache/jubeln.an2", "chars/wache/walk.an2"}));
  // Slot 2 takes the guard's own walk.an2, so an .an2 file fills a slot just as an .anm does; slot
  // 8 falls back to chars/anims/run.anm because the folder has no run file.
  EXPECT_EQ(movementLines(wache, {2, 8}), (Lines{"0 2 -1 2 Walk chars/wache/walk.an2 | gen_anim.sct Platz 2",
                                                 "0 8 -1 4 Run chars/anims/run.anm | gen_anim.sct Platz 8"}));
  // Unlike the hero's, these seven attack slots come from gen_anim's groups 0 to 4; only Ausfall
  // finds a file in chars/wache, the others use chars/anims or stay without a file.
  EXPECT_EQ(slotLines(wache.attackSlots),
            (Lines{"1 0 0 56 Hieb chars/anims/hieb.anm | gen_anim.sct Angriffsgruppe 0 Platz 0",
                   "1 6 0 57 Drehhieb  | gen_anim.sct Angriffsgruppe 0 Platz 6",
                   "1 10 1 58 Ausfall chars/wache/ausfall.anm | gen_anim.sct Angriffsgruppe 1 Platz 10",
                   "1 0 2 56 Klingenhieb chars/anims/klingenhieb.anm | gen_anim.sct Angriffsgruppe 2 Platz 0",
                   "1 1 2 56 Hieb chars/anims/hieb.anm | gen_anim.sct Angriffsgruppe 2 Platz 1",
                   "1 0 3 56 Axthieb chars/anims/axthieb.anm | gen_anim.sct Angriffsgruppe 3 Platz 0",
                   "1 27 4 64 Wirbel  | gen_anim.sct Angriffsgruppe 4 Platz 27"}));
  EXPECT_EQ(wache.attackSlots[2].attack.hitFrame, 9);
  EXPECT_EQ(slotLines(wache.extraSlots),
            (Lines{std::string("2 -1 -1 51 jubeln chars/wache/jubeln.an2 | ") + kRoomScriptOrigin}));
  // The walk distance is measured from walk.an2, so .an2 files are read for distances as well; the
  // run values equal the golem's, as both come from the shared chars/anims/run.anm.
  EXPECT_FLOAT_EQ(wache.walkDistance, 90.0f);
  EXPECT_EQ(wache.walkFrames, 31);
  EXPECT_FLOAT_EQ(wache.runDistance, 200.0f);  // chars/anims/run.anm
  EXPECT_EQ(wache.runFrames, 11);
}

TEST_F(KitGameCatalogue, AFolderWithAModelOnly) {
  const CharacterFolder& golem = folder("golem");
  EXPECT_EQ(golem.modelPath, "chars/golem/golem.chr");
  // An empty scriptPath: the folder has a model and no script, and with it go stats, variables, a
  // handle (-1 here) and a selected weapon.
  EXPECT_EQ(golem.scriptPath, "");
  EXPECT_EQ(golem.errors, "");
  EXPECT_FALSE(golem.hasStats);
  EXPECT_TRUE(golem.variables.empty());
  EXPECT_EQ(golem.selectedWeapon, -1);
  EXPECT_EQ(measureLine(golem), "nodes 2 height 110 width 40 depth 20 foot 0");
  EXPECT_EQ(golem.handleId, -1);
  EXPECT_TRUE(golem.animationFiles.empty());
  // Without a script the slot lists are still built in full: 165 movement slots and the seven
  // gen_anim attack slots the guard has too.
  EXPECT_EQ(golem.movementSlots.size(), 165u);
  EXPECT_EQ(golem.attackSlots.size(), 7u);
  EXPECT_EQ(golem.attackSlots[2].file, "");  // no chars/golem/ausfall.anm, no chars/anims/ausfall.anm
  // The room scripts name jubeln, but unlike the hero and the guard the golem has no jubeln file,
  // and it gets no extra slot.
  EXPECT_TRUE(golem.extraSlots.empty());
  // chars/anims/walk.anm has two root tracks; the later one counts.
  EXPECT_FLOAT_EQ(golem.walkDistance, 100.0f);
  EXPECT_EQ(golem.walkFrames, 20);
  EXPECT_FLOAT_EQ(golem.runDistance, 200.0f);
  EXPECT_EQ(golem.runFrames, 11);
}

TEST_F(KitGameCatalogue, TheRoomScriptCensus) {
  const RoomScriptCensus& census = data().census;
  // gang, halle, gruft, dockside, markt, arena, lager, turm, ovlen's halle,
  // levels/levels.sct and levels/map.sct.
  EXPECT_EQ(census.files, 11);
  // lager hands its chests their contents (kit_items.h); dockside pays the
  // villager's reward in money (kit_demo_story.h).
  EXPECT_EQ(census.itemNumbers, (Counts{{2, 1},
                                        {3, 1},
                                        {4, 1},
                                        {kit::kKitChargedItem, 1},
                                        {kit::kKitHealingPotion, 1},
                                        {kit::kKitFood, 1},
                                        {kit::kKitSealBreaker, 1},
                                        {kMoneyItem, 2},
                                        {kArrowsItem, 1}}));
  // The item-number counts above add up to 10; together with the one call whose item number is not
  // fixed that makes these 11 calls.
  EXPECT_EQ(census.itemCalls, 11);
  EXPECT_EQ(census.unfixedItemCalls, 1);
  // markt makes one enemy of the kit's type and one of a type without
  // template; arena makes its foe, its archer and, when asked, the fire
  // caster that turm makes too; ovlen's halle its bosses and two fire
  // demons.
  EXPECT_EQ(census.enemyTypes, (Counts{{0, 4},
                                       {1, 1},
                                       {kit::kitGame().enemyType, 1},
                                       {kit::kKitArenaFoeType, 1},
                                       {kit::kKitArcherType, 1},
                                       {kit::kKitSinkingBossType, 1},
                                       {kit::kKitFlyerType, 1},
                                       {kit::kKitFireDemonType, 2},
                                       {kit::kitMarketScene().doorEnemyType, 1},
                                       {kit::kitCasterType(), 2}}));
  // dockside's new game creates hero, companion, chest, a room item, a
  // trader and the villager, its conversation and its meeting each the
  // companion and the villager when there are none, a party that comes
  // back the villager and the trader again; markt creates its trader and
  // maid; lager lays out its items and makes its chests; ovlen/halle its
  // victim.
  EXPECT_EQ(census.characterNames, (NameCounts{{"bkiste", 1},
                                               {"bkiste1", 1},
                                               {"bkiste2", 1},
                                               {"bkiste3", 1},
                                               {"bkiste4", 1},
                                               {"golem", 1},
                                               {"held", 1},
                                               {"hismera", 3},
                                               {"hvemur", 1},
                                               {"iheiltrank", 1},
                                               {"ikiesel", 1},
                                               {"ilagerschluessel", 1},
                                               {"ilangbogen", 1},
                                               {"ilaterne", 1},
                                               {"ipfeile", 1},
                                               {"isaebel", 1},
                                               {"isalbe", 1},
                                               {"nhaendler", 1},
                                               {"nkaro", 4},
                                               {"nkraemer", 2},
                                               {"nmagd", 1},
                                               {"nopfer", 1},
                                               {"wache", 1}}));
  // The names are counted in lower case, although the room scripts write Jubeln, Winken and WALK.
  EXPECT_EQ(census.animationNames, (NameCounts{{"jubeln", 1}, {"walk", 1}, {"winken", 1}}));
  // gruft's level is a data word: its file is listed, its level not counted.
  EXPECT_EQ(census.levels, (Counts{{3, 1}, {5, 1}, {10, 1}}));
  EXPECT_EQ(census.levelFiles, (Lines{"demo/gang", "keller/gruft", "ovlen/halle"}));
  // One template per kit template type, indexed by type number, which is also how
  // characterTemplate looks them up.
  ASSERT_EQ(data().templates.size(), static_cast<std::size_t>(kit::kKitTemplateCount));
  EXPECT_EQ(data().templates[0].roomUses, 4);  // three times in gang, once in gruft
  EXPECT_EQ(data().templates[1].roomUses, 1);
  EXPECT_EQ(data().templates[kit::kitGame().enemyType].roomUses, 1);
  // folderIndex counts into the sorted characterFolders list, where golem is 0, sgrunt 11, strolch
  // 12 and wache 14.
  EXPECT_EQ(data().templates[0].folderIndex, 14);  // wache
  EXPECT_EQ(data().templates[kit::kKitArenaFoeType].folderIndex, 11);  // sgrunt
  EXPECT_EQ(data().templates[kit::kitGame().secondEnemyType].folderIndex, 12);  // strolch
}

TEST_F(KitGameCatalogue, Lookups) {
  // The lookup ignores letter case but wants the whole name: "Wache" and "GOLEM" match, while the
  // prefix "wach" and the empty name give nullptr.
  EXPECT_EQ(data().characterFolder("Wache"), &data().characterFolders[14]);
  EXPECT_EQ(data().characterFolder("GOLEM"), &data().characterFolders[0]);
  EXPECT_EQ(data().characterFolder("wach"), nullptr);
  EXPECT_EQ(data().characterFolder(""), nullptr);

  // item, characterTemplate and findSpell check both ends: index -1 and the index equal to the
  // size give nullptr, while 0 to size-1 give the element at that index.
  ASSERT_EQ(data().items.size(), 110u);
  EXPECT_EQ(data().item(0), &data().items[0]);
  EXPECT_EQ(data().item(109), &data().items[109]);
  EXPECT_EQ(data().item(110), nullptr);
  EXPECT_EQ(data().item(-1), nullptr);
  EXPECT_EQ(data().characterTemplate(2), &data().templates[2]);
  EXPECT_EQ(data().characterTemplate(static_cast<std::int64_t>(data().templates.size())), nullptr);
  EXPECT_EQ(data().characterTemplate(-1), nullptr);

  ASSERT_EQ(data().spells.size(), 8u);
  EXPECT_EQ(data().findSpell(1), &data().spells[1]);
  EXPECT_EQ(data().findSpell(8), nullptr);
  EXPECT_EQ(data().findSpell(-1), nullptr);
}

TEST(GameDataFor, KeepsOneCatalogueForEachGameFolder) {
  // The cache is cleared before and after, so entries left by other tests cannot answer these
  // lookups and none are left behind.
  clearGameDataCache();
  kit::TempFolder folder;
  // Two game folders whose names differ only in letter case.
  kit::writeDemoGame(folder.file("Spiel"));
  kit::writeDemoGame(folder.file("spiel"));
  const DataRoot upper(folder.file("Spiel"));
  const DataRoot lower(folder.file("spiel"));

  // The first call builds the catalogue; later calls with the same path return the same pointer,
  // even through a freshly made DataRoot, so the entry is found by path and not by DataRoot
  // object.
  const GameData* first = gameDataFor(upper);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->characterFolders.size(), 16u);
  EXPECT_EQ(gameDataFor(upper), first);
  EXPECT_EQ(gameDataFor(DataRoot(folder.file("Spiel"))), first);
  // The lower-case folder gets a catalogue of its own, so unlike characterFolder lookups the cache
  // tells letter case apart.
  const GameData* second = gameDataFor(lower);
  EXPECT_NE(second, first);
  EXPECT_EQ(gameDataFor(lower), second);
  clearGameDataCache();
}

TEST(GameDataFor, AFailedBuildIsNotKept) {
  clearGameDataCache();
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  // The expected path is built through DataRoot::path so the error message can be compared
  // exactly.
  const std::string genAnim = DataRoot(folder.path()).path(kit::kDemoGenAnim);
  // Moving gen_anim away makes the build throw with the unreadable-file message naming that path.
  std::filesystem::rename(genAnim, genAnim + ".weg");
  const DataRoot root(folder.path());
  EXPECT_EQ(kit::messageOf([&] { gameDataFor(root); }), "Datei nicht lesbar: " + genAnim);

  // Once the file is back the same root builds a full catalogue, so the failed build left no entry
  // in the cache.
  std::filesystem::rename(genAnim + ".weg", genAnim);
  const GameData* data = gameDataFor(root);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->movementNames.size(), 165u);
  clearGameDataCache();
}

}  // namespace
}  // namespace halvex

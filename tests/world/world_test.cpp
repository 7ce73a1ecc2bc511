// The World on the kit game: its sinks and systems, characters with their
// ids and handles, the exits that enemies close, starting items, the
// selected hero, the view size, model names and engine global slots.

#include "engine/rules/game_world_rules.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <array>
#include <typeinfo>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/script/engine_globals.h"
#include "engine/world/engine_global_slot.h"
#include "engine/world/heading.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {
namespace {

// The first two ids the counter gives after construction or a reset; they are 0x10 apart, and
// 0xC00010 is 12582928 in the call logs below.
constexpr std::int32_t kFirstId = 0xC00010;
constexpr std::int32_t kSecondId = 0xC00020;

// A recording combat sink that is also a combat system.
class RecordingCombatSystem : public RecordingCombatSink, public WorldCombat {
 public:
  using RecordingCombatSink::RecordingCombatSink;
};

// Supplies root() and game(), the kit game's data.
class WorldTest : public KitWorldTest {};

TEST_F(WorldTest, WithoutSinksOrCreatorsItUsesItsOwnAndHasNoCombatSystem) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(world.combatSystem(), nullptr);
  // Without a magic creator the magic does nothing.
  WorldMagic& magic = world.magic();
  // typeid on a reference yields the dynamic type, so this requires exactly the base WorldMagic
  // and no subclass.
  EXPECT_EQ(typeid(magic), typeid(WorldMagic));
  // Without a dialogue creator nobody talks.
  WorldDialogue& dialogue = world.dialogue();
  EXPECT_EQ(typeid(dialogue), typeid(WorldDialogue));
  // The base dialogue ignores setReply, so reply stays at -1.
  dialogue.setReply(1);
  EXPECT_EQ(dialogue.reply(), -1);
  // The built-in sinks answer as the defaults do.
  Vec3 point;
  // Each built-in sink gives its default answer: no exit can be unlocked, ammunition use always
  // succeeds, and there is no template name.
  EXPECT_FALSE(world.itemSink().canUnlockExit(world, 1, point));
  EXPECT_TRUE(world.itemSink().useAmmunition(world, Character{}, 10));
  EXPECT_EQ(world.combatSink().templateName(game().enemyType), "");

  EXPECT_EQ(world.room, nullptr);
  EXPECT_TRUE(world.characters.empty());
  EXPECT_EQ(world.viewWidth, 640);
  EXPECT_EQ(world.viewHeight, 480);
  EXPECT_EQ(world.inputMode, 1);
  EXPECT_EQ(world.pendingArrivalDoor, -1);
  // The area table is read at construction; the kit game's table has four entries.
  EXPECT_EQ(world.areaTable.size(), 4u);
}

TEST_F(WorldTest, AGameFolderWithoutAreaTableIsRefused) {
  kit::TempFolder empty;
  // An empty folder has no area table, so the constructor throws std::runtime_error.
  EXPECT_THROW(World(DataRoot(empty.path()), nullptr, nullptr, nullptr, nullptr, nullptr), std::runtime_error);
}

TEST_F(WorldTest, AForeignCombatSinkLeavesItWithoutACombatSystem) {
  RecordingSinks sinks;
  World world(root(), &sinks.audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies);
  EXPECT_EQ(&world.audioSink(), &sinks.audio);
  EXPECT_EQ(&world.combatSink(), &sinks.combat);
  EXPECT_EQ(&world.itemSink(), &sinks.items);
  EXPECT_EQ(&world.dialogSink(), &sinks.dialog);
  EXPECT_EQ(&world.movieSink(), &sinks.movies);
  EXPECT_EQ(world.combatSystem(), nullptr);
  // Attaching the World is the only call the constructor makes on the sinks.
  EXPECT_EQ(sinks.lines, CallLines{"combat.attachWorld"});

  // Enemies are then those with the hostile flag.
  Character* foe = world.createCharacter(game().enemy.name, {}, 0.0f, game().enemyType);
  // With no combat system even a character of the enemy template is not an enemy until its hostile
  // flag is set.
  EXPECT_FALSE(world.isEnemy(*foe));
  foe->hostile = 1;
  EXPECT_TRUE(world.isEnemy(*foe));

  RecordingMovieSink other(sinks.lines);
  world.setMovieSink(&other);
  EXPECT_EQ(&world.movieSink(), &other);
  // A null sink puts in a built-in one, which is neither the constructor's sink nor the previous
  // one.
  world.setMovieSink(nullptr);
  EXPECT_NE(&world.movieSink(), &sinks.movies);
  EXPECT_NE(&world.movieSink(), &other);
}

TEST_F(WorldTest, GivenCreatorsMakeItsCombatMagicAndDialogue) {
  CallLines lines;
  RecordingCombatSystem* combat = nullptr;
  RecordingMagic* magic = nullptr;
  RecordingDialogue* dialogue = nullptr;
  World* builtFor = nullptr;
  WorldRules rules;
  // The creator gets the World under construction; the test keeps both that World and the made
  // object to compare them.
  rules.combat = [&](World& world) {
    builtFor = &world;
    auto made = std::make_unique<RecordingCombatSystem>(lines);
    combat = made.get();
    return made;
  };
  rules.magic = [&](World&) {
    auto made = std::make_unique<RecordingMagic>(lines);
    magic = made.get();
    return made;
  };
  rules.dialogue = [&](World&) {
    auto made = std::make_unique<RecordingDialogue>(lines);
    dialogue = made.get();
    return made;
  };

  {
    // The block ends this World before the second is built; the magic creator runs again for the
    // second, so magic then points at its new object.
    World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr, rules);
    EXPECT_EQ(builtFor, &world);
    EXPECT_EQ(&world.combatSink(), combat);
    EXPECT_EQ(world.combatSystem(), combat);
    EXPECT_EQ(&world.magic(), magic);
    EXPECT_EQ(&world.dialogue(), dialogue);
    EXPECT_EQ(lines, CallLines{"combat.attachWorld"});
  }

  // A given combat sink is used instead of the creator's.
  builtFor = nullptr;
  RecordingCombatSink given(lines);
  // Given a combat sink, the World never calls the combat creator, so builtFor stays null, while
  // the magic creator still runs.
  World world(root(), nullptr, &given, nullptr, nullptr, nullptr, rules);
  EXPECT_EQ(builtFor, nullptr);
  EXPECT_EQ(&world.combatSink(), &given);
  EXPECT_EQ(&world.magic(), magic);
}

TEST_F(WorldTest, IdsCountFromTheStartAgainAfterAReset) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(world.createCharacter("nfischer", {}, 0.0f, -1)->id, kFirstId);
  EXPECT_EQ(world.createCharacter("nfischer", {}, 0.0f, -1)->id, kSecondId);
  world.reset();
  // A given id is kept and uses no number of the counter.
  EXPECT_EQ(world.createCharacter("nfischer", {}, 0.0f, -1, 77)->id, 77);
  EXPECT_EQ(world.createCharacter("nfischer", {}, 0.0f, -1)->id, kFirstId);
  EXPECT_EQ(world.createCharacter("nfischer", {}, 0.0f, -1)->id, kSecondId);
  // Holds the id of the last character created here.
  EXPECT_EQ(world.variables.globals[kGlobalScriptObject], kSecondId);
  // The two characters from before the reset are gone; 77 and the two new ones remain.
  EXPECT_EQ(world.characters.size(), 3u);
}

TEST_F(WorldTest, HandlesComeFromTheSetTheHeroFolderOrTheCounter) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  // Without a folder the handle is the counter times 65536, starting at 1000; folder handles do
  // not advance it, so the second folderless name gets 1001 although the chest came between.
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {game().hero.name, kHeroHandle},  // the hero's folder's own handle
      {game().companion.name, game().companion.handleBase},
      {game().enemy.name, game().enemy.handleBase},
      {"nPilger", 1000 * 65536},  // no folder: the counter
      {game().chest.name, game().chest.handleBase},
      {"nPilger", 1001 * 65536},
  };
  for (const auto& [name, handle] : cases) {
    EXPECT_EQ(world.createCharacter(name, {}, 0.0f, -1)->handle, handle) << name;
  }
  world.reset();
  // Reset sets the handle counter back to 1000.
  EXPECT_EQ(world.createCharacter("nPilger", {}, 0.0f, -1)->handle, 1000 * 65536);
}

TEST_F(WorldTest, ACreatedCharacterStartsFromItsSet) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  const kit::KitCharacter& kit = game().companion;
  // Position and facing come from the call; hit points, magic and the idle animation come from the
  // kit character's set.
  const Character* character = world.createCharacter(kit.name, {10.0f, 2.0f, -30.0f}, 135.0f, -1);
  ASSERT_NE(character, nullptr);
  ASSERT_NE(character->animationSet, nullptr);
  EXPECT_EQ(character->animationSet->folder, kit.folder);
  EXPECT_EQ(character->name, kit.name);
  EXPECT_EQ(character->hitPoints, kit.hitPoints);
  EXPECT_EQ(character->maxHitPoints, kit.hitPoints);
  EXPECT_EQ(character->magicPoints, kit.magic);
  EXPECT_EQ(character->maxMagicPoints, kit.magic);
  EXPECT_EQ(character->idleAnimation, kit.idle.path);
  EXPECT_EQ(character->idleLength, kit.idle.frames);
  EXPECT_EQ(character->animation, kit.idle.path);
  EXPECT_EQ(character->animationLength, kit.idle.frames);
  EXPECT_EQ(character->position.x, 10.0f);
  EXPECT_EQ(character->position.z, -30.0f);
  EXPECT_EQ(character->facing, 135.0f);
  EXPECT_FALSE(character->isMoving());

  // A second character under the same id replaces the first.
  world.createCharacter(game().chest.name, {}, 0.0f, -1, character->id);
  EXPECT_EQ(world.characters.size(), 1u);
  // The companion was created first, so its id, now the chest's, is kFirstId.
  EXPECT_EQ(world.findCharacter(kFirstId)->name, game().chest.name);
}

TEST_F(WorldTest, StartingItemsOnlyForATemplate) {
  // Every character is registered with combat, whatever its template index; starting items are
  // given only for an index of 0 or more, so -1 and -7 give none.
  const std::vector<std::pair<std::int32_t, CallLines>> cases = {
      {-1, {"combat.registerCharacter 12582928 -1"}},
      {-7, {"combat.registerCharacter 12582928 -7"}},
      {0, {"combat.registerCharacter 12582928 0", "items.giveStartingItems 12582928 0"}},
      {2, {"combat.registerCharacter 12582928 2", "items.giveStartingItems 12582928 2"}},
  };
  for (const auto& [templateIndex, lines] : cases) {
    RecordingSinks sinks;
    World world(root(), &sinks.audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies);
    // Drops the attachWorld line logged by the constructor.
    sinks.lines.clear();
    world.createCharacter("nPilger", {}, 0.0f, templateIndex);
    EXPECT_EQ(sinks.lines, lines) << templateIndex;
  }
}

// Exit words of dockside before a character is created: open ones (bit 2)
// with and without other bits, one closed only, one never written.
struct ExitCase {
  // The name decides, together with templateIndex and foreignCombat, whether creating the
  // character closes the exits; closes is the expected result.
  std::string name;
  std::int32_t templateIndex = -1;
  bool foreignCombat = false;
  bool closes = false;
};

TEST_F(WorldTest, EnemiesAndFNamesCloseTheExits) {
  // Characters of this template close the exits only while the World has a combat system.
  const std::int32_t enemy = game().enemyType;  // its template's letter is f
  const std::vector<ExitCase> cases = {
      {"fire", -1, false, true},
      {"Fire", -1, false, true},
      {"fire", -1, true, true},
      {"nPilger", enemy, false, true},
      {"nPilger", enemy, true, false},  // without a combat system only the flag counts
      {game().hero.name, -1, false, false},
      {"nPilger", -1, false, false},
      {"", -1, false, false},
  };
  // Exit n's word is under key 12 + 4n; closing clears the bit with value 2, so 3 becomes 1, 0x12
  // becomes 0x10, 2 becomes 0, and 4, without that bit, stays.
  const std::vector<std::pair<std::int32_t, std::int32_t>> before = {{0, 3}, {1, 0x12}, {2, 4}, {7, 2}};
  const std::vector<std::pair<std::int32_t, std::int32_t>> closed = {{0, 1}, {1, 0x10}, {2, 4}, {7, 0}};
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.templateIndex) + (c.foreignCombat ? " foreign" : ""));
    CombatSink foreign;
    // gameWorldRules supplies a combat creator, which a given foreign sink replaces, leaving the
    // World without a combat system.
    World world(root(), nullptr, c.foreignCombat ? &foreign : nullptr, nullptr, nullptr, nullptr, gameWorldRules());
    world.room = kitRoom(kit::kKitStartRoom);
    // n = 0, 1, 2, 7 give keys 12, 16, 20, 40; exit 3, key 24, is never written.
    for (const auto& [n, word] : before) world.variables.setRoomWord(kit::kKitStartRoom, 12 + 4 * n, word);
    // Closing the exits also sets probeCount and cleared back to 0; otherwise they keep 40 and 1.
    world.clearance = RoomClearance{40, 2, 1, 1};
    const std::size_t words = world.variables.roomWords.size();

    world.createCharacter(c.name, {}, 0.0f, c.templateIndex);
    for (const auto& [n, word] : c.closes ? closed : before) EXPECT_EQ(world.exitFlags(n), word) << n;
    EXPECT_EQ(world.exitFlags(3), 0);
    // Closing rewrites words that already exist, and reading exit 3 adds no entry, so the number
    // of stored words stays the same.
    EXPECT_EQ(world.variables.roomWords.size(), words);  // only open words are written
    EXPECT_EQ(world.clearance.probeCount, c.closes ? 0 : 40);
    EXPECT_EQ(world.clearance.cleared, c.closes ? 0 : 1);
  }
}

TEST_F(WorldTest, ExitFlagsOfTheCurrentRoomOnly) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  world.variables.setRoomWord(kit::kKitStartRoom, 12, 6);
  world.variables.setRoomWord(kit::kKitStartRoom, 40, 0x12);
  // Key 44 is 12 + 4 × 8, so exitFlags(8) reads 0 below: only exits 0 to 7 are read.
  world.variables.setRoomWord(kit::kKitStartRoom, 44, 1);  // is_room_cleared, not an exit
  // Words exist for the start room, but with no current room every exit reads 0.
  EXPECT_EQ(world.exitFlags(0), 0);  // no room
  world.resetExitFlags();            // harmless without a room
  world.room = kitRoom(kit::kKitStartRoom);
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
      {0, 6}, {7, 0x12}, {8, 0}, {-1, 0}, {-2147483647 - 1, 0}, {2147483647, 0}};
  for (const auto& [n, word] : cases) EXPECT_EQ(world.exitFlags(n), word) << n;
  // Clears the bit with value 2 in each exit word of the current room: 6 becomes 4 and 0x12
  // becomes 0x10.
  world.resetExitFlags();
  EXPECT_EQ(world.exitFlags(0), 4);
  EXPECT_EQ(world.exitFlags(7), 0x10);
}

TEST_F(WorldTest, TheSelectedCharacterIsThatOfAnExistingPartyEntry) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  const std::int32_t hero = world.createCharacter(game().hero.name, {}, 0.0f, -1)->id;
  const std::int32_t companion = world.createCharacter(game().companion.name, {}, 0.0f, -1)->id;
  // The third entry names id 0xABC, for which no character exists.
  world.party = {{hero, 1}, {companion, 0}, {0xABC, 0}};
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
      {0, hero}, {1, companion}, {2, 0}, {3, 0}, {-1, 0}};
  for (const auto& [index, id] : cases) {
    world.selectedIndex = index;
    const Character* selected = world.selectedCharacter();
    EXPECT_EQ(selected == nullptr ? 0 : selected->id, id) << index;
  }
}

TEST_F(WorldTest, TheViewIsAtLeastOnePixelEachWay) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  const std::vector<std::array<std::int32_t, 4>> cases = {
      {0, -5, 1, 1}, {800, 600, 800, 600}, {1, 1, 1, 1}, {-2147483647 - 1, 7, 1, 7}};
  for (const auto& [width, height, wantWidth, wantHeight] : cases) {
    world.setViewSize(width, height);
    EXPECT_EQ(world.viewWidth, wantWidth) << width;
    EXPECT_EQ(world.viewHeight, wantHeight) << height;
  }
}

TEST_F(WorldTest, TheModelNameFollowsTheScriptsHandleWord) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  Character* hero = world.createCharacter(game().hero.name, {}, 0.0f, -1);
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {0, game().hero.model},
      {game().companion.handleBase, game().companion.model},
      {0x7654321, game().hero.model},  // no folder has that handle
  };
  for (const auto& [handle, model] : cases) {
    // The handle word sits at (7, 260) among the hero's object words; the model is that of the
    // folder with this handle.
    world.variables.setObjectWord(hero->id, 7, 260, handle);
    EXPECT_EQ(world.characterModelName(*hero), model) << handle;
  }
  // A character without a set has no model name.
  EXPECT_EQ(world.characterModelName(Character{}), "");
}

TEST(HeadingDegrees, FromPointToPointInTheGroundPlane) {
  const Vec3 from{10.0f, 5.0f, 10.0f};
  // 0 degrees points along +z and 90 along +x, and y is ignored; a target too close in the ground
  // plane gives the fallback argument, 33, while one 0.02 away along x still gives 90.
  const std::vector<std::pair<Vec3, float>> cases = {
      {{10.0f, 0.0f, 20.0f}, 0.0f},     {{20.0f, 0.0f, 10.0f}, 90.0f},
      {{10.0f, 0.0f, 0.0f}, 180.0f},    {{0.0f, 0.0f, 10.0f}, -90.0f},
      {{20.0f, -9.0f, 20.0f}, 45.0f},   {{10.009f, 99.0f, 9.991f}, 33.0f},  // too near: the fallback
      {{10.02f, 0.0f, 10.0f}, 90.0f},
  };
  for (const auto& [to, heading] : cases) {
    EXPECT_NEAR(headingDegrees(from, to, 33.0f), heading, 1e-4f) << to.x << " " << to.z;
  }
}

TEST(EngineGlobalSlot, ExactNamesOnly) {
  // Only an exact match counts: upper case, a trailing space, an empty or unknown name all give
  // 102.
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"CURRENT_LEVEL", 0},  {"script_object", 37},       {"changed_scene_via_map", 100},
      {"SCRIPT_OBJECT", 102}, {"script_object ", 102},     {"", 102},
      {"nothing", 102},
  };
  for (const auto& [name, slot] : cases) EXPECT_EQ(engineGlobalSlot(name), slot) << name;
}

}  // namespace
}  // namespace halvex::game::test

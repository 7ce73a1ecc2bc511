// Characters made by scripts in tessival/markt, with the kit hero as the
// party: room items, the hero found again, foes, handles raised by a
// digit, chests and their state, companions adopted up to the party's
// limit, starting inventories, and the places fn_146 and fn_161 take.

#include "engine/world/game_api_impl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/engine_global_slot.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"
#include "tests/world/script_probe.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

// Spots of markt's ground (height 0); "high" lies 50 above it, "far" 400.
constexpr const char* kData = R"(
  spot:  word 10 0 -40
  high:  word -20 50 -60
  far:   word 30 400 -80
  items: word 4 0 7 32 11 1 -1 0 5 0
  name:  string "?"
)";

class GameApiCreateTest : public KitWorldTest {
 protected:
  // The sinks member is declared before world, so it is built first and the pointers handed to the
  // World already point at constructed sinks; reordering the members would break this.
  GameApiCreateTest() : world(root(), &sinks.audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies) {
    // Entering markt with the kit hero gives every test a party of one, and heroId is that hero's
    // id.
    enterWithKitHero(world, kit::kKitMarket, -1);
    hero = world.heroId;
    // Lines written while entering are dropped, so each test only sees sink lines from its own
    // calls.
    sinks.lines.clear();
  }

  // create_char at a spot of kData (or any other position value).
  std::int32_t create(const std::string& name, const std::string& position = "addr(spot)", std::int32_t direction = 0,
                      std::int32_t state = 0) {
    // Each call assembles a fresh probe from kData plus a string named "named". The name is pasted
    // between quotes, so it must not contain a double quote.
    ScriptProbe probe(world, std::string(kData) + "\n  named: string \"" + name + "\"\n");
    // The position is pasted as script text, so a test may pass an addr() of kData or a bare
    // number such as "5" that is no data address.
    return probe.call("create_char(" + position + ", addr(named), " + std::to_string(direction) + ", " +
                      std::to_string(state) + ")");
  }
  // The id must name an existing character. The position comes back formatted by callArgument, for
  // example "10,0,-40".
  std::string positionOf(std::int32_t id) { return callArgument(world.findCharacter(id)->position); }

  RecordingSinks sinks;
  World world;
  std::int32_t hero = 0;
};

// One row: where the item is asked for, what the items sink answers, the id expected back and the
// placeRoomItem lines expected.
struct RoomItemCase {
  const char* what;
  std::string position;
  std::int32_t answer;  // of placeRoomItem
  std::int32_t result;  // 0: the new character's id
  Lines lines;
};

// A name starting with "i" is first offered to the items sink without its first letter ("iSchwert"
// asks for "Schwert"), always at ground height: "high" (-20,50,-60) is asked at -20,0,-60. An
// answer of 77 comes back as the id, -1 makes create_char return 0, and 0 makes a normal character
// named "iSchwert". A non-address position asks nothing.
TEST_F(GameApiCreateTest, RoomItemsArePlacedByTheItemsOrBecomeCharacters) {
  const std::vector<RoomItemCase> cases = {
      {"placed", "addr(spot)", 77, 77, {"items.placeRoomItem Schwert 10,0,-40"}},
      {"put on the floor first", "addr(high)", 77, 77, {"items.placeRoomItem Schwert -20,0,-60"}},
      {"refused", "addr(spot)", -1, 0, {"items.placeRoomItem Schwert 10,0,-40"}},
      {"no item of that name", "addr(spot)", 0, -1, {"items.placeRoomItem Schwert 10,0,-40"}},
      {"no position", "5", 77, -1, {}},
  };
  for (const RoomItemCase& row : cases) {
    SCOPED_TRACE(row.what);
    // The sink's answer is set before the call, because create_char reads it during the call.
    sinks.items.roomItemAnswer = row.answer;
    sinks.lines.clear();
    const std::size_t before = world.characters.size();
    const std::int32_t result = create("iSchwert", row.position);
    Lines asked;
    for (const std::string& line : sinks.lines) {
      if (line.starts_with("items.placeRoomItem")) asked.push_back(line);
    }
    EXPECT_EQ(asked, row.lines);
    // A non-negative expected result means the returned value is checked as is and no character
    // was added. A negative one means a character must exist under the item's full name.
    if (row.result >= 0) {
      EXPECT_EQ(result, row.result);
      EXPECT_EQ(world.characters.size(), before);
    } else {
      ASSERT_NE(world.findCharacter(result), nullptr);
      EXPECT_EQ(world.findCharacter(result)->name, "iSchwert");
    }
  }
}

// Both upper case and lower case with a trailing dot are recognised as the hero. The call returns
// the hero's own id instead of making a second character.
TEST_F(GameApiCreateTest, TheHerosNamesFindTheHeroAgain) {
  for (const std::string name : {"HVEMUR", "hvemur."}) {
    SCOPED_TRACE(name);
    const std::size_t before = world.characters.size();
    Character& character = *world.findCharacter(hero);
    // A path and an exit are seeded so the test can see that creating by the hero's name clears
    // them.
    character.path = {{1, 1, 1}};
    character.exitToTake = 1;
    EXPECT_EQ(create(name, "addr(high)", 90), hero);
    EXPECT_EQ(world.characters.size(), before);
    // "high" lies at y 50, but the hero is put at y 0, as the room items are.
    EXPECT_EQ(positionOf(hero), "-20,0,-60");
    EXPECT_EQ(character.facing, 90.0f);
    EXPECT_TRUE(character.path.empty());
    EXPECT_EQ(character.exitToTake, -1);
    EXPECT_EQ(world.party.size(), 1u);
  }
}

// After reset the companion alone gives a party of one, so the kit hero is no longer in it. The
// hero made afterwards goes in front of the companion at index 0, is selected, and becomes heroId.
TEST_F(GameApiCreateTest, AHeroMadeByNameLeadsTheParty) {
  world.reset();
  const std::int32_t companion = create(game().companion.name);
  ASSERT_EQ(world.party.size(), 1u);
  const std::int32_t made = create(game().hero.name, "addr(spot)", 45);
  EXPECT_NE(made, companion);
  EXPECT_EQ(world.heroId, made);
  EXPECT_EQ(world.findCharacter(made)->inParty, 1);
  ASSERT_EQ(world.party.size(), 2u);
  EXPECT_EQ(world.party[0].characterId, made);
  EXPECT_EQ(world.party[0].selected, 1);
  EXPECT_EQ(world.party[1].characterId, companion);
  EXPECT_EQ(world.selectedIndex, 0);
  EXPECT_EQ(positionOf(made), "10,0,-40");
  EXPECT_EQ(world.findCharacter(made)->facing, 45.0f);
}

struct NameCase {
  std::string name;
  std::int32_t handle;  // 0: one of the World's own, counter × 65536
  bool hostile;
  bool inParty;
  std::int32_t chestState;  // the typed word (id, 7, 20) after creating with state 3
};

// All rows run on one World, so their order matters. The hero, "HISMERA" and "hismera3" fill the
// party to three, and "HISMERA4" then stays outside it. A trailing digit is added to the handle
// base (0x60000 + 2 for "Fraeuber2"). Only chest rows keep the state 3 passed to every call.
TEST_F(GameApiCreateTest, TheNameDecidesHostilityHandlesChestStatesAndThePartys) {
  const std::vector<NameCase> cases = {
      {"fraeuber", 0x60000, true, false, 0},
      {"Fraeuber2", 0x60002, true, false, 0},
      {"nbauer3", 0, false, false, 0},  // no folder, no handle of its own: no digit added
      {"BKISTE", 0x70000, false, false, 3},
      {"bkiste9", 0x70009, false, false, 3},
      {"HISMERA", 0x50000, false, true, 0},
      {"hismera3", 0x50003, false, true, 0},  // the party's third
      {"HISMERA4", 0x50004, false, false, 0},  // the party is full
      {"hbauer.", 0, false, false, 0},       // travels with the party, never in it
  };
  for (const NameCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Every row is created with state 3, so a 0 in chestState shows that the name ignored it.
    const std::int32_t id = create(row.name, "addr(spot)", 0, 3);
    const Character* character = world.findCharacter(id);
    ASSERT_NE(character, nullptr);
    if (row.handle != 0) {
      EXPECT_EQ(character->handle, row.handle);
    } else {
      // Without an expected handle, the only check is that the low 16 bits are zero, that is, a
      // counter times 65536.
      EXPECT_EQ(character->handle % 65536, 0);
    }
    EXPECT_EQ(character->hostile != 0, row.hostile);
    EXPECT_EQ(character->inParty != 0, row.inParty);
    EXPECT_EQ(world.variables.getObjectWord(id, kCharacterWordKind, kChestStateWord), row.chestState);
  }
  // The party's final shape follows from the rows together: the hero stays first, and the
  // companions who joined are not selected.
  ASSERT_EQ(world.party.size(), 3u);
  EXPECT_EQ(world.party[0].characterId, hero);
  EXPECT_EQ(world.party[1].selected, 0);
  EXPECT_EQ(world.party[2].selected, 0);
}

struct InventoryCase {
  const char* what;
  std::string name;
  std::string list;  // the value given to global_inventory_p
  Lines given;       // with <id> for the character's id
};

// kData's items list reads as pairs (4,0), (7,32), (11,1), then the end mark -1, so 5,0 is never
// reached. The pair flagged 32 is skipped, which leaves two handleScriptCall lines for a character
// outside the party.
TEST_F(GameApiCreateTest, TheInventoryListGivesItsItemsToCharactersOutsideTheParty) {
  const std::string data = std::string(kData) + "\n  named: string \"nbauer\"\n";
  // The probe is entered only to learn the data's word count; it gives the address of the last
  // word, whose second word would lie past the data.
  ScriptProbe probe(world, data);
  probe.enter();
  // The data's last word: its pair runs past the end.
  const std::string last = std::to_string(kScriptDataBase + 4 * (probe.vm().dataWordCount() - 1));
  const std::vector<InventoryCase> cases = {
      {"to the end mark, without the flagged pair",
       "nbauer",
       "addr(items)",
       {"items.handleScriptCall 6 <id>,4,0,0", "items.handleScriptCall 6 <id>,11,1,0"}},
      {"a pair past the end of the data ends the list", "nbauer", last, {}},
      {"a companion joins without it", "HISMERA", "addr(items)", {}},
      {"no data address", "nbauer", "5", {}},
  };
  // The slot is read after each row to show that create_char resets the list to 0, even when it
  // gave nothing.
  const std::int32_t slot = engineGlobalSlot("global_inventory_p");
  for (const InventoryCase& row : cases) {
    SCOPED_TRACE(row.what);
    sinks.lines.clear();
    ScriptProbe named(world, std::string(kData) + "\n  named: string \"" + row.name + "\"\n");
    const std::int32_t id =
        named.call("create_char(addr(spot), addr(named), 0, 0)", "var(global_inventory_p) = " + row.list);
    Lines given;
    for (const std::string& line : sinks.lines) {
      if (line.starts_with("items.handleScriptCall")) given.push_back(line);
    }
    Lines want;
    // Every template must contain "<id>"; otherwise find returns npos and replace throws
    // std::out_of_range.
    for (std::string line : row.given) want.push_back(line.replace(line.find("<id>"), 4, std::to_string(id)));
    EXPECT_EQ(given, want);
    EXPECT_EQ(world.engineGlobal(slot), 0) << "the list is taken";
  }
}

TEST_F(GameApiCreateTest, CharactersAtAnExitOrAtTheSharedWordsPlace) {
  ScriptProbe probe(world, R"(
    chest: string "BKISTE"
  )");
  // The arguments to fn_146 are the exit index, the name's address, the direction and the state.
  const std::int32_t atExit = probe.call("fn_146(2, addr(chest), 180, 0)");
  EXPECT_EQ(positionOf(atExit), "200,30,230") << "markt's exit 2, point B";
  EXPECT_EQ(world.findCharacter(atExit)->facing, 180.0f);
  // An exit markt lacks puts the character at the origin rather than failing.
  const std::int32_t noExit = probe.call("fn_146(9, addr(chest), 0, 0)");
  EXPECT_EQ(positionOf(noExit), "0,0,0");

  // 16.16 fixed point: x 1.5, y 0, z −40.25; direction 270; state 4.
  for (const auto& [index, value] : {std::pair{16u, 0x18000}, {20u, 0}, {24u, -0x284000}, {28u, 270}, {0u, 4}}) {
    // fn_161 reads these words of object 0, kind 2. For example, 0x18000 is 98304 = 1.5 × 65536,
    // and -0x284000 is −2637824 = −40.25 × 65536.
    world.variables.setObjectWord(0, 2, index, value);
  }
  const std::int32_t shared = probe.call("fn_161(addr(chest))");
  EXPECT_EQ(positionOf(shared), "1.5,0,-40.25");
  EXPECT_EQ(world.findCharacter(shared)->facing, 270.0f);
  EXPECT_EQ(world.variables.getObjectWord(shared, kCharacterWordKind, kChestStateWord), 4);
}

// A chest made again on its spot replaces the one there; one a unit or more
// away stays.
TEST_F(GameApiCreateTest, AChestMadeAgainOnItsSpotReplacesTheOldOne) {
  // Only handles exactly equal to the chest's base are counted, so a chest named with a digit
  // would not be.
  const auto chests = [&] {
    std::vector<std::int32_t> ids;
    for (const auto& [id, character] : world.characters) {
      if (character.handle == game().chest.handleBase) ids.push_back(id);
    }
    return ids;
  };
  const std::int32_t first = create(game().chest.name);
  const std::int32_t apart = create(game().chest.name, "addr(high)");
  // Same spot as first and a lower-case name: first is removed and again takes its place. apart,
  // at "high", stays.
  const std::int32_t again = create("bkiste", "addr(spot)");
  EXPECT_EQ(chests(), (std::vector<std::int32_t>{apart, again}));
  EXPECT_NE(first, again);
  // This moves apart 0.5 away from "high", which is less than a unit, so the chest made there next
  // replaces it and the count stays 2.
  world.findCharacter(apart)->position.x += 0.5f;
  create(game().chest.name, "addr(high)");
  EXPECT_EQ(chests().size(), 2u);
}

TEST_F(GameApiCreateTest, AnEmptyNameIsUnknown) {
  ScriptProbe probe(world, "empty: word 0");
  // The word 0 reads as an empty name, which create_char replaces with "unbekannt".
  const std::int32_t id = probe.call("create_char(addr(empty), addr(empty), 0, 0)");
  EXPECT_EQ(world.findCharacter(id)->name, "unbekannt");
}

}  // namespace
}  // namespace halvex::game::test

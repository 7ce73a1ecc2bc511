/*
 * Checks GameVariables, which stores script words addressed by type, kind and index in the globals
 * array, in room words keyed by room name, in level words keyed by level name, or in object words
 * keyed by owner, kind and index. The tests pass one fixed room and level name to get and set,
 * then read the containers back to see where a write landed. They also check the name lookups
 * engineGlobalName and engineGlobalIndex and the text describeGameVariable gives for an address.
 */
#include "engine/script/game_variables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/script/engine_globals.h"
#include "engine/script/game_variable_names.h"

namespace halvex {
namespace {

// Every get and set gets these names; room words are keyed by the first and level words by the
// second.
constexpr const char* kRoom = "dorf/schmiede";
constexpr const char* kLevel = "dorf";

struct Address {
  std::uint32_t type;
  std::uint32_t kind;
  std::uint32_t index;
};

// Prints an address as type/kind/index for the traces.
std::string text(const Address& a) {
  return std::to_string(a.type) + "/" + std::to_string(a.kind) + "/" + std::to_string(a.index);
}

TEST(GameVariables, AddressesThatAreRefused) {
  // Type 2 accepts only kind 0 with indexes up to 101, so kind 1 or 9, index 102 and the largest
  // index are refused. Types 0, 3 and 5 and the largest type are refused whatever the kind and
  // index.
  const Address refused[] = {{2, 1, 0}, {2, 0, 102}, {2, 0, 0xFFFFFFFF}, {2, 9, 8}, {0, 0, 0},
                             {3, 0, 0}, {5, 3, 8},   {0xFFFFFFFF, 0, 0}};
  GameVariables variables;
  // The 77s show that a refused set writes nothing: globals 0 and 101 keep 77 and no map gains an
  // entry.
  variables.globals.fill(77);
  for (const Address& a : refused) {
    SCOPED_TRACE(text(a));
    // out starts at 5 so the test can see that a refused get still sets it to 0.
    std::int32_t out = 5;
    EXPECT_FALSE(variables.get(a.type, a.kind, a.index, kRoom, kLevel, out));
    EXPECT_EQ(out, 0);
    EXPECT_FALSE(variables.set(a.type, a.kind, a.index, kRoom, kLevel, 9));
  }
  EXPECT_EQ(variables.globals[0], 77);
  EXPECT_EQ(variables.globals[101], 77);
  EXPECT_TRUE(variables.objectWords.empty() && variables.roomWords.empty() && variables.levelWords.empty());
}

TEST(GameVariables, WhereEachAddressIsStored) {
  struct Case {
    Address address;
    const char* storage;  // where a write lands
  };
  // Type 4 picks the store by kind. Kind 9 is a room word, kind 8 a level word, kind 2 an object
  // word with owner 0, and every other kind an object word owned by the script object. Room
  // indexes keep their sign, so 0xFFFFFFFC lands as room -4. An object word's kind and index are
  // stored as given, 77 and 4294967295 included.
  const Case cases[] = {
      {{2, 0, 0}, "global 0"},
      {{2, 0, 101}, "global 101"},
      {{4, 9, 8}, "room 8"},
      {{4, 9, 0xFFFFFFFC}, "room -4"},
      {{4, 8, 12}, "level 12"},
      {{4, 2, 16}, "object 0/2/16"},
      {{4, 3, 8}, "object 0xc00001/3/8"},
      {{4, 0, 4}, "object 0xc00001/0/4"},
      {{4, 77, 0xFFFFFFFF}, "object 0xc00001/77/4294967295"},
  };
  for (const Case& test : cases) {
    const Address& a = test.address;
    SCOPED_TRACE(text(a));
    GameVariables variables;
    // The script object is set before the first access, so every owned object word in the table
    // belongs to 0xC00001.
    variables.globals[kGlobalScriptObject] = 0xC00001;
    std::int32_t out = 5;
    EXPECT_TRUE(variables.get(a.type, a.kind, a.index, kRoom, kLevel, out));  // absent: 0
    EXPECT_EQ(out, 0);
    ASSERT_TRUE(variables.set(a.type, a.kind, a.index, kRoom, kLevel, -1234));
    EXPECT_TRUE(variables.get(a.type, a.kind, a.index, kRoom, kLevel, out));
    EXPECT_EQ(out, -1234);

    std::string landed;
    // The value -1234 is searched for in every global and every map entry, so a write that landed
    // in two places would show up twice in landed.
    for (std::uint32_t i = 0; i < kEngineGlobalCount; ++i) {
      if (variables.globals[i] == -1234) landed += "global " + std::to_string(i);
    }
    for (const auto& [key, value] : variables.roomWords) {
      EXPECT_EQ(key.name, kRoom);
      landed += "room " + std::to_string(key.index);
    }
    for (const auto& [key, value] : variables.levelWords) {
      EXPECT_EQ(key.name, kLevel);
      landed += "level " + std::to_string(key.index);
    }
    for (const auto& [key, value] : variables.objectWords) {
      // Any non-zero owner prints as 0xc00001, the only owner this test sets.
      landed += "object " + (key.owner ? std::string("0xc00001") : std::string("0")) + "/" +
                std::to_string(key.kind) + "/" + std::to_string(key.index);
    }
    EXPECT_EQ(landed, test.storage);
  }
}

TEST(GameVariables, ScriptObjectChoosesTheOwnerOfTypedWords) {
  GameVariables variables;
  std::int32_t out = 0;
  // Setting global kGlobalScriptObject through set chooses the owner of later accesses to kind 3.
  variables.set(2, 0, kGlobalScriptObject, kRoom, kLevel, 0xC00001);
  variables.set(4, 3, 8, kRoom, kLevel, 18);  // STRENGTH of 0xC00001
  variables.set(4, 2, 8, kRoom, kLevel, 5);   // kind 2: shared by every owner
  EXPECT_EQ(variables.getObjectWord(0xC00001, 3, 8), 18);
  EXPECT_EQ(variables.getObjectWord(0, 2, 8), 5);

  variables.set(2, 0, kGlobalScriptObject, kRoom, kLevel, 0xC00002);
  // Under owner 0xC00002 the kind 3 word reads 0, since 18 belongs to 0xC00001, while the kind 2
  // word reads the same 5 for both owners.
  variables.get(4, 3, 8, kRoom, kLevel, out);
  EXPECT_EQ(out, 0);
  variables.get(4, 2, 8, kRoom, kLevel, out);
  EXPECT_EQ(out, 5);
  variables.setObjectWord(0xC00002, 3, 8, 11);  // engine code with an explicit owner
  variables.get(4, 3, 8, kRoom, kLevel, out);
  EXPECT_EQ(out, 11);

  // Writing the global directly switches the owner just as set does.
  variables.globals[kGlobalScriptObject] = 0xC00001;
  variables.get(4, 3, 8, kRoom, kLevel, out);
  EXPECT_EQ(out, 18);
}

TEST(GameVariables, RoomAndLevelWordsBelongToTheirNames) {
  GameVariables variables;
  std::int32_t out = 0;
  variables.set(4, 9, 44, "dorf/schmiede", "dorf", 1);   // is_room_cleared
  variables.set(4, 8, 44, "dorf/schmiede", "dorf", 2);
  // setRoomWord writes the same store as a set with type 4 and kind 9, as the get of dorf/platz
  // below shows.
  variables.setRoomWord("dorf/platz", 44, 3);
  EXPECT_EQ(variables.getRoomWord("dorf/schmiede", 44), 1);
  EXPECT_EQ(variables.getRoomWord("dorf/platz", 44), 3);
  EXPECT_EQ(variables.getRoomWord("Dorf/Schmiede", 44), 0);  // the names as given
  EXPECT_EQ(variables.getRoomWord("dorf/schmiede", 8), 0);
  variables.get(4, 9, 44, "dorf/platz", "dorf", out);
  EXPECT_EQ(out, 3);
  variables.get(4, 8, 44, "dorf/platz", "dorf", out);
  EXPECT_EQ(out, 2);  // the level is shared by its rooms
  variables.get(4, 8, 44, "wald/weg", "wald", out);
  EXPECT_EQ(out, 0);
  variables.setRoomWord("dorf/schmiede", 44, 4);  // overwritten, not added
  EXPECT_EQ(variables.roomWords.size(), 2u);
  EXPECT_EQ(variables.getRoomWord("dorf/schmiede", 44), 4);
}

TEST(GameVariables, GlobalNamesAndIndexes) {
  struct Case {
    std::uint32_t index;
    const char* name;  // null: none
  };
  // Indexes 0 to 100 have names; 101 is a valid global without a name, and 102 and above are
  // outside the globals.
  const Case cases[] = {{0, "CURRENT_LEVEL"}, {1, "CURRENT_SCENE"}, {37, "script_object"},
                        {54, "time"},         {84, "MovieActive"},  {91, "script_time"},
                        {100, "changed_scene_via_map"}, {101, nullptr}, {102, nullptr}, {0xFFFFFFFF, nullptr}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.index);
    const char* name = engineGlobalName(test.index);
    if (test.name == nullptr) {
      EXPECT_EQ(name, nullptr);
    } else {
      ASSERT_NE(name, nullptr);
      EXPECT_STREQ(name, test.name);
      EXPECT_EQ(engineGlobalIndex(test.name), static_cast<int>(test.index));
    }
  }
  // Every name leads back to its own index: no name is given twice.
  for (std::uint32_t i = 0; i + 1 < kEngineGlobalCount; ++i) {
    ASSERT_NE(engineGlobalName(i), nullptr) << i;
    EXPECT_EQ(engineGlobalIndex(engineGlobalName(i)), static_cast<int>(i));
  }
  // Lookup by name is exact: a different case, a trailing space and the empty string all give -1.
  // The unknown_ text that describeGameVariable makes for global 101 does too.
  for (const char* unknown : {"SCRIPT_TIME", "Script_time", "script_time ", "", "movieactive", "unknown_02_00_65"}) {
    EXPECT_EQ(engineGlobalIndex(unknown), -1) << unknown;
  }
}

TEST(GameVariables, DescribedAddresses) {
  struct Case {
    Address address;
    const char* text;
  };
  // Unnamed addresses print as unknown_ followed by type, kind and index in hex, two digits at
  // least, so global 101 becomes 65 and 300 becomes 12c. The pointer kinds of type 4 turn the byte
  // index into a word offset: kind 3 index 36 prints as *character_stats_p+9, index 2 as +0, and
  // 0xFFFFFFFF as +1073741823, unless the word has its own name such as STRENGTH at 8.
  const Case cases[] = {
      {{2, 0, 0}, "CURRENT_LEVEL"},
      {{2, 0, 91}, "script_time"},
      {{2, 0, 101}, "unknown_02_00_65"},
      {{2, 0, 300}, "unknown_02_00_12c"},
      {{2, 1, 37}, "unknown_02_01_25"},
      {{4, 3, 4}, "LEVEL"},
      {{4, 3, 8}, "STRENGTH"},
      {{4, 3, 28}, "HP"},
      {{4, 3, 44}, "ARMOUR_CLASS"},
      {{4, 3, 36}, "*character_stats_p+9"},
      {{4, 3, 2}, "*character_stats_p+0"},
      {{4, 9, 8}, "room_state"},
      {{4, 9, 44}, "is_room_cleared"},
      {{4, 9, 12}, "*scene_info_p+3"},
      {{4, 5, 12}, "*character_movement_p+3"},
      {{4, 8, 8}, "*level_info_p+2"},
      {{4, 1, 0}, "*chr_body_p+0"},
      {{4, 12, 4}, "*psys_p+1"},
      {{4, 101, 400}, "*allocated_slot_adjustment+100"},
      {{4, 3, 0xFFFFFFFF}, "*character_stats_p+1073741823"},
      {{4, 2, 4}, "unknown_04_02_04"},
      {{4, 13, 8}, "unknown_04_0d_08"},
      {{4, 0, 8}, "unknown_04_00_08"},
      {{3, 0, 0}, "unknown_03_00_00"},
      {{0xFFFFFFFF, 0xABC, 0}, "unknown_ffffffff_abc_00"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(describeGameVariable(test.address.type, test.address.kind, test.address.index), test.text)
        << text(test.address);
  }
}

}  // namespace
}  // namespace halvex

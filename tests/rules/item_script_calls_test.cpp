// The item script functions called from an assembled script, as a room
// script calls them: one table of calls with what each answers and
// changes, each on a fresh item state in the kit game's store.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/script/script_function_table.h"
#include "tests/kit/kit_arena.h"
#include "tests/rules/store_world.h"
#include "tests/world/script_probe.h"

namespace halvex::game::test {
namespace {

// The probe's data holds two points as labelled words, passed to calls as addr(spot) and
// addr(far); kSpot and kFar are the same points as vectors, 10 units apart along z.
constexpr const char* kProbeData = R"(
  spot: word 10 0 20
  far:  word 10 0 30
)";
constexpr Vec3 kSpot{10, 0, 20};
constexpr Vec3 kFar{10, 0, 30};

class ItemScriptCallTest : public StoreWorldTest {
 public:
  // The fixture adds a non-party character, whose id replaces "<npc>" in the calls.
  ItemScriptCallTest() { npc = world.createCharacter("nWache", {100, 0, 100}, 0.0f, -1)->id; }

  // The three helpers give one piece of a type to the party's key, to the npc as holder, or to the
  // key and then drop it at a point, returning the id that dropItem reports.
  std::int32_t carried(std::int32_t type, bool equipped = false) { return items.giveItem(key, type, 1, equipped); }
  std::int32_t held(std::int32_t type, bool equipped = false) {
    return items.giveToHolder(world, npc, type, 1, equipped, false);
  }
  std::int32_t lying(std::int32_t type, Vec3 at = kSpot) {
    const std::int32_t id = carried(type);
    return items.dropItem(world, id, at);
  }

  std::int32_t npc = 0;
  // Ids made by a row's arrange step, set back to 0 before each row.
  std::int32_t a = 0;
  std::int32_t b = 0;
};

using Arrange = std::function<void(ItemScriptCallTest&)>;
using Check = std::function<void(ItemScriptCallTest&, std::int32_t result)>;

// One case: the script call text, what to set up before it, and the check of the state and of the
// call's result.
struct ScriptCallRow {
  const char* call;  // "<a>", "<b>" and "<npc>" stand for the ids
  Arrange arrange;
  Check check;
};

// The expected value is fixed when the row is built.
Check answers(std::int32_t expected) {
  return [expected](ItemScriptCallTest&, std::int32_t result) { EXPECT_EQ(result, expected); };
}
// Reads t.a when the check runs, because a is only known after the arrange step.
Check answersA() {
  return [](ItemScriptCallTest& t, std::int32_t result) { EXPECT_EQ(result, t.a); };
}

TEST_F(ItemScriptCallTest, EachFunctionFromAScript) {
  const std::int32_t sword = kit::kKitSword;
  const std::int32_t potion = kit::kKitHealingPotion;
  const auto nothing = [](ItemScriptCallTest&) {};
  const std::vector<ScriptCallRow> rows = {
      {"add_item_to_char(0, 21, 0x00030001, 0)", nothing,
       [](ItemScriptCallTest& t, std::int32_t r) {
         EXPECT_EQ(t.item(r).count, 3);  // the upper half counts the pieces
         // Character 0 stands for the party member, so the record belongs to the party key.
         EXPECT_EQ(t.item(r).ownerKey, t.key);
       }},
      {"add_item_to_char(<npc>, 16, 0x00030001, 1)", nothing,
       [](ItemScriptCallTest& t, std::int32_t r) {
         EXPECT_EQ(t.item(r).place, ItemPlace::Held);
         EXPECT_EQ(t.item(r).ownerId, t.npc);
         EXPECT_EQ(t.item(r).count, 3);
         EXPECT_TRUE(t.item(r).equipped);
         EXPECT_FALSE(t.item(r).noDrop);  // bit 0 set: it may drop
       }},
      {"add_item_to_char(<npc>, 16, 0x00030000, 0)", nothing,
       [](ItemScriptCallTest& t, std::int32_t r) { EXPECT_TRUE(t.item(r).noDrop); }},
      {"add_item_to_char(0, 85, 0x00020000, 1)", nothing,
       [](ItemScriptCallTest& t, std::int32_t r) {
         // Type 85 goes to the money counter; its equip flag of 1 is ignored.
         EXPECT_EQ(t.items.state.money, 2);
         EXPECT_FALSE(t.item(r).equipped);  // money is never equipped
       }},
      {"add_item_to_char(0, 9999, 1, 0)", nothing, answers(0)},
      {"add_item_to_char(12345, 21, 1, 0)", nothing, answers(0)},
      {"fn_20(0, 16)", [&](ItemScriptCallTest& t) { t.a = t.carried(sword, true); },
       [](ItemScriptCallTest& t, std::int32_t r) {
         // fn_20 drops the equipped item of that type at the member's position, takes it off, and
         // answers its id; with no such item it answers 0.
         EXPECT_EQ(r, t.a);
         EXPECT_EQ(t.item(r).place, ItemPlace::InRoom);
         EXPECT_EQ(pointText(t.item(r).position), pointText(t.hero->position));
         EXPECT_FALSE(t.item(r).equipped);
       }},
      {"fn_20(0, 16)", nothing, answers(0)},
      {"create_item(16)", [&](ItemScriptCallTest& t) { t.a = t.carried(sword); },
       [](ItemScriptCallTest& t, std::int32_t r) {
         // create_item answers the type's carried record instead of making one.
         EXPECT_EQ(r, t.a);
         EXPECT_EQ(t.items.state.records.size(), 1u);  // nothing made
       }},
      {"fn_56(<a>)", [&](ItemScriptCallTest& t) { t.a = t.lying(sword); }, answers(1)},
      {"fn_56(<a>)", [&](ItemScriptCallTest& t) { t.item(t.a = t.lying(sword)).flightTicks = 2; }, answers(0)},
      {"fn_56(<a>, 1)", [&](ItemScriptCallTest& t) { t.item(t.a = t.lying(sword)).flightTicks = 2; }, answers(1)},
      {"fn_56(999)", nothing, answers(1)},
      {"fn_66(0, 16)", [&](ItemScriptCallTest& t) { t.carried(sword); }, answers(1)},
      {"fn_66(0, 16)", nothing, answers(0)},
      {"fn_96(0, <a>)", [&](ItemScriptCallTest& t) { t.a = t.carried(sword, true); },
       [](ItemScriptCallTest& t, std::int32_t r) {
         // fn_96 takes the given item off and answers 0.
         EXPECT_EQ(r, 0);
         EXPECT_FALSE(t.item(t.a).equipped);
       }},
      {"char_remove_magic_and_weapons(0)",
       [&](ItemScriptCallTest& t) {
         t.a = t.carried(sword, true);
         t.b = t.carried(kit::kKitShield, true);
       },
       [](ItemScriptCallTest& t, std::int32_t) {
         EXPECT_FALSE(t.item(t.a).equipped);
         // Only the shield's class is kept on by char_remove_magic_and_weapons.
         EXPECT_TRUE(t.item(t.b).equipped);  // shields stay
       }},
      {"fn_104(0)", [&](ItemScriptCallTest& t) { t.a = t.carried(sword, true); t.carried(potion); },
       [](ItemScriptCallTest& t, std::int32_t) {
         // fn_104 saves the ids of the equipped items only, so the unequipped potion is left out.
         EXPECT_EQ(t.items.state.savedEquipment[t.hero->id], std::vector<std::int32_t>{t.a});
       }},
      {"fn_125(0)",
       [&](ItemScriptCallTest& t) {
         t.a = t.carried(sword);
         t.b = t.carried(kit::kKitShield, true);
         // The saved list names an id with no record; fn_125 equips the sword, passes over 999,
         // leaves the shield on and erases the saved entry.
         t.items.state.savedEquipment[t.hero->id] = {t.a, 999};
       },
       [](ItemScriptCallTest& t, std::int32_t) {
         EXPECT_TRUE(t.item(t.a).equipped);
         EXPECT_TRUE(t.item(t.b).equipped);  // nothing taken off
         EXPECT_EQ(t.items.state.savedEquipment.count(t.hero->id), 0u);
       }},
      {"fn_134()", [](ItemScriptCallTest& t) { t.items.state.money = 77; }, answers(77)},
      {"fn_142()", [&](ItemScriptCallTest& t) { t.a = t.carried(sword, true); t.b = t.held(sword); },
       [](ItemScriptCallTest& t, std::int32_t) {
         // fn_142 removes only the party's equipped sword, not the npc's, and tells the magic side
         // that the hero's orb is now -1.
         EXPECT_EQ(t.item(t.a).place, ItemPlace::Gone);
         EXPECT_FALSE(t.item(t.a).equipped);
         EXPECT_EQ(t.item(t.b).place, ItemPlace::Held);
         EXPECT_EQ(t.calls(), CallLines{"magic.assignOrb " + std::to_string(t.hero->id) + " -1"});
       }},
      {"put_item_in_position(addr(spot), 21, 7, 0x00020000)", nothing,
       [](ItemScriptCallTest& t, std::int32_t r) {
         // The third argument becomes the record's script value and the upper half of the fourth
         // its count.
         EXPECT_EQ(t.item(r).place, ItemPlace::InRoom);
         EXPECT_EQ(pointText(t.item(r).position), pointText(kSpot));
         EXPECT_EQ(t.item(r).count, 2);
         EXPECT_EQ(t.item(r).scriptValue, 7);
       }},
      {"put_item_in_position(addr(spot), 16, 0, 0x00020000)", nothing,
       [](ItemScriptCallTest& t, std::int32_t r) { EXPECT_EQ(t.item(r).count, 1); }},  // not stackable
      {"put_item_in_position(addr(spot), 21, 0, 0)", [&](ItemScriptCallTest& t) { t.a = t.lying(potion); },
       answersA()},
      {"put_item_in_position(addr(spot), 21, 0, 0)",
       [](ItemScriptCallTest& t) { t.items.state.takenRoomItems.insert(roomItemKey(kit::kKitStoreRoom, 21, kSpot)); },
       answers(0)},
      {"put_item_in_position(addr(spot), 9999, 0, 0)", nothing, answers(0)},
      {"put_item_in_position(5, 21, 0, 0)", nothing, answers(0)},  // no position
      {"fn_155(<a>, addr(far), 0x40400000)", [&](ItemScriptCallTest& t) { t.a = t.lying(sword); },
       [](ItemScriptCallTest& t, std::int32_t) {
         // The speed is passed as the bits of a float, so the flight takes the distance over the
         // speed in whole ticks.
         EXPECT_EQ(t.item(t.a).flightTicks, 3);  // 10 units at speed 3
         EXPECT_EQ(pointText(t.item(t.a).flightTarget), pointText(kFar));
       }},
      {"get_char_item_if_equiped(0, 16)", [&](ItemScriptCallTest& t) { t.a = t.carried(sword, true); },
       answersA()},
      {"get_char_item_if_equiped(0, 16)", [&](ItemScriptCallTest& t) { t.carried(sword); }, answers(0)},
      {"fn_175(21)", [&](ItemScriptCallTest& t) { t.a = t.lying(potion); }, answersA()},
      {"get_char_item_if_exists(<npc>, 16)", [&](ItemScriptCallTest& t) { t.carried(sword); t.a = t.held(sword); },
       answersA()},
      {"get_char_item_if_exists(0, 16)", [&](ItemScriptCallTest& t) { t.held(sword); t.a = t.carried(sword); },
       answersA()},
      {"remove_item_from_pie(<a>)", [&](ItemScriptCallTest& t) { t.a = t.items.giveItem(t.key, potion, 2, false); },
       [](ItemScriptCallTest& t, std::int32_t) { EXPECT_EQ(t.item(t.a).count, 1); }},
      {"remove_item_from_pie(<a>)", [&](ItemScriptCallTest& t) { t.a = t.held(potion); },
       [](ItemScriptCallTest& t, std::int32_t) { EXPECT_EQ(t.item(t.a).count, 1); }},  // only carried ones
      {"fn_182(0, <a>)", [&](ItemScriptCallTest& t) { t.a = t.held(potion); },
       [](ItemScriptCallTest& t, std::int32_t) { EXPECT_EQ(t.item(t.a).place, ItemPlace::Gone); }},
      {"load_item(16)", nothing, answers(0)},
      {"fn_202(0, <a>, 0)", [&](ItemScriptCallTest& t) { t.a = t.lying(sword); },
       [](ItemScriptCallTest& t, std::int32_t r) {
         // fn_202 with character 0 picks the lying item up into the party's carried items and
         // answers its id.
         EXPECT_EQ(r, t.a);
         EXPECT_EQ(t.item(t.a).place, ItemPlace::Carried);
         EXPECT_EQ(t.item(t.a).ownerKey, t.key);
       }},
      {"fn_202(<npc>, <a>, 0)", [&](ItemScriptCallTest& t) { t.a = t.lying(sword); },
       [](ItemScriptCallTest& t, std::int32_t r) {
         EXPECT_EQ(r, t.a);
         EXPECT_EQ(t.item(t.a).place, ItemPlace::Held);
         EXPECT_EQ(t.item(t.a).ownerId, t.npc);
         // A pick-up by a holder also marks the room item's key as taken, so it is not placed
         // again.
         EXPECT_EQ(t.items.state.takenRoomItems.count(roomItemKey(kit::kKitStoreRoom, 16, kSpot)), 1u);
       }},
      {"fn_202(0, <a>, 0)", [&](ItemScriptCallTest& t) { t.a = t.carried(sword); }, answers(0)},
      {"toggle_or_use_char_item(<npc>, <a>)", [&](ItemScriptCallTest& t) { t.a = t.held(sword); },
       [](ItemScriptCallTest& t, std::int32_t) { EXPECT_TRUE(t.item(t.a).equipped); }},
      {"toggle_or_use_char_item(0, <a>)", [&](ItemScriptCallTest& t) { t.a = t.carried(sword); },
       [](ItemScriptCallTest& t, std::int32_t) { EXPECT_TRUE(t.item(t.a).equipped); }},
      {"fn_247(<a>, 0)", [&](ItemScriptCallTest& t) { t.item(t.a = t.carried(5)).level = 2; },
       [](ItemScriptCallTest& t, std::int32_t) { EXPECT_EQ(t.item(t.a).level, 1); }},
      {"fn_247(<a>, 7)", [&](ItemScriptCallTest& t) { t.a = t.carried(5); },
       [](ItemScriptCallTest& t, std::int32_t) { EXPECT_EQ(t.item(t.a).level, 3); }},
      {"fn_248(21, 50)", nothing,
       [](ItemScriptCallTest& t, std::int32_t) {
         EXPECT_EQ(t.items.state.noticeType, 21);
         // The notice lasts the given number of ticks from the current tick.
         EXPECT_EQ(t.items.state.noticeUntil, t.world.tickCount + 50);
       }},
      {"fn_248(9999, 50)", nothing, [](ItemScriptCallTest& t, std::int32_t) { EXPECT_EQ(t.items.state.noticeType, -1); }},
      {"fn_249(<a>, 50)", [&](ItemScriptCallTest& t) { t.a = t.held(sword); },
       [](ItemScriptCallTest& t, std::int32_t) { EXPECT_EQ(t.items.state.noticeType, 16); }},
      {"fn_253(0, <a>)", [&](ItemScriptCallTest& t) { t.a = t.held(sword, true); },
       [](ItemScriptCallTest& t, std::int32_t) { EXPECT_FALSE(t.item(t.a).equipped); }},
      {"fn_272(-5)", [](ItemScriptCallTest& t) { t.items.state.money = 40; },
       [](ItemScriptCallTest& t, std::int32_t) { EXPECT_EQ(t.items.state.money, 0); }},
      {"fn_272(123456789)", nothing,
       [](ItemScriptCallTest& t, std::int32_t) { EXPECT_EQ(t.items.state.money, 123456789); }},  // no cap
  };
  // The probe is built once; each row starts on a fresh item state and fresh ids.
  ScriptProbe probe(world, kProbeData);
  for (const ScriptCallRow& row : rows) {
    items.reset();
    a = 0;
    b = 0;
    row.arrange(*this);
    // Calls made while arranging are cleared so the check sees only those made by the script call.
    lines.clear();
    // The placeholders are replaced by the ids only after arranging, when they are known.
    const std::string call = withIds(row.call, {{"<a>", a}, {"<b>", b}, {"<npc>", npc}});
    SCOPED_TRACE(call);
    // probe.call answers the function's result, which the row's check receives.
    row.check(*this, probe.call(call));
  }
}

TEST_F(ItemScriptCallTest, OtherNumbersAreLeftToTheNextSinkWithTheResultZero) {
  std::int32_t result = 99;
  const std::int32_t arguments[2] = {1, 2};
  // Number 7 is not an item function: the call is not taken, yet the result is still set to 0.
  EXPECT_FALSE(items.handleScriptCall(world, world.api, 7, arguments, 2, result));
  EXPECT_EQ(result, 0);
  result = 99;
  // fn_134 takes no arguments, so a null list with count 0 is accepted; it answers the fresh
  // state's money.
  EXPECT_TRUE(items.handleScriptCall(world, world.api, ScriptFn::fn_134, nullptr, 0, result));
  EXPECT_EQ(result, 0);
}

// A speed that is no positive number leaves the item at rest; a tiny one
// would take longer than 32 bits count and takes the longest flight.
TEST_F(ItemScriptCallTest, FlightSpeedsAsFloatBits) {
  struct Case {
    const char* speed;
    std::int32_t ticks;
  };
  const std::vector<Case> cases = {
      {"0", 0}, {"0xC0400000", 0}, {"0x7FC00000", 0},  // 0, -3 and not a number
      {"1", INT32_MAX}, {"0x7F800000", 1},             // the smallest float; infinity
      {"0x41A00000", 1},                               // 20: less than a tick's way
  };
  ScriptProbe probe(world, kProbeData);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    // Each case throws a new sword lying at the spot, 10 units from far.
    const std::int32_t id = lying(kit::kKitSword);
    probe.call(withIds("fn_155(<a>, addr(far), " + std::string(c.speed) + ")", {{"<a>", id}}));
    EXPECT_EQ(item(id).flightTicks, c.ticks);
  }
}

}  // namespace
}  // namespace halvex::game::test

// Where a script call ends: the World's own bodies, the command lists, the
// combat sink, the item chain or NullApi's answer, and how each is counted.

#include "engine/rules/game_world_rules.h"
#include "engine/world/game_api_impl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/script/script_dispatch.h"
#include "engine/script/script_function_table.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {
namespace {

// The functions the World answers itself, by subject, and those that keep
// the forwarding body, as the script interface's design lists them.
const std::set<std::uint32_t> kCharacterFunctions = {
    8,   16,  22,  24,  26,  32,  34,  35,  37,  43,  51,  53,  63,  92,  95,  101, 102, 103, 105, 106, 112, 114,
    119, 120, 121, 126, 139, 141, 146, 147, 161, 168, 170, 178, 183, 187, 198, 227, 267, 295, 299, 300, 304, 305};
const std::set<std::uint32_t> kSystemFunctions = {4, 45, 46, 69, 98, 99, 118, 205, 213, 273, 297, 298};
const std::set<std::uint32_t> kRoomFunctions = {7,   11,  38,  44,  52,  64,  68,  77,  111, 113,
                                                124, 130, 138, 153, 160, 171, 191, 192, 193, 203,
                                                204, 209, 216, 221, 230, 258, 278, 279, 280, 302};
const std::set<std::uint32_t> kOtherFunctions = {
    // combat, enemies and effects
    9, 10, 25, 30, 67, 129, 150, 151, 164, 165, 199, 207, 232, 244, 246, 286, 290, 291,
    // sound, scrolling, dialogue
    88, 162, 189, 200, 284, 293, 94, 255, 287, 288, 74, 75, 109, 110, 210, 219, 223, 264, 268, 269};
// Counted by the item chain when a sink takes them, else forwarded.
const std::set<std::uint32_t> kItemFunctions = {6,   20,  48,  56,  66,  96,  97,  104, 125, 134, 142, 154, 155,
                                                174, 175, 176, 181, 182, 184, 202, 229, 247, 248, 249, 253, 272};
const std::set<std::uint32_t> kForwarders = {
    0,   1,   2,   3,   5,   12,  13,  14,  15,  17,  18,  19,  21,  23,  27,  28,  29,  31,  33,  36,  39,
    40,  41,  42,  47,  49,  50,  54,  55,  57,  58,  59,  60,  61,  62,  65,  70,  71,  72,  73,  76,  78,
    79,  80,  81,  82,  83,  84,  85,  86,  87,  89,  90,  91,  93,  100, 107, 108, 115, 116, 117, 122, 123,
    127, 128, 131, 132, 133, 135, 136, 137, 140, 143, 144, 145, 148, 149, 152, 156, 157, 158, 159, 163, 166,
    167, 169, 172, 173, 177, 179, 180, 185, 186, 188, 190, 194, 195, 196, 197, 201, 206, 208, 211, 212, 214,
    215, 217, 218, 220, 222, 224, 225, 226, 228, 231, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243,
    245, 250, 251, 252, 254, 256, 257, 259, 260, 261, 262, 263, 265, 266, 270, 271, 274, 275, 276, 277, 281,
    282, 283, 285, 289, 292, 294, 296, 301, 303, 306, 307, 308, 309, 310, 311, 312};

// Notes every number that reaches the generic call.
class GenericProbe : public GameApiImpl {
 public:
  using GameApiImpl::GameApiImpl;
  std::int32_t callGeneric(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) override {
    reached.push_back(function);
    return GameApiImpl::callGeneric(function, arguments, count);
  }
  std::vector<std::uint32_t> reached;
};

class GameApiRoutingTest : public KitWorldTest {
 protected:
  GameApiRoutingTest() : world(root(), &sinks.audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies) {}

  std::int32_t call(GameApi& api, std::uint32_t function, std::vector<std::int32_t> arguments) {
    return dispatchScriptCall(api, function, arguments.data(), static_cast<std::uint32_t>(arguments.size()));
  }
  std::uint64_t handled(std::uint32_t function) const {
    const auto found = world.handledCalls.find(function);
    return found == world.handledCalls.end() ? 0 : found->second;
  }
  std::uint64_t forwarded(std::uint32_t function) const {
    const auto found = world.forwardedCalls.find(function);
    return found == world.forwardedCalls.end() ? 0 : found->second;
  }
  std::uint64_t answeredByNullApi(std::uint32_t function) const {
    const auto found = world.api.callCounts.find(function);
    return found == world.api.callCounts.end() ? 0 : found->second;
  }

  RecordingSinks sinks;
  World world;
};

TEST_F(GameApiRoutingTest, TheOwnTableHoldsEveryImplementedFunctionAndNoForwarder) {
  const std::set<std::uint32_t> own(std::begin(kGameApiImplFunctions), std::end(kGameApiImplFunctions));
  EXPECT_EQ(own.size(), std::size(kGameApiImplFunctions)) << "a number twice";
  for (const std::set<std::uint32_t>* group :
       {&kCharacterFunctions, &kSystemFunctions, &kRoomFunctions, &kOtherFunctions, &kItemFunctions}) {
    for (const std::uint32_t n : *group) EXPECT_TRUE(own.contains(n)) << n;
  }
  for (const std::uint32_t n : kForwarders) EXPECT_FALSE(own.contains(n)) << n;
  EXPECT_EQ(kCharacterFunctions.size(), 44u);
  EXPECT_EQ(kSystemFunctions.size(), 12u);
  EXPECT_EQ(kForwarders.size(), 163u);
}

// Every function called with its own argument count (zeros; the partner
// question for fn_101) either runs its own body, counted as handled, or
// reaches the generic call under its number: the forwarders, the item
// functions that no sink takes (counted as forwarded) and fn_207 other
// than the lightning strike (not counted).
TEST_F(GameApiRoutingTest, OwnBodiesAreCountedAndForwardersEndInTheGenericCall) {
  GenericProbe probe(world);
  for (std::uint32_t n = 0; n < kScriptFunctionCount; ++n) {
    const std::uint8_t argc = scriptFunctionInfo(n)->argumentCount;
    std::vector<std::int32_t> arguments(argc >= kAnyArgumentCount ? 2 : argc, 0);
    if (n == ScriptFn::fn_101) arguments[1] = 13;
    probe.reached.clear();
    const std::uint64_t before = handled(n);
    dispatchScriptCall(probe, n, arguments.data(), static_cast<std::uint32_t>(arguments.size()));
    const bool reachedGeneric = std::count(probe.reached.begin(), probe.reached.end(), n) > 0;
    if (kForwarders.contains(n) || n == ScriptFn::fn_207) {
      EXPECT_TRUE(reachedGeneric) << n;
      if (n == ScriptFn::fn_207) {
        EXPECT_EQ(handled(n), before) << n;
      }
    } else if (kItemFunctions.contains(n)) {
      EXPECT_TRUE(reachedGeneric) << n;
      EXPECT_EQ(handled(n), before) << n;
      EXPECT_EQ(forwarded(n), 1u) << n;
    } else if (kCharacterFunctions.contains(n) || kSystemFunctions.contains(n) || kRoomFunctions.contains(n) ||
               kOtherFunctions.contains(n)) {
      EXPECT_FALSE(reachedGeneric) << n;
      EXPECT_EQ(handled(n), before + 1) << n;
    }
  }
}

struct GenericCase {
  const char* what;
  std::uint32_t function;
  std::vector<std::int32_t> arguments;
  std::int32_t combatAnswer;  // taken by the combat sink with this result; 0: not taken
  std::int32_t result;
  std::uint64_t handled;
  std::uint64_t answeredByNullApi;
  bool combatAsked;
};

TEST_F(GameApiRoutingTest, TheGenericCallTriesCommandListsThenCombatThenNullApi) {
  const std::vector<GenericCase> cases = {
      // NullApi's answer to fn_172 is a fresh handle: the first after a reset.
      {"forwarder no one takes", 172, {5}, 0, 0xA00010, 0, 1, true},
      {"taken by combat", 1, {5, 6}, 42, 42, 1, 0, true},
      {"277 with one argument is no list start", 277, {5}, 0, 0, 0, 1, true},
      {"277 starts a list", 277, {5, 6}, 0, 0, 1, 0, false},
      {"263 points a list at a new start", 263, {5, 6}, 0, 0, 1, 0, false},
      {"166 asks for the halt", 166, {5}, 0, 0, 1, 0, false},
      {"166 without a character", 166, {}, 0, 0, 0, 1, true},
      {"a misfitting count skips the World's own body", 112, {1}, 0, 0xA00000, 0, 1, true},
  };
  for (const GenericCase& row : cases) {
    SCOPED_TRACE(row.what);
    world.reset();
    sinks.lines.clear();
    sinks.combat.scriptAnswers.clear();
    if (row.combatAnswer != 0) sinks.combat.scriptAnswers[row.function] = row.combatAnswer;
    EXPECT_EQ(call(world.api, row.function, row.arguments), row.result);
    EXPECT_EQ(handled(row.function), row.handled);
    EXPECT_EQ(answeredByNullApi(row.function), row.answeredByNullApi);
    const std::string asked = "combat.handleScriptCall " + std::to_string(row.function);
    EXPECT_EQ(std::count_if(sinks.lines.begin(), sinks.lines.end(),
                            [&](const std::string& line) { return line.starts_with(asked); }),
              row.combatAsked ? 1 : 0);
  }
}

TEST_F(GameApiRoutingTest, TheGamesCombatTakesItsForwarders) {
  World own(root(), nullptr, nullptr, nullptr, nullptr, nullptr, gameWorldRules());
  const std::int32_t arguments[] = {0};
  EXPECT_EQ(own.api.freeze_enemy(arguments[0]), 0);
  EXPECT_EQ(own.handledCalls.at(ScriptFn::freeze_enemy), 1u);
  EXPECT_FALSE(own.api.callCounts.contains(ScriptFn::freeze_enemy));
}

// A script may call an item function with another argument count than its
// own (fn_56 with the item alone): the dispatcher gives it to the generic
// call, which sends it along the item chain all the same.
TEST_F(GameApiRoutingTest, AnItemFunctionWithAnotherCountStillGoesAlongTheItemChain) {
  sinks.lines.clear();
  sinks.items.scriptAnswers[ScriptFn::fn_56] = 1;
  EXPECT_EQ(call(world.api, ScriptFn::fn_56, {5}), 1);
  EXPECT_EQ(sinks.lines, CallLines{"items.handleScriptCall 56 5"});
  EXPECT_EQ(handled(ScriptFn::fn_56), 1u);
  EXPECT_EQ(answeredByNullApi(ScriptFn::fn_56), 0u);
}

struct SinkChainCase {
  const char* what;
  bool itemTakes;
  bool combatTakes;
  std::int32_t result;
  std::vector<std::string> lines;
  std::uint64_t handled;
  std::uint64_t forwarded;
  std::uint64_t answeredByNullApi;
};

// The item chain asks the item sink, then the combat sink; what neither
// takes is counted as forwarded and goes to the generic call, where the
// combat sink is asked once more before NullApi answers.
TEST_F(GameApiRoutingTest, TheItemChainAsksItemsThenCombatThenTheGenericCall) {
  constexpr std::uint32_t kCreateItem = ScriptFn::create_item;
  const std::vector<SinkChainCase> cases = {
      {"items take it", true, false, 11, {"items.handleScriptCall 48 7"}, 1, 0, 0},
      {"combat takes it",
       false,
       true,
       22,
       {"items.handleScriptCall 48 7", "combat.handleScriptCall 48 7"},
       1,
       0,
       0},
      {"neither",
       false,
       false,
       0xA00010,
       {"items.handleScriptCall 48 7", "combat.handleScriptCall 48 7", "combat.handleScriptCall 48 7"},
       0,
       1,
       1},
  };
  for (const SinkChainCase& row : cases) {
    SCOPED_TRACE(row.what);
    world.reset();
    sinks.lines.clear();
    sinks.items.scriptAnswers.clear();
    sinks.combat.scriptAnswers.clear();
    if (row.itemTakes) sinks.items.scriptAnswers[kCreateItem] = 11;
    if (row.combatTakes) sinks.combat.scriptAnswers[kCreateItem] = 22;
    const std::int32_t arguments[] = {7};
    EXPECT_EQ(world.api.passToSinks(kCreateItem, arguments, 1), row.result);
    EXPECT_EQ(sinks.lines, row.lines);
    EXPECT_EQ(handled(kCreateItem), row.handled);
    EXPECT_EQ(forwarded(kCreateItem), row.forwarded);
    EXPECT_EQ(answeredByNullApi(kCreateItem), row.answeredByNullApi);
  }
}

}  // namespace
}  // namespace halvex::game::test

// The combat's script functions: each number with its answer, whether it
// counts as handled and what it does; which of them the World's own
// functions and the item system answer first; the fight flags, the
// waypoints of a teleporting figure and the level-up.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/gamedata/build_game_data.h"
#include "engine/gamedata/door_keys.h"
#include "engine/rules/growth_rules.h"
#include "engine/rules/item_system.h"
#include "engine/script/script_function_table.h"
#include "tests/kit/kit_hall.h"
#include "tests/rules/combat_world.h"

namespace halvex::game::test {
namespace {

// Added to a figure's id, this makes an argument the combat reads as that figure's position. The
// attack row aims the foe at the boss 300 east, and its expected facing is 90.
constexpr std::int32_t kPositionHandleOffset = 0xB400000;

// The figures one row works on: a grunt at the origin, then two kolosses, a teleporting grunt and
// a pilgrim, 300 apart along x.
struct Figures {
  Character* foe;
  Character* boss;
  Character* flyer;
  Character* jumper;   // a teleporting figure
  Character* pilgrim;  // no combat record
};

class CombatScriptCallsTest : public CombatWorldTest {
 protected:

  // Each call creates new figures in the same World, so the figures of earlier rows stay present.
  Figures figures() {
    Figures f{};
    f.foe = &grunt({0, 0, 0});
    f.boss = &make(kit::kKitKolossName, {300, 0, 0}, 0, kit::kKitSinkingBossType);
    f.flyer = &make(kit::kKitKolossName, {600, 0, 0}, 0, kit::kKitFlyerType);
    f.jumper = &make(kit::kKitGruntName, {900, 0, 0}, 0, kit::kKitTeleporterType);
    f.pilgrim = &make("nPilger", {1200, 0, 0});
    // Erasing the record leaves the pilgrim as a figure without one, for the rows that check that
    // answer.
    combat.combatants.erase(f.pilgrim->id);
    return f;
  }

  // result is preset to -99, so a handled call must write its own answer; the return value says
  // whether the combat handled the number.
  bool call(std::uint32_t function, std::vector<std::int32_t> arguments, std::int32_t& result) {
    result = -99;
    return combat.handleScriptCall(function, arguments.data(), static_cast<std::uint32_t>(arguments.size()), result);
  }
};

// Which figure a row calls on.
enum Who { kFoe, kBoss, kFlyer, kJumper, kPilgrim, kMissing, kNobody };

// before adjusts the fresh figures, who and more make the arguments, result is compared only when
// handled, and effect is checked in every case.
struct Row {
  const char* what;
  std::function<void(Figures&, CombatSystem&)> before;
  std::uint32_t function;
  Who who;
  std::vector<std::int32_t> more;  // the arguments after the figure
  std::int32_t result;
  bool handled;
  std::function<bool(Figures&, CombatSystem&)> effect;
};

// Dereferences without a check, so rows use it only for figures that keep a record.
Combatant& recordOf(CombatSystem& combat, const Character* character) { return *combat.findCombatant(character->id); }

// Takes the aggression from both the boss and the foe, so rows that rouse a figure start from
// calm.
void calm(Figures& f, CombatSystem& combat) {
  recordOf(combat, f.boss).aggressive = false;
  recordOf(combat, f.foe).aggressive = false;
}

TEST_F(CombatScriptCallsTest, EveryNumberWithItsAnswerAndEffect) {
  using F = Figures;
  using C = CombatSystem;
  // none changes nothing beforehand; nothing accepts any outcome, for rows that only check the
  // answer.
  const auto none = [](F&, C&) {};
  const auto nothing = [](F&, C&) { return true; };
  // fn_55 gives 1 for a ready or dodging figure and 0 for a dead one, a teleporting one or one
  // without a record. fn_101 with 2 gives 0 for a calm boss, 5 for a roused one and 4 for a roused
  // figure of role 11; other figures or kinds are passed on. Rows marked false must be left to
  // other handlers. The last row shows that a call on id 99999 is handled with no effect.
  const std::vector<Row> rows = {
      {"fn_1 freezes and calms", none, ScriptFn::fn_1, kFoe, {0x2002}, 0, true,
       [](F& f, C& c) {
         const Combatant& r = recordOf(c, f.foe);
         return r.frozen && !r.aggressive && !r.engaged;
       }},
      {"fn_1 bit 4 calms an entrance figure", none, ScriptFn::fn_1, kBoss, {0x10}, 0, true,
       [](F& f, C& c) { return !recordOf(c, f.boss).aggressive; }},
      {"fn_1 bit 4 leaves other figures", none, ScriptFn::fn_1, kFoe, {0x10}, 0, true,
       [](F& f, C& c) { return recordOf(c, f.foe).aggressive && !recordOf(c, f.foe).frozen; }},
      {"fn_2 rouses a figure", calm, ScriptFn::fn_2, kFoe, {}, 0, true,
       [](F& f, C& c) { return recordOf(c, f.foe).aggressive && recordOf(c, f.foe).engaged; }},
      {"fn_2 starts a calm entrance figure's entrance", calm, ScriptFn::fn_2, kBoss, {}, 0, true,
       [](F& f, C& c) { return c.entranceSubjectId == f.boss->id && !recordOf(c, f.boss).aggressive; }},
      {"fn_2 on an aggressive entrance figure", none, ScriptFn::fn_2, kBoss, {}, 0, true,
       [](F& f, C& c) { return c.entranceSubjectId == 0 && recordOf(c, f.boss).engaged; }},
      {"char_play_attack_anim aims at a position handle", none, ScriptFn::char_play_attack_anim, kFoe,
       {1, 0}, 0, true,
       [](F& f, C& c) { return recordOf(c, f.foe).state == kCombatAttack && std::fabs(f.foe->facing - 90.0f) < 0.01f; }},
      {"set_char_type", none, ScriptFn::set_char_type, kFoe, {kTypeFoeSide}, 0, true,
       [](F& f, C& c) { return recordOf(c, f.foe).typeFlags == kTypeFoeSide; }},
      {"fn_19 dodges", none, ScriptFn::fn_19, kFoe, {}, 0, true,
       [](F& f, C& c) { return recordOf(c, f.foe).state == kCombatDodge; }},
      {"fn_41 plays slot 34 without a state", none, ScriptFn::fn_41, kBoss, {}, 0, true,
       [](F& f, C& c) {
         // The slot plays once, and the record stays ready: no combat state starts with it.
         return f.boss->animation.find("winken") != std::string::npos && f.boss->playOnce == 1 &&
                recordOf(c, f.boss).state == kCombatReady;
       }},
      {"fn_47 raises the shield", [](F& f, C& c) { c.equipItem(f.foe->id, kit::kKitShield); }, ScriptFn::fn_47, kFoe,
       {}, 0, true, [](F& f, C& c) { return recordOf(c, f.foe).state == kCombatBlock; }},
      {"fn_55 ready", none, ScriptFn::fn_55, kFoe, {13}, 1, true, nothing},
      {"fn_55 dead", none, ScriptFn::fn_55, kFoe, {6}, 0, true, nothing},
      {"fn_55 dodging", [](F& f, C& c) { recordOf(c, f.foe).state = kCombatDodge; }, ScriptFn::fn_55, kFoe, {26}, 1,
       true, nothing},
      {"fn_55 teleporting is not ready", [](F& f, C& c) { recordOf(c, f.foe).teleportMode = 7; }, ScriptFn::fn_55,
       kFoe, {13}, 0, true, nothing},
      {"fn_55 without a record", none, ScriptFn::fn_55, kPilgrim, {13}, 0, true, nothing},
      {"fn_70 freezes by bit 13", none, ScriptFn::fn_70, kFoe, {13}, 0, true,
       [](F& f, C& c) { return recordOf(c, f.foe).frozen; }},
      {"fn_70 bit 14 does nothing", none, ScriptFn::fn_70, kFoe, {14}, 0, true,
       [](F& f, C& c) { return !recordOf(c, f.foe).frozen && recordOf(c, f.foe).aggressive; }},
      {"set_char_init_state bit 1 rouses", calm, ScriptFn::set_char_init_state, kFoe, {1}, 0, true,
       [](F& f, C& c) { return recordOf(c, f.foe).aggressive; }},
      {"fn_71 calms", none, ScriptFn::fn_71, kFoe, {2}, 0, true,
       [](F& f, C& c) { return !recordOf(c, f.foe).aggressive; }},
      {"fn_80 rouses an entrance figure into its entrance", calm, ScriptFn::fn_80, kBoss, {2}, 0, true,
       [](F& f, C& c) { return c.entranceSubjectId == f.boss->id; }},
      {"freeze_enemy", none, ScriptFn::freeze_enemy, kFoe, {}, 0, true,
       [](F& f, C& c) { return recordOf(c, f.foe).frozen && !recordOf(c, f.foe).aggressive; }},
      {"set_char_template rouses", calm, ScriptFn::set_char_template, kFoe, {7}, 0, true,
       [](F& f, C& c) { return recordOf(c, f.foe).aggressive && recordOf(c, f.foe).engaged; }},
      {"fn_83 arms the special fight", none, ScriptFn::fn_83, kFlyer, {2}, 0, true,
       [](F& f, C& c) { return c.specialFighter == f.flyer->id && c.specialPhase == 1; }},
      {"fn_83 guard sequence", none, ScriptFn::fn_83, kFoe, {6}, 0, true,
       [](F& f, C& c) { return c.entranceSubjectId == f.foe->id && c.entranceStage == 1; }},
      {"fn_83 fleeting sequence", none, ScriptFn::fn_83, kFoe, {11}, 0, true,
       [](F& f, C& c) { return c.entranceSubjectId == f.foe->id && recordOf(c, f.foe).role == 11; }},
      {"fn_83 mode 5 is passed on", none, ScriptFn::fn_83, kFoe, {5}, 0, false, nothing},
      {"fn_83 without a mode is passed on", none, ScriptFn::fn_83, kFoe, {}, 0, false, nothing},
      {"fn_83 of nobody is passed on", none, ScriptFn::fn_83, kMissing, {2}, 0, false, nothing},
      {"fn_92 idle", none, ScriptFn::fn_92, kFoe, {}, 1, true, nothing},
      {"fn_92 busy", [](F& f, C& c) { recordOf(c, f.foe).state = kCombatAttack; }, ScriptFn::fn_92, kFoe, {}, 0,
       true, nothing},
      {"fn_92 playing without a record", [](F& f, C&) { f.pilgrim->playOnce = 1; }, ScriptFn::fn_92, kPilgrim, {},
       0, true, nothing},
      {"fn_101 stage of a calm class-16 figure", calm, ScriptFn::fn_101, kBoss, {2}, 0, true, nothing},
      {"fn_101 stage of a roused class-16 figure", none, ScriptFn::fn_101, kBoss, {2}, 5, true, nothing},
      {"fn_101 stage of a roused fleeting figure", [](F& f, C& c) { recordOf(c, f.foe).role = 11; },
       ScriptFn::fn_101, kFoe, {2}, 4, true, nothing},
      {"fn_101 of another figure is passed on", none, ScriptFn::fn_101, kFoe, {2}, 0, false, nothing},
      {"fn_101 of another kind is passed on", none, ScriptFn::fn_101, kBoss, {3}, 0, false, nothing},
      {"fn_133 arms the fire-demon watch", none, ScriptFn::fn_133, kNobody, {}, 0, true,
       [](F&, C& c) { return c.fireDemonWindow == 600 && c.fireDemonCountdown == 10; }},
      {"get_char_item_if_equiped held", none, ScriptFn::get_char_item_if_equiped, kFoe, {kit::kKitSword}, 1, true,
       nothing},
      {"get_char_item_if_equiped not held", none, ScriptFn::get_char_item_if_equiped, kFoe, {kit::kKitAxe}, 0, true,
       nothing},
      {"fn_179 kills", none, ScriptFn::fn_179, kFoe, {0}, 0, true,
       [](F& f, C&) { return f.foe->dead == 1 && f.foe->hitPoints == 0; }},
      {"fn_234 kills", none, ScriptFn::fn_234, kFoe, {}, 0, true, [](F& f, C&) { return f.foe->dead == 1; }},
      {"fn_201 holds the foes and ends their blows",
       [](F& f, C& c) {
         // A blow under way and a path give fn_201 something to end and to clear.
         recordOf(c, f.foe).state = kCombatAttack;
         f.foe->path = {{10, 0, 10}};
       },
       ScriptFn::fn_201, kNobody, {}, 0, true,
       [](F& f, C& c) {
         // The jumper is held too, though the call names no figure.
         return recordOf(c, f.foe).held && recordOf(c, f.foe).state == kCombatReady && f.foe->path.empty() &&
                recordOf(c, f.jumper).held;
       }},
      {"fn_218 lets them go", [](F& f, C& c) { recordOf(c, f.foe).held = true; }, ScriptFn::fn_218, kNobody, {}, 0,
       true, [](F& f, C& c) { return !recordOf(c, f.foe).held; }},
      {"fn_214 forgets targets",
       [](F& f, C& c) {
         // Both record fields and the figure's own target point at the boss before the call.
         recordOf(c, f.foe).targetId = recordOf(c, f.foe).opponentId = f.boss->id;
         f.foe->targetId = f.boss->id;
       },
       ScriptFn::fn_214, kFoe, {}, 0, true,
       [](F& f, C& c) {
         return recordOf(c, f.foe).targetId == 0 && recordOf(c, f.foe).opponentId == 0 && f.foe->targetId == 0;
       }},
      {"fn_226 strikes", none, ScriptFn::fn_226, kFoe, {1}, 0, true,
       [](F& f, C& c) { return recordOf(c, f.foe).state == kCombatAttack && f.foe->facing == 0.0f; }},
      {"fn_262 sets a teleporting figure's address", none, ScriptFn::fn_262, kJumper, {2, 1, 0x0DA00010}, 0, true,
       [](F& f, C& c) { return recordOf(c, f.jumper).waypointAddress == 0x0DA00010; }},
      {"fn_262 of another class is passed on", none, ScriptFn::fn_262, kFoe, {2, 1, 0x0DA00010}, 0, false, nothing},
      {"fn_262 of another type is passed on", none, ScriptFn::fn_262, kJumper, {2, 2, 0}, 0, false, nothing},
      {"set_char_lvl", none, ScriptFn::set_char_lvl, kFoe, {3}, 0, true,
       [](F& f, C& c) { return c.statsOf(f.foe->id).level == 3; }},
      {"fn_301 starts an armed special fight", [](F& f, C& c) { c.armSpecialFight(*f.flyer); }, ScriptFn::fn_301,
       kFlyer, {}, 0, true, [](F&, C& c) { return c.specialPhase == 2; }},
      {"fn_301 of another figure", [](F& f, C& c) { c.armSpecialFight(*f.flyer); }, ScriptFn::fn_301, kFoe, {}, 0,
       true, [](F&, C& c) { return c.specialPhase == 1; }},
      {"fn_308 starts the timer", none, ScriptFn::fn_308, kNobody, {}, 0, true,
       [](F&, C& c) { return c.scriptTimerLeft() == 350; }},
      {"unlisted numbers are passed on", none, ScriptFn::fn_20, kFoe, {1}, 0, false, nothing},
      {"a figure call of nobody does nothing", none, ScriptFn::fn_19, kMissing, {}, 0, true, nothing},
  };
  // The World and combat carry over from row to row; only the entrance and the special fight are
  // reset here, before the row's own setup.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Figures f = figures();
    combat.clearEntrance();
    combat.specialFighter = 0;
    combat.specialPhase = 0;
    row.before(f, combat);
    // Indexed by Who, whose first five values are the figures, so every value below kMissing picks
    // one.
    const Character* subject[] = {f.foe, f.boss, f.flyer, f.jumper, f.pilgrim};
    std::vector<std::int32_t> arguments;
    // kMissing passes an id no figure has; kNobody passes no figure at all.
    if (row.who == kMissing) arguments.push_back(99999);
    if (row.who < kMissing) arguments.push_back(subject[row.who]->id);
    arguments.insert(arguments.end(), row.more.begin(), row.more.end());
    // The handle needs the boss's id, so it replaces the second extra argument, arguments[2],
    // after the list is built.
    if (row.function == ScriptFn::char_play_attack_anim) {
      arguments[2] = static_cast<std::int32_t>(static_cast<std::uint32_t>(f.boss->id) + kPositionHandleOffset);
    }
    std::int32_t result = 0;
    EXPECT_EQ(call(row.function, arguments, result), row.handled);
    if (row.handled) {
      EXPECT_EQ(result, row.result);
    }
    // Checked for unhandled rows too, whose effect is nothing and always holds.
    EXPECT_TRUE(row.effect(f, combat));
  }
}

// A World given an item system, so script calls pass through the World's own functions and the
// items before the combat. Direct calls to the combat show where its own answer would differ.
TEST_F(CombatScriptCallsTest, TheWorldsFunctionsAndTheItemsAnswerBeforeTheCombat) {
  ItemSystem items{*gameDataFor(root()), loadDoorKeysAndAmmo(root())};
  World chained{root(), nullptr, nullptr, &items, nullptr, nullptr, gameWorldRules()};
  CombatSystem& itsCombat = dynamic_cast<CombatSystem&>(*chained.combatSystem());
  Character& foe = *chained.createCharacter(kit::kKitGruntName, {}, 0.0f, kit::kKitArenaFoeType);
  Character& boss = *chained.createCharacter(kit::kKitKolossName, {300, 0, 0}, 0.0f, kit::kKitSinkingBossType);
  itsCombat.findCombatant(foe.id)->state = kCombatAttack;  // busy for the combat, standing for the World
  std::int32_t result = 0;
  const auto direct = [&](std::uint32_t function, std::vector<std::int32_t> arguments) {
    result = -99;
    return itsCombat.handleScriptCall(function, arguments.data(), static_cast<std::uint32_t>(arguments.size()),
                                      result);
  };
  // fn_92: the World's own answer (no animation playing); the combat's
  // (a blow under way) where the chain would reach it.
  EXPECT_EQ(chained.api.fn_92(foe.id), 1);
  ASSERT_TRUE(direct(ScriptFn::fn_92, {foe.id}));
  EXPECT_EQ(result, 0);
  // fn_101 with 13 asks for the dialogue partner; with 2 the chain
  // reaches the combat.
  EXPECT_EQ(chained.api.fn_101(boss.id, 13), 0);
  // The boss is aggressive from creation, so the combat gives the roused stage 5 seen in the
  // table.
  EXPECT_EQ(chained.api.fn_101(boss.id, 2), 5);
  // get_char_item_if_equiped: the item system answers from its records
  // (the sabre is no item it gave), the combat from what the figure holds.
  EXPECT_EQ(chained.api.get_char_item_if_equiped(foe.id, kit::kKitSword), 0);
  // Counted as handled, so the chain's 0 is the item system's answer, not the combat's 1 below.
  EXPECT_EQ(chained.handledCalls[ScriptFn::get_char_item_if_equiped], 1u);
  ASSERT_TRUE(direct(ScriptFn::get_char_item_if_equiped, {foe.id, kit::kKitSword}));
  EXPECT_EQ(result, 1);
  // fn_83: mode 5 goes on to the fallback, mode 6 is the combat's.
  std::vector<std::int32_t> arguments{foe.id, 5};
  // handledCalls counts only calls some handler took: mode 5 leaves it at 0, while mode 6 raises
  // it to 1 and starts the foe's entrance.
  chained.api.callGeneric(ScriptFn::fn_83, arguments.data(), 2);
  EXPECT_EQ(chained.handledCalls[ScriptFn::fn_83], 0u);
  arguments[1] = 6;
  chained.api.callGeneric(ScriptFn::fn_83, arguments.data(), 2);
  EXPECT_EQ(chained.handledCalls[ScriptFn::fn_83], 1u);
  EXPECT_EQ(itsCombat.entranceSubjectId, foe.id);
}

TEST_F(CombatScriptCallsTest, TheTimerRestartsFromTheSecondCall) {
  std::int32_t result = 0;
  // The timer runs 350 ticks. Started at 1000, it has 150 left at 1200. The second call at 1200
  // starts it again, so 350 are left, and it reaches 0 at 1550.
  world.tickCount = 1000;
  call(ScriptFn::fn_308, {}, result);
  world.tickCount = 1200;
  EXPECT_EQ(combat.scriptTimerLeft(), 150);
  call(ScriptFn::fn_308, {}, result);
  EXPECT_EQ(combat.scriptTimerLeft(), 350);
  world.tickCount = 1550;
  EXPECT_EQ(combat.scriptTimerLeft(), 0);
}

// Waypoints are read as position arguments 12 apart: here the position
// handles of figures whose ids lie 12 apart.
TEST_F(CombatScriptCallsTest, WaypointsAreReadUntilOneCannotBe) {
  Figures f = figures();
  constexpr std::int32_t kFirst = 0xC00000;  // position handles begin at its
  // The three stones stand at x 10, 20 and 30 and take the ids kFirst, kFirst + 12 and kFirst +
  // 24, given as createCharacter's last argument.
  for (std::int32_t i = 0; i < 3; ++i) {
    world.createCharacter("nStein", {10.0f * static_cast<float>(i + 1), 0, 5}, 0.0f, -1, kFirst + 12 * i);
  }
  const auto handle = static_cast<std::int32_t>(static_cast<std::uint32_t>(kFirst) + kPositionHandleOffset);
  std::int32_t result = 0;
  // Mode 1 sets the address to the first stone's handle; mode 3 then reads at most the given count
  // of waypoints from it, 12 apart.
  ASSERT_TRUE(call(ScriptFn::fn_262, {f.jumper->id, 2, 1, handle}, result));
  ASSERT_TRUE(call(ScriptFn::fn_262, {f.jumper->id, 2, 3, 100}, result));
  // A reference into the jumper's record, read again after each later call.
  const std::vector<Vec3>& waypoints = recordOf(combat, f.jumper).waypoints;
  ASSERT_EQ(waypoints.size(), 3u);  // the fourth handle names nobody
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(waypoints[i].x, 10.0f * static_cast<float>(i + 1));
  // A count of 2 leaves two waypoints, so each read replaces the list rather than adding to it.
  ASSERT_TRUE(call(ScriptFn::fn_262, {f.jumper->id, 2, 3, 2}, result));
  EXPECT_EQ(waypoints.size(), 2u);
  // 64 at most: 70 figures 12 apart give 64 waypoints.
  for (std::int32_t i = 3; i < 70; ++i) world.createCharacter("nStein", {}, 0.0f, -1, kFirst + 12 * i);
  ASSERT_TRUE(call(ScriptFn::fn_262, {f.jumper->id, 2, 3, 100}, result));
  EXPECT_EQ(waypoints.size(), 64u);
}

// An address set near the top of the value range: the addresses after it
// would pass the limit, and the list ends there instead of wrapping.
TEST_F(CombatScriptCallsTest, WaypointAddressesNearTheLimitEndTheList) {
  Figures f = figures();
  std::int32_t result = 0;
  // Each start lies within 64 × 12 = 768 of INT_MAX, so reading 64 waypoints would take the
  // address past it; the list comes out empty every time.
  for (const std::int32_t address : {INT_MAX, INT_MAX - 12, INT_MAX - 700}) {
    SCOPED_TRACE(address);
    ASSERT_TRUE(call(ScriptFn::fn_262, {f.jumper->id, 2, 1, address}, result));
    ASSERT_TRUE(call(ScriptFn::fn_262, {f.jumper->id, 2, 3, 64}, result));
    EXPECT_TRUE(recordOf(combat, f.jumper).waypoints.empty());
  }
}

TEST_F(CombatScriptCallsTest, LevelUpGrowsByTheNamesFactor) {
  struct Case {
    const char* name;
    bool party;
    float factor;
  };
  // The expected growth factor for each name: the party member Mira takes 0.42, and wWache takes
  // 0, so it does not grow.
  const Case cases[] = {{"hWanderer", false, 0.42f}, {"nPilger", false, 0.352f}, {"fSchurke", false, 0.352f},
                        {"Mira", true, 0.42f},       {"wWache", false, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Character& figure = make(c.name, {});
    // inParty is set before the call, so the level-up sees a party member.
    if (c.party) figure.inParty = 1;
    // The stats before the call are the base that levelUpStats grows from, at level 4 with the
    // case's factor.
    const CharacterStats base = combat.statsOf(figure.id);
    std::int32_t result = 0;
    ASSERT_TRUE(call(ScriptFn::set_char_lvl, {figure.id, 4}, result));
    const CharacterStats grown = levelUpStats(base, 4, c.factor);
    const CharacterStats now = combat.statsOf(figure.id);
    EXPECT_EQ(now.level, 4);
    EXPECT_EQ(now.strength, grown.strength);
    EXPECT_EQ(now.armourClass, grown.armourClass);
    // The expected maximum is at least 1, and the level-up fills the hit points up to it.
    EXPECT_EQ(figure.maxHitPoints, std::max(grown.hitPoints, 1));
    EXPECT_EQ(figure.hitPoints, figure.maxHitPoints);
    EXPECT_EQ(figure.maxMagicPoints, grown.magic);
  }
  // A folder with stats grows from them; a dead figure stays at 0.
  Character& foe = grunt({});
  combat.die(*combat.findCombatant(foe.id), foe);
  std::int32_t result = 0;
  ASSERT_TRUE(call(ScriptFn::set_char_lvl, {foe.id, 5}, result));
  // The base comes from the kit's grunt stats table, field by field, rather than from statsOf, so
  // the level-up must have started from those stats.
  CharacterStats base;
  base.level = kit::kKitGruntStats[0];
  base.strength = kit::kKitGruntStats[1];
  base.dexterity = kit::kKitGruntStats[2];
  base.ranged = kit::kKitGruntStats[3];
  base.wisdom = kit::kKitGruntStats[4];
  base.constitution = kit::kKitGruntStats[5];
  base.hitPoints = kit::kKitGruntStats[6];
  base.magic = kit::kKitGruntStats[7];
  base.armourClass = kit::kKitGruntStats[8];
  const CharacterStats grown = levelUpStats(base, 5, 0.352f);
  EXPECT_EQ(combat.statsOf(foe.id).strength, grown.strength);
  // The maximum grows, but the dead grunt's hit points stay 0.
  EXPECT_EQ(foe.maxHitPoints, grown.hitPoints);
  EXPECT_EQ(foe.hitPoints, 0);
}

}  // namespace
}  // namespace halvex::game::test

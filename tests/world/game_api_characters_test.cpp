// The character functions, called from an assembled script in
// tessival/markt with the kit hero as the party and two more characters,
// a at the origin and b one unit along +x: what they answer, and what they
// do to the characters.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/world/engine_global_slot.h"
#include "engine/world/game_api_impl.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"
#include "tests/world/script_probe.h"
#include "tests/world/plain_dialogue.h"
#include "tests/world/word_limits.h"

namespace halvex::game::test {
namespace {

// Points of markt: on its ground (height 0), above it, far above it, on its
// island (no way there), and a line from (10, _, −100) to (10, _, 100).
constexpr const char* kCharacterData = R"(
  one:    word 1 0 0
  two:    word 2 500 0
  east:   word 50 0 0
  spot:   word 100 0 50
  high:   word -20 50 -60
  far:    word 30 400 -80
  island: word 390 40 -120
  line:   word 10 0 -100 10 0 100
  walk:   string "WALK"
  sprint: string "sprint"
  stand:  string "stand"
  nope:   string "gibtsnicht"
  idles:  pointer nope word 0 0 0 0 0 pointer walk word 0 0 0 0 0 pointer sprint word 1 0 0 0 0 word 0
)";

// Public: the tables' set-up functions reach into it.
class GameApiCharactersTest : public KitWorldTest {
 public:
  // Sinks, world and probe are built in their declaration order, so the sinks exist before the
  // World takes their addresses and the World exists before the probe assembles the data into it.
  GameApiCharactersTest()
      : world(root(), &sinks.audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies, plainDialogueRules()),
        probe(world, kCharacterData) {
    enterWithKitHero(world, kit::kKitMarket, -1);
    // Kept apart from a and b so the hero can be named in calls and restored separately.
    hero = world.heroId;
    a = world.createCharacter(game().companion.name, {0, 0, 0}, 0.0f, -1)->id;
    b = world.createCharacter("nbauer", {1, 0, 0}, 0.0f, -1)->id;
  }

  // The call with <a>, <b> and <hero> replaced by the ids.
  std::int32_t call(const std::string& text) {
    // Each call assembles and runs one statement in the probe's script and returns the value it
    // gives back.
    return probe.call(withIds(text, {{"<a>", a}, {"<b>", b}, {"<hero>", hero}}));
  }
  // The id must be of a character still in the world: the result of findCharacter is dereferenced
  // without a check.
  Character& character(std::int32_t id) { return *world.findCharacter(id); }
  PlainDialogue& dialogue() { return plainDialogue(world); }

  // Records every call to the sinks as text lines, which the tests compare with whole expected
  // lists.
  RecordingSinks sinks;
  World world;
  ScriptProbe probe;
  std::int32_t hero = 0;
  std::int32_t a = 0;
  std::int32_t b = 0;
};

// A row of the Answers table; want is a function so it can read ids that exist only once the
// fixture is built.
struct AnswerCase {
  const char* what;
  std::function<void(GameApiCharactersTest&)> setUp;
  std::string call;
  std::function<std::int32_t(GameApiCharactersTest&)> want;
};

// Wraps a constant as a want function for rows whose answer does not depend on the ids.
std::function<std::int32_t(GameApiCharactersTest&)> is(std::int32_t value) {
  return [value](GameApiCharactersTest&) { return value; };
}

TEST_F(GameApiCharactersTest, Answers) {
  // A non-empty path is what makes a character count as walking.
  const auto walking = [](GameApiCharactersTest& t) { t.character(t.a).path = {{5, 0, 5}}; };
  // playOnce marks a one-shot animation: the character is not standing, yet fn_92 answers 0 for
  // it.
  const auto oneShot = [](GameApiCharactersTest& t) { t.character(t.a).playOnce = 1; };
  const auto at = [](Vec3 p) { return [p](GameApiCharactersTest& t) { t.character(t.a).position = p; }; };
  // A dialogue line with a as partner; fn_101 with kind 13 answers 17 only for that partner.
  const auto talking = [](GameApiCharactersTest& t) {
    t.dialogue().dialogueState = kDialogueLine;
    t.dialogue().partnerId = t.a;
  };
  // 3e9 lies beyond the int32 range, so get_char_z saturates it to kMax and its negative to kMin.
  const float huge = 3.0e9f;
  // get_char_y turns a NaN coordinate into 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<AnswerCase> cases = {
      {"an unknown character stands", {}, "is_char_standing(5)", is(1)},
      {"and plays no animation", {}, "fn_92(5)", is(0)},
      {"standing", {}, "is_char_standing(<a>)", is(1)},
      {"walking", walking, "is_char_standing(<a>)", is(0)},
      {"walking, no animation", walking, "fn_92(<a>)", is(1)},
      {"a one-shot animation", oneShot, "is_char_standing(<a>)", is(0)},
      {"a one-shot animation plays", oneShot, "fn_92(<a>)", is(0)},
      {"the party stands", walking, "fn_139()", is(1)},
      {"the hero walks", [](auto& t) { t.character(t.hero).path = {{5, 0, 5}}; }, "fn_139()", is(0)},
      {"a dead hero's path",
       [](auto& t) {
         t.character(t.hero).path = {{5, 0, 5}};
         t.character(t.hero).dead = 1;
       },
       "fn_139()", is(1)},
      {"radius 0 counts as 1", {}, "is_char_at_pos(<a>, addr(one), 0)", is(1)},
      {"2 away is not within 1, whatever the height", {}, "is_char_at_pos(<a>, addr(two), 1)", is(0)},
      {"but within 2", {}, "is_char_at_pos(<a>, addr(two), 2)", is(1)},
      {"at a character's position handle", {}, "is_char_at_pos(<a>, call get_char_pos(<b>), 1)", is(1)},
      {"no position", {}, "is_char_at_pos(<a>, 5, 100)", is(0)},
      {"position handle", {}, "get_char_pos(<a>)", [](auto& t) { return t.a + 0xB400000; }},
      {"movement handle", {}, "get_char_movement_ptr(<b>)", [](auto& t) { return t.b + 0xB400000; }},
      {"no handle of an unknown character", {}, "get_char_pos(5)", is(0)},
      {"x rounds halves away from 0", at({2.5f, -1.5f, huge}), "get_char_x(<a>)", is(3)},
      {"y too", at({2.5f, -1.5f, huge}), "get_char_y(<a>)", is(-2)},
      {"z saturates", at({2.5f, -1.5f, huge}), "get_char_z(<a>)", is(kMax)},
      {"below too", at({-huge, nan, 0}), "get_char_x(<a>)", is(kMin)},
      {"not a number is 0", at({-huge, nan, 0}), "get_char_y(<a>)", is(0)},
      {"unknown", {}, "get_char_x(5)", is(0)},
      {"handle id", {}, "get_char_handle_id(<a>)", is(0x50000)},
      {"the first with the handle", {}, "is_char_handle_in_level(0x50000)", [](auto& t) { return t.a; }},
      {"dead ones too", [](auto& t) { t.character(t.a).dead = 1; }, "is_char_handle_in_level(0x50000)",
       [](auto& t) { return t.a; }},
      {"but not living ones only", [](auto& t) { t.character(t.a).dead = 1; }, "get_char_handle(0x50000)", is(0)},
      {"the selected hero", {}, "get_selected_hero()", [](auto& t) { return t.hero; }},
      {"none selected", [](auto& t) { t.world.selectedIndex = 3; }, "get_selected_hero()", is(0)},
      {"left of the line", {}, "fn_299(<a>, addr(line))", is(1)},
      {"right of it", at({20, 0, 0}), "fn_299(<a>, addr(line))", is(0)},
      {"no line", {}, "fn_299(<a>, 5)", is(0)},
      {"no partner without a dialogue", {}, "fn_101(<a>, 13)", is(0)},
      {"the partner", talking, "fn_101(<a>, 13)", is(17)},
      {"not the partner", talking, "fn_101(<b>, 13)", is(0)},
      {"clicked partner",
       [&](auto& t) {
         talking(t);
         t.world.setEngineGlobal(worldGlobalSlots().clickedCharacter, t.a);
       },
       "fn_295(<a>)", is(1)},
      {"partner not clicked", talking, "fn_295(<a>)", is(0)},
  };
  // Every row runs on the same fixture, so whatever a setUp may change is put back after the call.
  for (const AnswerCase& row : cases) {
    SCOPED_TRACE(row.what);
    GameApiCharactersTest& t = *this;
    // The copies are taken before setUp, so the restore undoes both the setUp and the call; b is
    // not saved, so no row may change it.
    Character saved = character(a);
    Character savedHero = character(hero);
    if (row.setUp) row.setUp(t);
    EXPECT_EQ(call(row.call), row.want(t)) << row.call;
    character(a) = saved;
    character(hero) = savedHero;
    world.selectedIndex = 0;
    dialogue().reset();
    // -1 leaves no character clicked, so fn_295 answers 0 again in the next row.
    world.setEngineGlobal(worldGlobalSlots().clickedCharacter, -1);
  }
}

// fn_101's other kinds are the combat's: passed on, not counted here.
TEST_F(GameApiCharactersTest, OtherKindsOfFn101GoToTheCombat) {
  // Entering markt and creating the characters already wrote lines; clearing leaves only the
  // forwarded call.
  sinks.lines.clear();
  EXPECT_EQ(call("fn_101(<a>, 5)"), 0);
  // The combat sink gets the function number and the arguments joined by a comma.
  EXPECT_EQ(sinks.lines, (std::vector<std::string>{"combat.handleScriptCall 101 " + std::to_string(a) + ",5"}));
  // A forwarded call is not entered in handledCalls.
  EXPECT_FALSE(world.handledCalls.contains(101));
}

TEST_F(GameApiCharactersTest, ThePartyIsWalkedFromItsFirstMember) {
  // The party now holds the hero, then a.
  world.party.push_back({a, 0});
  // get_vemur_char gives the first member and restarts the walk, so the next call gives a, then 0
  // for every call after the end.
  EXPECT_EQ(call("get_vemur_char()"), hero);
  EXPECT_EQ(call("get_next_char_from_list()"), a);
  EXPECT_EQ(call("get_next_char_from_list()"), 0);
  EXPECT_EQ(call("get_next_char_from_list()"), 0);
  EXPECT_EQ(call("get_vemur_char()"), hero);
  EXPECT_EQ(call("get_next_char_from_list()"), a);
  world.party.clear();
  // With an empty party get_vemur_char still answers the hero.
  EXPECT_EQ(call("get_vemur_char()"), hero) << "the hero without a party";
}

struct MoveCase {
  const char* what;
  std::function<void(GameApiCharactersTest&)> setUp;
  std::string call;
  // The expected describe(a) text after the call, not the character itself.
  std::string a;  // describe(a) afterwards
};

// "pos <x,y,z> facing <degrees> path <last point>|- direct <0|1> run <0|1>
// exit <door> follow <0|b|other>".
std::string describe(const Character& c, std::int32_t b) {
  // followId is named by role (0, b or other), so the expected strings hold whatever ids the World
  // hands out.
  const std::string follow = c.followId == 0 ? "0" : c.followId == b ? "b" : "other";
  return "pos " + callArgument(c.position) + " facing " + callArgument(static_cast<std::int64_t>(c.facing)) +
         " path " + (c.path.empty() ? std::string("-") : callArgument(c.path.back())) + " direct " +
         callArgument(static_cast<std::int64_t>(c.directMove)) + " run " +
         callArgument(static_cast<std::int64_t>(c.running)) + " exit " + callArgument(std::int64_t{c.exitToTake}) +
         " follow " + follow;
}

TEST_F(GameApiCharactersTest, Moves) {
  // Setting an exit first shows which moves clear it to -1 (a walk to a point, an approach, a
  // stop) and which keep it (a failed walk, a flight, fn_43, a teleport).
  const auto leaving = [](GameApiCharactersTest& t) { t.character(t.a).exitToTake = 2; };
  // Approaches measure from b's position: at 100 and radius 30 the path ends at 70, at 0.5 (closer
  // than 1) it ends at b itself, and at 20 (inside the radius) it ends where a stands.
  const auto bAt = [](Vec3 p) { return [p](GameApiCharactersTest& t) { t.character(t.b).position = p; }; };
  // 33 degrees tells whether a move turns a: a teleport keeps it and so does turning to its own
  // position.
  const auto turned = [](GameApiCharactersTest& t) { t.character(t.a).facing = 33; };
  const std::vector<MoveCase> cases = {
      {"walk to a point", leaving, "char_walk_to(<a>, 100, 0, 50)",
       "pos 0,0,0 facing 0 path 100,0,50 direct 0 run 0 exit -1 follow 0"},
      {"walk to a position", leaving, "char_walk_to_pos(<a>, addr(spot))",
       "pos 0,0,0 facing 0 path 100,0,50 direct 0 run 0 exit -1 follow 0"},
      {"a walk without position", leaving, "char_walk_to_pos(<a>, 5)",
       "pos 0,0,0 facing 0 path - direct 0 run 0 exit 2 follow 0"},
      {"fly, running", leaving, "fly_to_pos(<a>, 7, addr(island))",
       "pos 0,0,0 facing 0 path 390,40,-120 direct 1 run 1 exit 2 follow 0"},
      {"approach, stopping 30 short", bAt({100, 0, 0}), "char_approach_char_pos(<a>, <b>, 30)",
       "pos 0,0,0 facing 0 path 70,0,0 direct 0 run 0 exit -1 follow 0"},
      {"approach from 0.5 away goes to b itself", bAt({0.5f, 0, 0}), "char_approach_char_pos(<a>, <b>, 30)",
       "pos 0,0,0 facing 0 path 0.5,0,0 direct 0 run 0 exit -1 follow 0"},
      {"approach within the radius stays", bAt({20, 0, 0}), "char_approach_char_pos(<a>, <b>, 30)",
       "pos 0,0,0 facing 0 path 0,0,0 direct 0 run 0 exit -1 follow 0"},
      {"to an exit's point B, the exit kept", leaving, "fn_43(<a>, 2)",
       "pos 0,0,0 facing 0 path 200,30,230 direct 0 run 0 exit 2 follow 0"},
      {"no such exit", leaving, "fn_43(<a>, 9)", "pos 0,0,0 facing 0 path - direct 0 run 0 exit 2 follow 0"},
      {"stop",
       [&](auto& t) {
         leaving(t);
         t.character(t.a).path = {{5, 0, 5}};
       },
       "char_stop(<a>)",
       "pos 0,0,0 facing 0 path - direct 0 run 0 exit -1 follow 0"},
      {"run", {}, "set_char_running(<a>)", "pos 0,0,0 facing 0 path - direct 0 run 1 exit -1 follow 0"},
      {"walk", [](auto& t) { t.character(t.a).running = 1; }, "set_char_walking(<a>)",
       "pos 0,0,0 facing 0 path - direct 0 run 0 exit -1 follow 0"},
      {"follow", {}, "char_follow_char(<a>, <b>)", "pos 0,0,0 facing 0 path - direct 0 run 0 exit -1 follow b"},
      {"follow no one", [](auto& t) { t.character(t.a).followId = t.b; }, "char_follow_char(<a>, 5)",
       "pos 0,0,0 facing 0 path - direct 0 run 0 exit -1 follow 0"},
      {"unfollow", [](auto& t) { t.character(t.a).followId = t.b; }, "char_unfollow_char(<a>)",
       "pos 0,0,0 facing 0 path - direct 0 run 0 exit -1 follow 0"},
      {"teleport onto the floor below",
       [&](auto& t) {
         turned(t);
         leaving(t);
         t.character(t.a).path = {{5, 0, 5}};
       },
       "char_teleport_to_pos(<a>, addr(high), 0)", "pos -20,0,-60 facing 33 path - direct 0 run 0 exit 2 follow 0"},
      {"teleport too high above the floor", {}, "char_teleport_to_pos(<a>, addr(far), 0)",
       "pos 30,400,-80 facing 0 path - direct 0 run 0 exit -1 follow 0"},
      {"turn", {}, "char_turn_to_pos(<a>, addr(east))", "pos 0,0,0 facing 90 path - direct 0 run 0 exit -1 follow 0"},
      {"turn to itself", turned, "char_turn_to_pos(<a>, call get_char_pos(<a>))",
       "pos 0,0,0 facing 33 path - direct 0 run 0 exit -1 follow 0"},
      {"face each other", {}, "chars_face_opposite(<a>, <b>)",
       "pos 0,0,0 facing 90 path - direct 0 run 0 exit -1 follow 0"},
  };
  // Both a and b are restored after each row, since approaches and facing each other change b.
  for (const MoveCase& row : cases) {
    SCOPED_TRACE(row.what);
    const Character savedA = character(a);
    const Character savedB = character(b);
    if (row.setUp) row.setUp(*this);
    call(row.call);
    EXPECT_EQ(describe(character(a), b), row.a) << row.call;
    character(a) = savedA;
    character(b) = savedB;
  }
  // Run once more after the table so b's side of chars_face_opposite can be checked: a turns to
  // 90, b to -90.
  call("chars_face_opposite(<a>, <b>)");
  EXPECT_EQ(character(b).facing, -90.0f);
}

TEST_F(GameApiCharactersTest, AWalkWithoutAWayIsLogged) {
  CapturedLog log;
  character(a).path = {{5, 0, 5}};
  // The island is on no floor that connects with a, so no path is found and a's old path is
  // dropped.
  call("char_walk_to(<a>, 390, 40, -120)");  // the island
  EXPECT_TRUE(character(a).path.empty());
  // The log line names the function and the character that had no way.
  EXPECT_EQ(log.lines().back(), "char_walk_to: kein Weg für HISMERA");
}

TEST_F(GameApiCharactersTest, WaypointsAreTheWorldsAndTheCharactersOwn) {
  // create_waypoint answers the index of the new point in the world's list, counting from 0.
  EXPECT_EQ(call("create_waypoint(1, 2, 3)"), 0);
  EXPECT_EQ(call("create_waypoint(-4, 5, -6)"), 1);
  EXPECT_EQ(callArgument(world.waypoints), "1,2,3;-4,5,-6");
  call("add_waypoint_to_char(<a>, 1)");
  call("add_waypoint_to_char(<a>, 0)");
  // 5 is no character, so nothing is added.
  call("add_waypoint_to_char(5, 0)");
  EXPECT_EQ(character(a).waypointNumbers, (std::vector<std::int32_t>{1, 0}));
  call("clear_char_waypoints()");
  // clear_char_waypoints empties the world's list only; each character keeps its own numbers.
  EXPECT_TRUE(world.waypoints.empty());
  EXPECT_EQ(character(a).waypointNumbers, (std::vector<std::int32_t>{1, 0}));
}

TEST_F(GameApiCharactersTest, AnimationsLoadedByNameOrHandlePlayOnce) {
  // load_anim hands out 0xD00000 plus the number of loads so far, so loading the same name twice
  // gives two handles.
  const std::int32_t walk = call("load_anim(addr(walk))");
  const std::int32_t again = call("load_anim(addr(walk))");
  const std::int32_t sprint = call("load_anim(addr(sprint))");
  EXPECT_EQ(walk, 0xD00000);
  EXPECT_EQ(again, 0xD00001);
  EXPECT_EQ(sprint, 0xD00002);

  // play_char_anim sets the animation file and its length, marks it one-shot, sets motion state 3
  // and drops the path; the lambda gives all of that as text.
  const auto play = [&](const std::string& animation) {
    Character& c = character(a);
    c.path = {{5, 0, 5}};
    call("play_char_anim(<a>, " + animation + ", 0)");
    return c.animation + " " + std::to_string(c.animationLength) + " once " + std::to_string(c.playOnce) +
           " state " + std::to_string(c.motionState) + " path " + std::to_string(c.path.size());
  };
  EXPECT_EQ(play(std::to_string(walk)), "chars/anims/walk.anm 21 once 1 state 3 path 0");
  EXPECT_EQ(play(std::to_string(sprint)), "chars/ismera/sprint.an2 16 once 1 state 3 path 0");
  EXPECT_EQ(play(std::to_string(again)), "chars/anims/walk.anm 21 once 1 state 3 path 0");
  // A name given by address is looked up directly, without a handle.
  EXPECT_EQ(play("addr(stand)"), "chars/anims/stand.anm 1 once 1 state 3 path 0");

  CapturedLog log;
  // A missing animation falls back to stand.anm but leaves the path, and is logged.
  EXPECT_EQ(play("addr(nope)"), "chars/anims/stand.anm 1 once 1 state 3 path 1");
  // 0xD00003 was never handed out, so it has no name; the log line shows the empty name.
  EXPECT_EQ(play("0xD00003"), "chars/anims/stand.anm 1 once 1 state 3 path 1");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"play_char_anim: Animation gibtsnicht für HISMERA fehlt",
                                                   "play_char_anim: Animation  für HISMERA fehlt"}));
  // reset forgets every loaded name, so handles start again from 0xD00000.
  world.api.reset();
  EXPECT_EQ(call("load_anim(addr(sprint))"), 0xD00000) << "a reset forgets the names";
}

// The table's entries: a missing animation, walk (second word 0), sprint
// (second word 1: skipped); a 0 ends it.
TEST_F(GameApiCharactersTest, TheIdleAnimationIsTheLastLoadableEntryOfATable) {
  call("load_char_anim(<a>, addr(idles))");
  // The missing first entry and the skipped sprint leave walk as the last one loaded.
  EXPECT_EQ(character(a).idleAnimation, "chars/anims/walk.anm");
  EXPECT_EQ(character(a).idleLength, 21);
  character(b).idleAnimation = "unverändert";
  // 5 is no table, so b's idle animation stays as it was.
  call("load_char_anim(<b>, 5)");
  EXPECT_EQ(character(b).idleAnimation, "unverändert");
}

TEST_F(GameApiCharactersTest, InvisibilityAndAnotherModelAreTypedWords) {
  // Flags are typed words of the character; 0x11 stands for bits already set.
  world.variables.setObjectWord(a, kCharacterWordKind, kCharacterFlagsWord, 0x11);
  call("fn_170(<a>)");
  // fn_170 ORs in 0x400000 and keeps the other bits: 0x11 becomes 0x400011.
  EXPECT_EQ(world.variables.getObjectWord(a, kCharacterWordKind, kCharacterFlagsWord), 0x400011);
  // An unknown id gets no word written.
  call("fn_170(5)");
  EXPECT_EQ(world.variables.getObjectWord(5, kCharacterWordKind, kCharacterFlagsWord), 0);

  // The handle 0x70000 selects another model, whose file the World then gives as the character's
  // model name.
  call("fn_141(<a>, 0x70000)");
  EXPECT_EQ(world.characterModelName(character(a)), "chars/kiste/kiste.chr");
  // Its own handle 0x50000 resets the stored model handle to 0, so the model name falls back to
  // the character's own.
  call("fn_141(<a>, 0x50000)");  // its own handle
  EXPECT_EQ(world.variables.getObjectWord(a, kCharacterWordKind, kModelHandleWord), 0);
  EXPECT_EQ(world.characterModelName(character(a)), "chars/ismera/ismera.chr");
}

TEST_F(GameApiCharactersTest, RemovingKeepsTheHeroAndTakesOthersOutOfThePartyAndTheRoom) {
  character(a).inParty = 1;
  world.party.push_back({a, 0});
  // The hero is never removed, and an unknown id changes nothing, so the party keeps both members.
  call("remove_char(<hero>)");
  call("remove_char(5)");
  EXPECT_EQ(character(hero).removed, 0);
  EXPECT_EQ(world.party.size(), 2u);

  // Index 1 selects a as the leader; removing it must still leave the hero as the only member.
  world.selectedIndex = 1;  // a leads
  call("remove_char(<a>)");
  ASSERT_EQ(world.party.size(), 1u);
  EXPECT_EQ(world.party[0].characterId, hero);
  EXPECT_EQ(character(a).inParty, 0);
  EXPECT_EQ(character(a).removed, 1);
  // remove_char only marks a as removed; the character is taken out of the world on the next tick.
  world.tick();
  EXPECT_EQ(world.findCharacter(a), nullptr);
  EXPECT_NE(world.findCharacter(b), nullptr);
}

// A character linked to the game history leaves; fn_221 lets it join the
// party again, with the values it had and its typed values (kind 3).
TEST_F(GameApiCharactersTest, ALinkedCharacterJoinsAgainWithItsValues) {
  Character& linked = character(a);
  linked.maxHitPoints = 77;
  linked.magicPoints = 12;
  linked.maxMagicPoints = 30;
  // Typed word 28 of kind 3 is what the joining character gets as its hit points.
  world.variables.setObjectWord(a, 3, 28, 50);
  // The link appends the character's name with 0 to the story history; an unknown id appends
  // nothing.
  call("create_char_game_history_link(<a>)");
  call("create_char_game_history_link(5)");
  EXPECT_EQ(world.storyState.history, (std::vector<HistoryEntry>{{game().companion.name, 0}}));
  call("remove_char(<a>)");
  world.tick();
  ASSERT_EQ(world.findCharacter(a), nullptr);

  // fn_221 takes the entry out of the history and creates a new character with a new id, carrying
  // the maximum hit points and both magic values over.
  call("fn_221()");
  EXPECT_TRUE(world.storyState.history.empty());
  ASSERT_EQ(world.party.size(), 2u);
  const Character& back = character(world.party[1].characterId);
  EXPECT_NE(back.id, a);
  EXPECT_EQ(back.name, game().companion.name);
  EXPECT_EQ(back.maxHitPoints, 77);
  EXPECT_EQ(back.magicPoints, 12);
  EXPECT_EQ(back.maxMagicPoints, 30);
  EXPECT_EQ(back.hitPoints, 50);
  call("fn_221()");
  EXPECT_EQ(world.party.size(), 2u) << "nobody waits any more";
}

}  // namespace
}  // namespace halvex::game::test

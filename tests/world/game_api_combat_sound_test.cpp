// The combat, enemy, sound, scrolling and dialogue functions called from an
// assembled script in tessival/markt, on the World's own combat, magic and
// dialogue with a recording sound sink: their answers and what they leave
// in the World. Every row starts from a World that has just entered markt,
// with the kit companion a at the origin and a farmer b at (200, 0, 0).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/rules/game_world_rules.h"
#include "engine/script/script_function_table.h"
#include "tests/kit/kit_market_scene.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"
#include "tests/world/script_probe.h"
#include "tests/world/plain_dialogue.h"

namespace halvex::game::test {
namespace {

// song holds markt's own music name in capitals, other some other music; spot and high are points
// as in the characters' tests.
constexpr const char* kCombatSoundData = R"(
  spot:  word 100 0 50
  high:  word -20 50 -60
  song:  string "MARKT"
  other: string "Hafen"
)";

struct CombatSoundScene {
  explicit CombatSoundScene(const DataRoot& root)
      : world(root, &sinks.audio, nullptr, nullptr, nullptr, nullptr, plainDialogueRules(gameWorldRules())), probe(world, kCombatSoundData) {
    enterWithKitHero(world, kit::kKitMarket, -1);
    a = world.createCharacter(kit::kitGame().companion.name, {0, 0, 0}, 0.0f, -1)->id;
    b = world.createCharacter("nbauer", {200, 0, 0}, 0.0f, -1)->id;
    // Entering markt already played its music and fountain; clearing leaves only the lines of the
    // row's own calls.
    sinks.lines.clear();
  }
  Character& character(std::int32_t id) { return *world.findCharacter(id); }
  // The character made last: ids are handed out in ascending order.
  Character& made() { return world.characters.rbegin()->second; }
  PlainDialogue& dialogue() { return plainDialogue(world); }

  RecordingSinks sinks;
  World world;
  ScriptProbe probe;
  std::int32_t a = 0;
  std::int32_t b = 0;
};

struct CombatSoundCase {
  const char* what;
  std::function<void(CombatSoundScene&)> setUp;
  std::string before;  // statements run first, in the same script
  std::string call;    // <a> and <b> stand for the ids
  std::function<std::int32_t(CombatSoundScene&)> result;
  std::function<void(CombatSoundScene&)> check;
};

// Wraps a constant as the result for rows whose answer does not depend on the scene.
std::function<std::int32_t(CombatSoundScene&)> returns(std::int32_t value) {
  return [value](CombatSoundScene&) { return value; };
}

// The id of the character made last.
std::int32_t newestId(CombatSoundScene& s) { return s.world.characters.rbegin()->first; }

// Compares the whole list of sink lines, so no more calls than the ones given may have reached the
// sink.
std::function<void(CombatSoundScene&)> audio(std::vector<std::string> want) {
  return [want](CombatSoundScene& s) { EXPECT_EQ(s.sinks.lines, want); };
}

class GameApiCombatSoundTest : public KitWorldTest {
 protected:
  // A new scene for each row, so nothing a row changes reaches the next one.
  void run(const std::vector<CombatSoundCase>& cases) {
    for (const CombatSoundCase& row : cases) {
      SCOPED_TRACE(row.what);
      CombatSoundScene scene(root());
      if (row.setUp) row.setUp(scene);
      const std::vector<std::pair<std::string, std::int32_t>> ids = {{"<a>", scene.a}, {"<b>", scene.b}};
      // before and call run in one script, so a value stored by before (such as probeResult) is
      // there for the call.
      const std::int32_t result = scene.probe.call(withIds(row.call, ids), withIds(row.before, ids));
      // The result function is called only after the call, so it can read ids the call created.
      EXPECT_EQ(result, row.result(scene)) << row.call;
      if (row.check) row.check(scene);
    }
  }
};

TEST_F(GameApiCombatSoundTest, SoundAndMusic) {
  const kit::KitMarketScene& market = kit::kitMarketScene();
  const std::vector<CombatSoundCase> cases = {
      {"the music playing, named in capitals", {}, "", "play_bgm(addr(song))", returns(0), audio({})},
      {"other music",
       {},
       "",
       "play_bgm(addr(other))",
       returns(1),
       [](CombatSoundScene& s) {
         EXPECT_EQ(s.world.musicName, "Hafen");
         EXPECT_EQ(s.sinks.lines, (CallLines{"audio.setMusic Hafen"}));
       }},
      {"stopped, the same music starts again",
       {},
       "call stop_bgm(0)",
       "play_bgm(addr(song))",
       returns(1),
       [](CombatSoundScene& s) {
         EXPECT_EQ(s.world.musicName, "MARKT");
         // stop_bgm sends an empty music name; after that the same name counts as new and starts
         // again.
         EXPECT_EQ(s.sinks.lines, (CallLines{"audio.setMusic ", "audio.setMusic MARKT"}));
       }},
      {"a sound once is not kept",
       {},
       "",
       "play_loaded_sound(3, 0, 1, addr(spot))",
       returns(0xE00002),
       [](CombatSoundScene& s) { EXPECT_FALSE(s.world.loopingSounds.contains(0xE00002)); }},
      {"a looping one is",
       {},
       "",
       "play_loaded_sound(3, -1, 1, addr(spot))",
       returns(0xE00002),
       [](CombatSoundScene& s) {
         const LoopingSound& sound = s.world.loopingSounds.at(0xE00002);
         EXPECT_EQ(sound.soundSet, 1);
         EXPECT_EQ(sound.soundNumber, 3);
         EXPECT_EQ(sound.hasPosition, 1);
         EXPECT_EQ(callArgument(sound.position), "100,0,50");
       }},
      {"until it is stopped",
       {},
       "word(probeResult) = call play_loaded_sound(3, -1, 1, 0)",
       "stop_playing_sound(word(probeResult))",
       returns(0),
       [&](CombatSoundScene& s) {
         EXPECT_FALSE(s.world.loopingSounds.contains(0xE00002));
         EXPECT_TRUE(s.world.loopingSounds.contains(0xE00001)) << "markt's own fountain";
       }},
      {"or the room changes",
       {},
       "",
       "play_loaded_sound(3, -1, 1, 0)",
       returns(0xE00002),
       [&](CombatSoundScene& s) {
         EXPECT_EQ(s.world.loopingSounds.size(), 2u);
         // Changing rooms stops every looping sound, the fountain included.
         s.world.changeRoom(kit::kKitStartRoom, 1, true);
         EXPECT_TRUE(s.world.loopingSounds.empty());
       }},
      {"markt's fountain",
       {},
       "",
       "load_sound_set(1)",
       returns(0),
       [&](CombatSoundScene& s) {
         const LoopingSound& sound = s.world.loopingSounds.at(0xE00001);
         EXPECT_EQ(sound.soundNumber, market.sound);
         EXPECT_EQ(s.world.musicName, market.music);
       }},
  };
  run(cases);
}

TEST_F(GameApiCombatSoundTest, EnemiesAndStrikes) {
  const kit::KitCharacter& enemy = game().enemy;
  const kit::KitExit& door = game().markt.exit(1);
  const std::vector<CombatSoundCase> cases = {
      {"a type without template",
       {},
       "",
       "create_enemy(9, 4, addr(high), 90)",
       newestId,
       [](CombatSoundScene& s) {
         const Character& c = s.made();
         EXPECT_EQ(c.name, "gegner9");
         EXPECT_EQ(c.animationSet, nullptr);
         EXPECT_TRUE(c.idleAnimation.empty() && c.animation.empty());
         EXPECT_EQ(c.hostile, 1);
         EXPECT_EQ(c.inParty, 0);
         // high lies 50 above the floor, so the enemy is set down on the floor below.
         EXPECT_EQ(callArgument(c.position), "-20,0,-60");  // on the floor below
         EXPECT_EQ(c.facing, 90.0f);
       }},
      {"the kit enemy",
       {},
       "",
       "create_enemy(2, 4, 5, 0)",
       newestId,
       [&](CombatSoundScene& s) {
         const Character& c = s.made();
         EXPECT_EQ(c.name, enemy.name);
         EXPECT_NE(c.animationSet, nullptr);
         EXPECT_EQ(callArgument(c.position), "0,0,0");  // no position
         EXPECT_EQ(s.world.combatSystem()->kindLetterOf(c.id), 'f');
       }},
      {"through a door: in at its approach point, walking to its arrival point",
       {},
       "",
       "create_enemy_through_door(9, 0, 1, 0)",
       newestId,
       [&](CombatSoundScene& s) {
         const Character& c = s.made();
         EXPECT_NEAR(c.position.x, door.points.b.x, 1e-3);
         EXPECT_NEAR(c.position.z, door.points.b.z, 1e-3);
         ASSERT_FALSE(c.path.empty());
         EXPECT_NEAR(c.path.back().x, door.points.c.x, 1e-3);
         EXPECT_EQ(c.inParty, 0);
       }},
      {"a door without door set",
       {},
       "",
       "create_enemy_through_door(9, 0, 7, 0)",
       newestId,
       [](CombatSoundScene& s) {
         EXPECT_EQ(callArgument(s.made().position), "0,0,0");
         EXPECT_TRUE(s.made().path.empty());
       }},
      {"other calls of 207 are passed on uncounted",
       {},
       "",
       "fn_207(1, 2, 3, 4)",
       returns(0),
       [](CombatSoundScene& s) {
         EXPECT_FALSE(s.world.handledCalls.contains(ScriptFn::fn_207));
         EXPECT_EQ(s.world.api.callCounts.at(ScriptFn::fn_207), 1u);
       }},
      {"the strike is counted",
       {},
       "",
       "fn_207(fnref(169), fnref(179), -1000, 0)",
       returns(0),
       [](CombatSoundScene& s) { EXPECT_EQ(s.world.handledCalls.at(ScriptFn::fn_207), 1u); }},
      {"an unknown generator is finished", {}, "", "fn_9(5)", returns(1), {}},
      {"by fn_10 too", {}, "", "fn_10(5)", returns(1), {}},
      {"and spawns nothing", {}, "", "fn_290(5)", returns(0), {}},
      {"by fn_291 neither", {}, "", "fn_291(5)", returns(0), {}},
      {"a is walked 120 short of b",
       {},
       "",
       "fn_25(<a>, <b>)",
       returns(0),
       [](CombatSoundScene& s) {
         ASSERT_FALSE(s.character(s.a).path.empty());
         EXPECT_EQ(callArgument(s.character(s.a).path.back()), "80,0,0");
       }},
      {"not to itself", {}, "", "fn_25(<a>, <a>)", returns(0), [](CombatSoundScene& s) { EXPECT_TRUE(s.character(s.a).path.empty()); }},
      {"the combat kills",
       {},
       "",
       "kill_char(<b>)",
       returns(0),
       [](CombatSoundScene& s) {
         EXPECT_EQ(s.character(s.b).dead, 1);
         EXPECT_EQ(s.character(s.b).removed, 0);
       }},
  };
  run(cases);
}

TEST_F(GameApiCombatSoundTest, ScrollingAndDialogueAnswers) {
  // A scroll is checked against scrollCentring of the same point: the origin where a stands when
  // it is followed, spot otherwise.
  const auto scroll = [](std::int32_t speed, bool follows) {
    return [speed, follows](CombatSoundScene& s) {
      const ForcedScroll& f = s.world.forcedScroll;
      EXPECT_EQ(f.active, 1);
      EXPECT_EQ(f.speed, speed);
      EXPECT_EQ(f.followId, follows ? s.a : 0);
      std::int32_t x = 0;
      std::int32_t y = 0;
      ASSERT_TRUE(s.world.scrollCentring(follows ? Vec3{0, 0, 0} : Vec3{100, 0, 50}, x, y));
      EXPECT_EQ(f.targetX, x);
      EXPECT_EQ(f.targetY, y);
    };
  };
  const auto noScroll = [](CombatSoundScene& s) { EXPECT_EQ(s.world.forcedScroll.active, 0); };
  // Sets the dialogue state with a pause of 25 and a last reply of 1, so fn_109 and fn_74 show
  // which of them each state gives.
  const auto state = [](std::uint8_t value) {
    return [value](CombatSoundScene& s) {
      s.dialogue().dialogueState = value;
      s.dialogue().pause = 25;
      s.dialogue().lastReply = 1;
    };
  };
  const std::vector<CombatSoundCase> cases = {
      {"not scrolling", {}, "", "is_not_force_scrolling()", returns(1), noScroll},
      {"to a point at the default step", {}, "", "force_scroll_to_pos(addr(spot))", returns(0), scroll(0, false)},
      {"then scrolling", {}, "call force_scroll_to_pos(addr(spot))", "is_not_force_scrolling()", returns(0), {}},
      {"no point", {}, "", "force_scroll_to_pos(5)", returns(0), noScroll},
      {"following a character", {}, "", "fn_288(<a>, 0x20000)", returns(0), scroll(0x20000, true)},
      {"or its position handle", {}, "", "fn_288(call get_char_pos(<a>), 0x20000)", returns(0), scroll(0x20000, true)},
      {"or to a point", {}, "", "fn_288(addr(spot), 0x20000)", returns(0), scroll(0x20000, false)},
      {"nothing at speed 0", {}, "", "set_input_sys_2_if_pos_occupied(addr(spot), 0)", returns(0), noScroll},
      {"to a point at a speed",
       {},
       "",
       "set_input_sys_2_if_pos_occupied(addr(spot), 0x8000)",
       returns(0),
       scroll(0x8000, false)},
      {"no dialogue, no pause", state(kDialogueNone), "", "fn_109()", returns(0), {}},
      {"paused", state(kDialoguePause), "", "fn_109()", returns(25), {}},
      {"speaking", state(kDialogueLine), "", "fn_109()", returns(64), {}},
      {"the answer", state(kDialogueQuestion), "", "fn_74()", returns(1), {}},
      {"forgotten", state(kDialogueQuestion), "call fn_219()", "fn_74()", returns(-1), {}},
  };
  run(cases);
}

}  // namespace
}  // namespace halvex::game::test

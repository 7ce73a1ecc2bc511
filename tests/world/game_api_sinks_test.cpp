// What the script functions pass to the sinks and systems: each call from
// an assembled script in tessival/markt, with recording sinks, magic and
// dialogue, and the lines they record; then the same calls on the World's
// own minimal systems, seen in their state.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/rules/combat_system.h"
#include "engine/rules/game_world_rules.h"
#include "engine/rules/magic_system.h"
#include "engine/script/script_function_table.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"
#include "tests/world/script_probe.h"

namespace halvex::game::test {
namespace {

// Points of markt's ground, a list of two of them, names and a line from
// (10, _, −100) to (10, _, 100).
constexpr const char* kSinkData = R"(
  spot:   word 100 0 50
  high:   word -20 50 -60
  points: pointer spot pointer high word 0
  fx:     string "funken"
  sjet:   string "sjet"
  song:   string "Marktlied"
  film:   string "Ende"
  event:  string "markt"
  kind:   string "gruss"
  line:   word 10 0 -100 10 0 100
)";

WorldRules recordingRules(CallLines& lines) {
  WorldRules rules;
  rules.magic = [&lines](World&) { return std::make_unique<RecordingMagic>(lines); };
  rules.dialogue = [&lines](World&) { return std::make_unique<RecordingDialogue>(lines); };
  return rules;
}

// The characters: a (the kit companion) at the origin, and two enemies by
// name, f1 left of x = 0 and f2 right of it.
class GameApiSinksTest : public KitWorldTest {
 protected:
  GameApiSinksTest()
      : world(root(), &sinks.audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies,
              recordingRules(sinks.lines)),
        probe(world, kSinkData) {
    enterWithKitHero(world, kit::kKitMarket, -1);
    names = {{"<hero>", world.heroId},
             {"<a>", world.createCharacter(game().companion.name, {0, 0, 0}, 0.0f, -1)->id},
             {"<f1>", world.createCharacter("fbandit", {-50, 0, 0}, 0.0f, -1)->id},
             {"<f2>", world.createCharacter("fbandit", {50, 0, 0}, 0.0f, -1)->id}};
  }

  std::int32_t id(const std::string& key) const { return std::stoi(withIds(key, names)); }

  RecordingSinks sinks;
  World world;
  ScriptProbe probe;
  std::vector<std::pair<std::string, std::int32_t>> names;
};

struct SinkCase {
  std::string call;
  CallLines lines;  // with <hero>, <a>, <f1>, <f2> for the ids
};

TEST_F(GameApiSinksTest, EachCallReachesItsSinkWithItsArguments) {
  // The item sink takes every item function.
  for (const std::uint32_t n : {6u,   20u,  48u,  56u,  66u,  96u,  97u,  104u, 125u, 134u, 142u, 154u, 155u,
                                174u, 175u, 176u, 181u, 182u, 184u, 202u, 229u, 247u, 248u, 249u, 253u, 272u}) {
    sinks.items.scriptAnswers[n] = 1;
  }
  const std::vector<SinkCase> cases = {
      // Items, passed on as the script gave them.
      {"add_item_to_char(<a>, 4, 1, 0)", {"items.handleScriptCall 6 <a>,4,1,0"}},
      {"fn_20(1, 2)", {"items.handleScriptCall 20 1,2"}},
      {"create_item(7)", {"items.handleScriptCall 48 7"}},
      {"fn_56(1, 2)", {"items.handleScriptCall 56 1,2"}},
      {"fn_66(1, 2)", {"items.handleScriptCall 66 1,2"}},
      {"fn_96(1, 2)", {"items.handleScriptCall 96 1,2"}},
      {"char_remove_magic_and_weapons(<a>)", {"items.handleScriptCall 97 <a>"}},
      {"fn_104(1)", {"items.handleScriptCall 104 1"}},
      {"fn_125(1)", {"items.handleScriptCall 125 1"}},
      {"fn_134()", {"items.handleScriptCall 134 -"}},
      {"fn_142()", {"items.handleScriptCall 142 -"}},
      {"put_item_in_position(5, 3, 1, 0)", {"items.handleScriptCall 154 5,3,1,0"}},
      {"fn_155(1, 2, 3)", {"items.handleScriptCall 155 1,2,3"}},
      {"get_char_item_if_equiped(<a>, 4)", {"items.handleScriptCall 174 <a>,4"}},
      {"fn_175(1)", {"items.handleScriptCall 175 1"}},
      {"get_char_item_if_exists(<a>, 4)", {"items.handleScriptCall 176 <a>,4"}},
      {"remove_item_from_pie(9)", {"items.handleScriptCall 181 9"}},
      {"fn_182(1, 2)", {"items.handleScriptCall 182 1,2"}},
      {"load_item(4)", {"items.handleScriptCall 184 4"}},
      {"fn_202(1, 2, 3)", {"items.handleScriptCall 202 1,2,3"}},
      {"toggle_or_use_char_item(<a>, 9)", {"items.handleScriptCall 229 <a>,9"}},
      {"fn_247(1, 2)", {"items.handleScriptCall 247 1,2"}},
      {"fn_248(107, 2)", {"items.handleScriptCall 248 107,2"}},
      {"fn_249(1, 2)", {"items.handleScriptCall 249 1,2"}},
      {"fn_253(1, 2)", {"items.handleScriptCall 253 1,2"}},
      {"fn_272(1)", {"items.handleScriptCall 272 1"}},
      // Combat and effects.
      {"char_attack(<a>, <f1>)", {"combat.setTarget <a> <f1> 0"}},
      {"kill_char(<a>)", {"combat.notifyScriptCall 67 <a>"}},
      {"fn_30(<hero>, <a>)", {"items.heldItem <hero>", "magic.scriptCast <hero> <a> -1 0"}},
      {"fn_30(<hero>, 5)", {}},
      {"apply_effect_on_char(0xB80003, 2, 9, <a>)", {"magic.applyEffectOnChar 3 2 <a>"}},
      {"apply_effect_on_char(0xB80003, 2, 9, 5)", {"magic.applyEffectOnChar 3 2 0"}},
      {"apply_effect_on_char(0xB80008, 2, 9, <a>)", {}},
      {"play_tele_effect_at_pos(addr(spot), 1)", {"magic.playTeleportEffect 100,0,50"}},
      {"play_tele_effect_at_pos(5, 1)", {}},
      {"play_3d_fx(addr(fx), addr(points), 0, 30)", {"magic.play3dFx FUNKEN 100,0,50;-20,50,-60 0,0,0 30"}},
      {"play_3d_fx(addr(fx), addr(spot), addr(high), 30)", {"magic.play3dFx FUNKEN 100,0,50;-20,50,-60 0,0,0 30"}},
      {"play_3d_fx(addr(sjet), addr(spot), addr(high), 30)", {"magic.play3dFx SJET 100,0,50 -20,50,-60 30"}},
      {"play_3d_fx(addr(fx), 5, addr(high), 30)", {"magic.play3dFx FUNKEN -20,50,-60 0,0,0 30"}},
      {"remove_effect(12)", {"magic.removeEffect 12"}},
      {"set_door_particle_effect(2, 50, 1, -1)", {"magic.setDoorParticleEffect 2 50 1 -1"}},
      // The strike takes the enemies left of x = 0: from its point, or
      // from the enemy itself.
      {"fn_207(fnref(169), fnref(179), 0, addr(spot))",
       {"magic.play3dFx BOLT 100,0,50;-50,150,0 0,0,0 50", "audio.playSound 0 0 139 0 1 100,0,50"}},
      {"fn_207(fnref(169), fnref(179), 100, 5)",
       {"magic.play3dFx BOLT 50,0,0;50,150,0 0,0,0 50", "audio.playSound 0 0 139 0 0 -"}},
      // Sound; the handle counter starts at 1 for each row.
      {"play_loaded_sound(3, -1, 1, addr(spot))", {"audio.playSound 14680065 1 3 1 1 100,0,50"}},
      {"play_loaded_sound(3, 0, 1, 0)", {"audio.playSound 14680065 1 3 0 0 -"}},
      {"stop_playing_sound(14680065)", {"audio.stopSound 14680065"}},
      {"set_sound_volume(14680065, 80)", {"audio.setSoundVolume 14680065 80"}},
      {"play_bgm(addr(song))", {"audio.setMusic Marktlied"}},
      {"stop_bgm(0)", {"audio.setMusic "}},
      {"load_sound_set(2)", {}},
      // Dialogue.
      {"start_dialog(addr(event), addr(kind))", {"dialogue.start markt gruss"}},
      {"load_next_dialog(addr(event), addr(kind))", {"dialogue.advanceTopicIndex markt gruss"}},
      {"load_dialog_by_number(addr(event), addr(kind), 3)", {"dialogue.setTopicIndex markt gruss 3"}},
      {"resume_conversation()", {"dialogue.resume"}},
      {"fn_210()", {"dialogue.abort"}},
      {"fn_264(addr(event))", {"dialogue.setDefaultDialogName markt"}},
      {"fn_264(5)", {"dialogue.setDefaultDialogName "}},
      {"fn_268(<a>, addr(kind))", {"dialogue.setCharacterDialogName <a> gruss"}},
      {"fn_268(5, addr(kind))", {}},
      {"fn_219()", {"dialogue.setReply -1"}},
      // Films and the end of the game.
      {"fn_203(addr(film))", {"movies.playFilm intro/ende.smk"}},
      {"fn_38()", {"movies.endGame"}},
  };
  for (const SinkCase& row : cases) {
    SCOPED_TRACE(row.call);
    world.api.nextSoundHandle = 1;
    sinks.lines.clear();
    probe.call(withIds(row.call, names));
    CallLines want;
    for (const std::string& line : row.lines) want.push_back(withIds(line, names));
    EXPECT_EQ(sinks.lines, want);
  }
  // What some of them left in the World.
  EXPECT_EQ(world.storyState.mapUnlocked, 1);  // fn_248 with 107
  EXPECT_EQ(world.storyState.openMapNow, 0);
  EXPECT_EQ(world.findCharacter(id("<a>"))->removed, 1);   // killed, without a combat system
  EXPECT_EQ(world.findCharacter(id("<f1>"))->removed, 1);  // struck
  EXPECT_EQ(world.findCharacter(id("<f2>"))->removed, 1);
}

class MinimalSystemsTest : public KitWorldTest {};

// The game's magic and combat keep what the scripts ask for; fn_209 finds
// effects by their positions.
TEST_F(MinimalSystemsTest, KeepEffectsAndCountFoes) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr, gameWorldRules());
  enterWithKitHero(world, kit::kKitMarket, -1);
  ScriptProbe probe(world, kSinkData);
  auto& magic = dynamic_cast<MagicSystem&>(world.magic());
  magic.effects.clear();
  const std::int32_t foes = probe.call("get_num_of_enemies()");
  world.createCharacter("fbandit", {-50, 0, 0}, 0.0f, -1);
  EXPECT_EQ(probe.call("get_num_of_enemies()"), foes + 1);

  EXPECT_EQ(probe.call("fn_209(addr(line))"), 0);  // no effect yet
  const std::int32_t effect = probe.call("play_3d_fx(addr(fx), addr(spot), addr(high), 30)");
  EXPECT_GE(effect, kEffectIdBase);
  ASSERT_EQ(magic.effects.size(), 1u);
  EXPECT_EQ(magic.effects[0].placement.points.size(), 2u);
  EXPECT_EQ(probe.call("fn_209(addr(line))"), 0);  // it stands at its first point, right of the line
  const std::int32_t flash = probe.call("play_tele_effect_at_pos(addr(high), 1)");
  EXPECT_EQ(probe.call("fn_209(addr(line))"), 1);  // this one left of it
  EXPECT_EQ(probe.call("remove_effect(" + std::to_string(flash) + ")"), 1);
  EXPECT_EQ(probe.call("remove_effect(" + std::to_string(flash + 1000) + ")"), 0);
  // The removed flash fades out before it goes.
  EXPECT_EQ(probe.call("fn_209(addr(line))"), 1);
  std::erase_if(magic.effects, [&](const EffectInstance& e) { return e.id != effect; });
  EXPECT_EQ(probe.call("fn_209(addr(line))"), 0);
}

// fn_209 also sees the missiles in flight, by their own positions.
TEST_F(MinimalSystemsTest, MissilesBeyondALine) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr, gameWorldRules());
  enterWithKitHero(world, kit::kKitMarket, -1);
  ScriptProbe probe(world, kSinkData);
  dynamic_cast<MagicSystem&>(world.magic()).effects.clear();
  auto& combat = dynamic_cast<CombatSystem&>(*world.combatSystem());
  Projectile right;
  right.position = {50, 0, 0};
  Projectile left;
  left.position = {-20, 80, 30};
  combat.missiles = {right};
  EXPECT_EQ(probe.call("fn_209(addr(line))"), 0);
  combat.missiles = {right, left};
  EXPECT_EQ(probe.call("fn_209(addr(line))"), 1);
}

}  // namespace
}  // namespace halvex::game::test

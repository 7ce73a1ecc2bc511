// Talking to characters, the script functions of conversations and the
// dialogue engine's failing files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/world/engine_global_slot.h"
#include "engine/world/heading.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/demo_tables.h"
#include "tests/rules/dialogue_world.h"
#include "tests/world/captured_log.h"
#include "tests/world/script_probe.h"

namespace halvex::game::test {
namespace {

// Adds three helpers on top of DialogueWorldTest's world. standHero places the hero, talkTo queues
// a talk command, and ticksUntilTalking advances the World until the engine leaves
// DialogueState::None. A test calls them in that order.
class DialogueTalkTest : public DialogueWorldTest {
 protected:
  // Clearing the path matters because otherwise a walk left from earlier would carry the hero away
  // from the placed position before the talk command is handled.
  void standHero(Vec3 position) {
    Character& h = character(hero);
    h.position = position;
    h.clearPath();
  }
  // This only queues the command. The World acts on it during a later tick, so the caller must
  // tick afterwards.
  void talkTo(std::int32_t id) {
    PlayerCommand talk;
    talk.kind = kCommandTalk;
    talk.target = id;
    world.queueCommand(talk);
  }
  // The World's ticks until a dialogue runs, at most the given number;
  // how many it took, or -1.
  std::int32_t ticksUntilTalking(std::int32_t most) {
    // Counting starts at 1, so a result of 1 means the dialogue ran on the first tick after the
    // command. A result above 1 shows the hero had to walk first.
    for (std::int32_t n = 1; n <= most; ++n) {
      world.tick();
      if (engine().dialogueState() != DialogueState::None) return n;
    }
    return -1;
  }
};

// Farther than 260 the hero walks up first; nearer the talk begins at the
// next tick. Both turn to each other, and the script learns whom the hero
// clicked.
TEST_F(DialogueTalkTest, TheHeroWalksUpWithin260) {
  // Read once. Each case's hero position and the distance checks are measured from it. At 360 the
  // hero is 100 beyond the limit, and at 261 only 1 beyond it, which still starts the talk on the
  // first tick (severalTicks false) but moves the hero nearer (walks true).
  const Vec3 villagerAt = character(villager).position;
  const struct {
    const char* name;
    Vec3 heroAt;
    bool walks;
    bool severalTicks;
  } cases[] = {
      {"far", {villagerAt.x - 360, 0, villagerAt.z}, true, true},
      {"just too far: one step", {villagerAt.x - 261, 0, villagerAt.z}, true, false},
      {"near", {villagerAt.x - 160, 0, villagerAt.z}, false, false},
      {"just near enough", {villagerAt.x - 259.5f, 0, villagerAt.z}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting the engine and the input mode keeps a dialogue from the previous case from
    // standing in the way of this case's talk.
    engine().reset();
    world.inputMode = kInputModeNormal;
    standHero(c.heroAt);
    talkTo(villager);
    // The log is captured after queuing and before ticking, so it holds only what the ticks wrote.
    CapturedLog log;
    const std::int32_t ticks = ticksUntilTalking(100);
    // This is ASSERT rather than EXPECT because the checks below read the state of a running
    // dialogue.
    ASSERT_GT(ticks, 0);
    const Character& h = character(hero);
    EXPECT_EQ(ticks > 1, c.severalTicks) << ticks;
    // The walk is judged by the hero ending nearer than it started, because the path is already
    // empty once the talk runs.
    EXPECT_EQ(horizontalDistance(h.position, villagerAt) < horizontalDistance(c.heroAt, villagerAt), c.walks);
    EXPECT_TRUE(h.path.empty());
    EXPECT_NEAR(h.facing, headingDegrees(h.position, villagerAt, 0.0f), 1e-3);
    EXPECT_NEAR(character(villager).facing, headingDegrees(villagerAt, h.position, 0.0f), 1e-3);
    EXPECT_EQ(world.engineGlobal(worldGlobalSlots().clickedCharacter), villager);
    EXPECT_EQ(engine().partner(), villager);
    // The expected line carries the number of the tick that ran, one below the count after it.
    const std::string said =
        "Takt " + std::to_string(world.tickCount - 1) + ": HVEMUR spricht nkaro an: VMRKAR:NULL";
    const Lines lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), said), lines.end()) << said;
  }
}

// A party member, a foe whose name does not begin with n, and a character
// whose code pair names no event give nothing to say; a foe named n… talks.
TEST_F(DialogueTalkTest, NobodyToTalkTo) {
  // Stands the hero 100 short of the villager, and each target 50 from the hero, well inside 260,
  // so no case needs a walk.
  const Vec3 near = {character(villager).position.x - 100, 0, character(villager).position.z};
  const struct {
    const char* name;
    bool hostile;
    const char* said;
  } cases[] = {
      {"", false, "HVEMUR spricht HISMERA an: kein Ereignis"},  // the companion in the party
      {"fkaro", true, "HVEMUR spricht fkaro an: kein Ereignis"},
      {"nmubar", false, "HVEMUR spricht nmubar an: kein Ereignis"},
      {"nkaro2", true, "HVEMUR spricht nkaro2 an: VMRKAR:NULL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    engine().reset();
    world.inputMode = kInputModeNormal;
    standHero(near);
    // An empty name picks the party companion instead of a newly created character.
    std::int32_t target = companion;
    if (*c.name != 0) {
      target = world.createCharacter(c.name, {near.x + 50, 0, near.z}, 0.0f, -1)->id;
      character(target).hostile = c.hostile ? 1 : 0;
    }
    // The companion is also moved here, so every case shares the same 50 distance.
    character(target).position = {near.x + 50, 0, near.z};
    // Only the case whose expected line ends in NULL, the foe named nkaro2, both passes canTalkTo
    // and starts a dialogue, as checked after the tick.
    EXPECT_EQ(world.canTalkTo(target), std::string(c.said).ends_with("NULL"));
    talkTo(target);
    CapturedLog log;
    // A single tick is enough because the target is in range and no walk is needed.
    world.tick();
    const Lines lines = log.lines();
    const std::string said = "Takt " + std::to_string(world.tickCount - 1) + ": " + c.said;
    EXPECT_NE(std::find(lines.begin(), lines.end(), said), lines.end()) << said;
    EXPECT_EQ(engine().dialogueState() != DialogueState::None, std::string(c.said).ends_with("NULL"));
  }
}

// A talk asked for while the dialogue pauses is dropped at the next tick,
// and the hero stops.
TEST_F(DialogueTalkTest, ATalkDuringAPauseIsDropped) {
  // Two next() calls after start reach the kit dialogue's pause. The ASSERT guards that step
  // order.
  engine().start(kit().event, kit().qualifier);
  engine().next();
  engine().next();
  ASSERT_EQ(engine().dialogueState(), DialogueState::Pause);
  // Stands the hero 360 away, so a handled talk would have started an approach and a path.
  standHero({character(villager).position.x - 360, 0, character(villager).position.z});
  talkTo(villager);
  world.tick();
  EXPECT_EQ(engine().pendingApproach(), 0);
  EXPECT_TRUE(character(hero).path.empty());
  EXPECT_EQ(engine().dialogueState(), DialogueState::Pause);
  // The history still ends with the pause's entry, so the dropped talk added nothing.
  EXPECT_EQ(engine().history().back(), "BREAK30");
}

// The script functions of conversations, called one after another from a
// script as a room script calls them, with the player's steps between.
TEST_F(DialogueTalkTest, TheScriptFunctions) {
  // The probe declares three strings that the calls reach through addr(...).
  ScriptProbe probe(world, R"(
    event: string "VMRKAR"
    null:  string "null"
    own:   string "hafen"
  )");
  DialogueEngine& e = engine();
  const auto none = [](DialogueEngine&) {};
  // The rows run in order on one engine, so each row's expected result depends on the rows before
  // it. For example, fn_109 gives 0 before start_dialog, 64 while a line shows, and 30 once two
  // further steps reach the pause.
  const struct {
    const char* call;
    std::function<void(DialogueEngine&)> before;
    std::int32_t result;
    std::function<bool(DialogueEngine&)> holds;
  } rows[] = {
      {"fn_264(addr(own))", none, 0, [](DialogueEngine& d) { return d.savedValues().defaultDialogName == "HAFEN"; }},
      {"fn_264(5)", none, 0, [](DialogueEngine& d) { return d.savedValues().defaultDialogName == "NULL"; }},
      {"fn_268(<villager>, addr(own))", none, 0,
       [this](DialogueEngine& d) { return d.savedValues().characterDialogNames.at(villager) == "HAFEN"; }},
      {"fn_268(12345, 0)", none, 0, [](DialogueEngine& d) { return d.savedValues().characterDialogNames.size() == 1; }},
      {"fn_268(<villager>, 0)", none, 0,
       [](DialogueEngine& d) { return d.savedValues().characterDialogNames.empty(); }},
      {"load_next_dialog(addr(event), addr(null))", none, 1, [](DialogueEngine&) { return true; }},
      {"load_dialog_by_number(addr(event), addr(null), -3)", none, 0,
       [](DialogueEngine& d) { return d.savedValues().topicIndex.at("VMRKAR:NULL") == 0; }},
      {"fn_109()", none, 0, [](DialogueEngine&) { return true; }},
      {"start_dialog(addr(event), addr(null))", none, 0,
       [](DialogueEngine& d) { return d.topic().topic == "KAR_1" && d.dialogueState() == DialogueState::Line; }},
      {"fn_109()", none, 64, [](DialogueEngine&) { return true; }},
      {"set_input_system(7)", none, 0,
       [this](DialogueEngine& d) { return d.savedInputSystem() == 7 && world.inputMode == 4; }},
      {"fn_109()", [](DialogueEngine& d) { d.next(); d.next(); }, 30,
       [this](DialogueEngine&) { return world.inputMode == 7; }},
      {"resume_conversation()", none, 0,
       [this](DialogueEngine& d) { return d.dialogueState() == DialogueState::Line && world.inputMode == 4; }},
      {"fn_74()", none, -1, [](DialogueEngine&) { return true; }},
      {"fn_74()", [](DialogueEngine& d) { d.next(); d.next(); d.answer(0); }, 0,
       [](DialogueEngine& d) { return d.history().back() == "+KAR_MIT"; }},
      {"fn_219()", none, 0, [](DialogueEngine& d) { return d.reply() == -1; }},
      {"fn_210()", none, 0,
       [this](DialogueEngine& d) { return d.dialogueState() == DialogueState::None && world.inputMode == 4; }},
      {"set_input_system(1)", none, 0, [this](DialogueEngine&) { return world.inputMode == 1; }},
  };
  // A row's before step runs first, then the call, then the check on the engine.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.call);
    row.before(e);
    // withIds swaps "<villager>" for the villager's id before the script runs the call.
    EXPECT_EQ(probe.call(withIds(row.call, {{"<villager>", villager}})), row.result);
    EXPECT_TRUE(row.holds(e));
  }
}

// Writes an eight-byte kaputt.eng, while probe/nichts gets no file. The unreadable file logs one
// line and the absent one logs nothing. In both cases the room ENG stays unloaded but keeps the
// room's name.
TEST_F(DialogueTalkTest, ENGFilesThatCannotBeRead) {
  kit::writeFileAt(root().gameFolder() + "/halvex/levels/probe/kaputt/kaputt.eng", {1, 2, 3, 4, 5, 6, 7, 8});
  const struct {
    const char* room;
    std::size_t logged;
  } cases[] = {{"probe/kaputt", 1}, {"probe/nichts", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    CapturedLog log;
    engine().enterRoom(c.room);
    EXPECT_FALSE(engine().roomEng().loaded);
    EXPECT_EQ(engine().roomEng().name, c.room);
    ASSERT_EQ(log.lines().size(), c.logged);
    if (c.logged != 0) {
      EXPECT_TRUE(log.lines()[0].starts_with("Dialog: levels/probe/kaputt/kaputt.eng: ")) << log.lines()[0];
    }
  }
}

// Without the codes nobody can be talked to and nobody is offered as a
// companion.
TEST(DialogueCodes, WithoutCharstatNobodyHasACode) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  // Deletes the kit hero list from the demo game before the World exists, because the World's
  // constructor already logs the failure.
  std::remove((folder.path() + "/halvex/" + kit::kDemoHeroList).c_str());
  CapturedLog log;
  World world(DataRoot(folder.path()), nullptr, nullptr, nullptr, nullptr, nullptr, gameWorldRules());
  ASSERT_FALSE(log.lines().empty());
  EXPECT_TRUE(log.lines().front().starts_with("Dialog: Kürzel aus charstat.sct fehlen: Datei nicht lesbar: "))
      << log.lines().front();
  world.startNewGame();
  auto& engine = dynamic_cast<DialogueEngine&>(world.dialogue());
  // With no codes read, the table stays empty and the villager's data word maps to an empty event.
  // The global ENG file still loads.
  EXPECT_TRUE(engine.tricodes().entries.empty());
  EXPECT_EQ(engine.eventFor(world.scriptVm->dataWord(kit::kKitSceneVillager)), "");
  EXPECT_TRUE(engine.globalEng().loaded);
}

}  // namespace
}  // namespace halvex::game::test

/*
 * Drives the dialogue engine through the kit's villager conversation and through small probe-room
 * topics, then checks what each call changed: dialogue state, history entries, change count, sink
 * calls, log lines and the World's input mode. The fixture's talk() and historyAdded() are
 * compared against per-step expectations, so each returns only what was added since its last call;
 * that is why tests call them bare to clear earlier output. Operations that do not fit the current
 * state (answer on a plain line, next in a pause) are expected to change nothing. Engine state
 * persists across calls, so the order of calls inside each test matters.
 */
#include "engine/rules/dialogue_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/rules/dialogue_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

// First speech id an engine hands out. Each spoken line takes the next id, so KAR_GRUSS,
// KAR_SPRUCH and KAR_ENDE get this value, plus one and plus two; KAR_WETTER has no speech and
// takes none.
constexpr std::uint32_t kFirstSpeech = 0x00E80001;

class DialogueEngineTest : public DialogueWorldTest {};

// The kit's conversation from its start to its end, with the operations
// that do not apply where they come: after each operation the state, the
// history entries, the change count, the sink calls, the log and the
// World's input system.
TEST_F(DialogueEngineTest, TheVillagersConversationStepByStep) {
  // Folder of the kit's speech files; the expected sink lines join it to the lowercase wav name of
  // each line.
  const std::string speech = "levels/tessival/dockside/";
  // Ids become decimal strings because the sink lines print them that way, e.g. "audio.stopSound
  // <id>".
  const std::string first = std::to_string(kFirstSpeech);
  const std::string second = std::to_string(kFirstSpeech + 1);
  const std::string third = std::to_string(kFirstSpeech + 2);
  const std::string mira = std::to_string(companion);
  const std::string villagerSpeaker = kit::kitDialogue().villagerSpeaker;
  using S = DialogueState;
  // One step of the conversation: the operation, the state it leaves, and only what it added.
  // changes is a difference in changeCount, so no-op steps expect 0 and start expects 2.
  // inputSystem is compared with world.inputMode: 4 while a line, question, choice or trader runs,
  // 1 during the pause and after the end.
  const struct Row {
    const char* name;
    std::function<void(DialogueEngine&)> operation;
    S state;
    Lines history;
    std::int32_t changes;
    Lines calls;
    Lines log;
    std::int32_t inputSystem;
  } rows[] = {
      {"start", [](DialogueEngine& e) { e.start("vmrkar", "null"); }, S::Line,
       {"start VMRKAR:NULL KAR_1", "KAR_GRUSS"}, 2,
       {"dialog.topicStarted VMRKAR NULL KAR_1", "audio.playSpeech " + first + " " + speech + "kar_gruss.wav",
        "dialog.lineSpoken KAR_GRUSS " + villagerSpeaker + " " + speech + "kar_gruss.wav"},
       {"Takt 0: Dialog VMRKAR:NULL Thema KAR_1 (9 Schritte)"}, 4},
      {"answer on a line without '?'", [](DialogueEngine& e) { e.answer(1); }, S::Line, {}, 0, {}, {}, 4},
      {"approach while a line runs", [this](DialogueEngine& e) { e.approach(villager); }, S::Line, {}, 0, {}, {}, 4},
      {"resume outside a pause", [](DialogueEngine& e) { e.resume(); }, S::Line, {}, 0, {}, {}, 4},
      {"next: a line without speech", [](DialogueEngine& e) { e.next(); }, S::Line, {"KAR_WETTER"}, 1,
       {"audio.stopSound " + first, "dialog.lineSpoken KAR_WETTER VEMUR "}, {}, 4},
      {"next: the pause", [](DialogueEngine& e) { e.next(); }, S::Pause, {"BREAK30"}, 1,
       {"dialog.pauseStarted 30"}, {}, 1},
      {"next in the pause", [](DialogueEngine& e) { e.next(); }, S::Pause, {}, 0, {}, {}, 1},
      {"resume", [](DialogueEngine& e) { e.resume(); }, S::Line, {"weiter", "KAR_SPRUCH"}, 1,
       {"audio.playSpeech " + second + " " + speech + "kar_spruch.wav",
        "dialog.lineSpoken KAR_SPRUCH " + villagerSpeaker + " " + speech + "kar_spruch.wav"},
       {}, 4},
      {"next: over INTERUP to the question's line", [](DialogueEngine& e) { e.next(); }, S::Line, {"?KAR_FRAGE"}, 1,
       {"audio.stopSound " + second, "dialog.lineSpoken ?KAR_FRAGE " + villagerSpeaker + " "}, {}, 4},
      {"next: the question", [](DialogueEngine& e) { e.next(); }, S::Question, {}, 1, {}, {}, 4},
      {"next in the question", [](DialogueEngine& e) { e.next(); }, S::Question, {}, 0, {}, {}, 4},
      {"companions outside the choice", [this](DialogueEngine& e) { e.chooseCompanions({companion}); }, S::Question,
       {}, 0, {}, {}, 4},
      {"yes: the choice's line", [](DialogueEngine& e) { e.answer(1); }, S::Line, {"ja", "+KAR_MIT"}, 1,
       {"dialog.lineSpoken +KAR_MIT " + villagerSpeaker + " "}, {}, 4},
      {"next: the companion choice", [](DialogueEngine& e) { e.next(); }, S::CompanionChoice, {}, 1, {}, {}, 4},
      {"the companion twice and a stranger", [this](DialogueEngine& e) { e.chooseCompanions({companion, companion, 7}); },
       S::Line, {"gefährten 1", "$KAR_WAREN"}, 1, {"dialog.lineSpoken $KAR_WAREN " + villagerSpeaker + " "},
       {"Takt 0: Gefährtenwahl, Gruppe hat 2 Helden"}, 4},
      {"leaving a trader who is not there", [](DialogueEngine& e) { e.leaveTrader(); }, S::Line, {}, 0, {}, {}, 4},
      {"next: the trader", [](DialogueEngine& e) { e.next(); }, S::Trader, {}, 1, {}, {}, 4},
      {"leave the trader: the last line", [](DialogueEngine& e) { e.leaveTrader(); }, S::Line,
       {"händler zu", "KAR_ENDE"}, 1,
       {"audio.playSpeech " + third + " " + speech + "kar_ende.wav",
        "dialog.lineSpoken KAR_ENDE " + villagerSpeaker + " " + speech + "kar_ende.wav"},
       {}, 4},
      {"next: the end", [](DialogueEngine& e) { e.next(); }, S::None, {"ende VMRKAR"}, 1,
       {"audio.stopSound " + third, "dialog.dialogEnded VMRKAR"}, {"Takt 0: Dialog VMRKAR beendet"}, 1},
      {"answer without a dialogue", [](DialogueEngine& e) { e.answer(1); }, S::None, {}, 0, {}, {}, 1},
  };
  // All rows share one engine, so each row starts from the state the row above left.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Read before the operation so row.changes counts only this operation's changes.
    const std::int32_t changes = engine().changeCount();
    // A fresh capture per row, so row.log holds only the lines this operation logged.
    CapturedLog log;
    row.operation(engine());
    EXPECT_EQ(engine().dialogueState(), row.state);
    EXPECT_EQ(historyAdded(), row.history);
    EXPECT_EQ(engine().changeCount() - changes, row.changes);
    EXPECT_EQ(talk(), row.calls);
    EXPECT_EQ(log.lines(), row.log);
    EXPECT_EQ(world.inputMode, row.inputSystem);
    // Stays 0 even after approach is called during a line.
    EXPECT_EQ(engine().pendingApproach(), 0);
  }
  // After the end the last answer (yes, 1) is still readable while the partner is cleared.
  EXPECT_EQ(engine().reply(), 1);
  EXPECT_EQ(engine().partner(), 0);
  // The choice {companion, companion, 7} adds the companion once, and 7, not a candidate, adds
  // nobody, leaving the hero plus one.
  ASSERT_EQ(world.party.size(), 2u) << "a companion chosen twice joins once";
  EXPECT_EQ(world.party[1].characterId, companion);
  // Camp stays empty because the only candidate was chosen.
  EXPECT_TRUE(world.camp.companionIds.empty());
}

// The companion choice offers every friendly companion but the hero; the
// hero's own code and other codes stay out.
TEST_F(DialogueEngineTest, TheChoiceOffersTheCompanionsAndTheCampTakesTheOthers) {
  // Only this friendly hismera2 is expected among the candidates beside the companion; the hostile
  // foe and hvemur2 must stay out.
  const std::int32_t second = world.createCharacter("hismera2", {40, 0, -100}, 0.0f, -1)->id;
  const std::int32_t foe = world.createCharacter("hismera3", {50, 0, -100}, 0.0f, -1)->id;
  character(foe).hostile = 1;
  world.createCharacter("hvemur2", {60, 0, -100}, 0.0f, -1);
  // Same route as the step-by-step table: line, pause, resume, question line, question, yes, then
  // the companion choice.
  engine().start(kit().event, kit().qualifier);
  engine().next();
  engine().next();
  engine().resume();
  engine().next();
  engine().next();
  engine().answer(1);
  engine().next();
  ASSERT_EQ(engine().dialogueState(), DialogueState::CompanionChoice);
  EXPECT_EQ(engine().candidates(), (std::vector<std::int32_t>{companion, second}));
  // The villager is not a candidate and is ignored, so only second joins; the unchosen companion
  // goes to the camp and leaves the party flag at 0.
  engine().chooseCompanions({second, villager});
  EXPECT_EQ(world.camp.companionIds, std::vector<std::int32_t>{companion});
  ASSERT_EQ(world.party.size(), 2u);
  EXPECT_EQ(world.party[1].characterId, second);
  EXPECT_EQ(character(companion).inParty, 0);
}

// The length the kit gives the speech of the line.
std::int64_t speechOf(const std::string& key) {
  // Linear search of the kit's speeches. On a miss ADD_FAILURE fails the test but returns 0, so
  // the remaining cases still run.
  for (const kit::KitSpeech& speech : kit::kitDialogue().speeches) {
    if (speech.key == key) return speech.ticks;
  }
  ADD_FAILURE() << "no speech for " << key;
  return 0;
}

// A spoken line ends by itself 6 ticks after its speech, or at its end
// when an INTERUP follows; a line without speech waits.
TEST_F(DialogueEngineTest, SpokenLinesEndWithTheirSpeech) {
  // reach advances from the topic's start to the line under test. ends is the tick offset after
  // lineStartTick at which the line is left, and -1 means it was still current after 1000 ticks.
  const struct {
    const char* name;
    std::function<void(DialogueEngine&)> reach;
    const char* line;
    std::int64_t ends;  // ticks after the line's start
    const char* next;
  } cases[] = {
      {"a line follows", [](DialogueEngine&) {}, "KAR_GRUSS", speechOf("KAR_GRUSS") + 6, "KAR_WETTER"},
      {"INTERUP follows",
       [](DialogueEngine& e) {
         e.next();
         e.next();
         e.resume();
       },
       "KAR_SPRUCH", speechOf("KAR_SPRUCH"), "?KAR_FRAGE"},
      {"without speech", [](DialogueEngine& e) { e.next(); }, "KAR_WETTER", -1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the previous case's dialogue, so start begins again at KAR_GRUSS.
    engine().reset();
    world.tickCount = 1000;
    engine().start(kit().event, kit().qualifier);
    c.reach(engine());
    // Guards the reach steps: a wrong route would make the timing check meaningless.
    ASSERT_EQ(engine().currentLine()->key, c.line);
    const std::int64_t start = engine().lineStartTick();
    std::int64_t ended = -1;
    // Moves the World's clock one tick at a time from the line's own start tick and ticks the
    // engine. It stops at the first tick where the line is gone or replaced. The 1000 bound keeps
    // a waiting line, like KAR_WETTER, at -1. For KAR_GRUSS the expected stop is its speech length
    // plus 6.
    for (std::int64_t t = 1; t <= 1000 && ended < 0; ++t) {
      world.tickCount = start + t;
      engine().tick();
      if (engine().currentLine() == nullptr || engine().currentLine()->key != c.line) ended = t;
    }
    EXPECT_EQ(ended, c.ends);
    if (c.next != nullptr) {
      ASSERT_NE(engine().currentLine(), nullptr);
      EXPECT_EQ(engine().currentLine()->key, c.next);
    }
  }
}

// Speech ids count from 0x00E80001 in every engine and again after a
// reset, which ends a dialogue without a word.
TEST_F(DialogueEngineTest, AResetEndsSilentlyAndCountsSpeechAfresh) {
  engine().start(kit().event, kit().qualifier);
  EXPECT_EQ(engine().speechId(), kFirstSpeech);
  // Drains the start's sink calls so the check after reset sees only what reset sent.
  talk();
  CapturedLog log;
  engine().reset();
  EXPECT_EQ(engine().dialogueState(), DialogueState::None);
  EXPECT_TRUE(engine().history().empty());
  EXPECT_EQ(engine().changeCount(), 0);
  // Reset stops the running speech but sends no dialogEnded and logs nothing, unlike an ordinary
  // end.
  EXPECT_EQ(talk(), Lines{"audio.stopSound " + std::to_string(kFirstSpeech)}) << "no dialogEnded";
  EXPECT_TRUE(log.lines().empty());
  // Speech ids start again from the first value after the reset.
  engine().start(kit().event, kit().qualifier);
  EXPECT_EQ(engine().speechId(), kFirstSpeech);
}

// A room change ends the dialogue as its end does and takes the new
// room's texts, which the market has none of.
TEST_F(DialogueEngineTest, ARoomChangeEndsTheDialogue) {
  engine().start(kit().event, kit().qualifier);
  // Both drains clear the start's output, so the checks below see only the room change's.
  historyAdded();
  talk();
  world.changeRoom(kit::kKitMarket, 1, true);
  EXPECT_EQ(engine().dialogueState(), DialogueState::None);
  EXPECT_EQ(historyAdded(), Lines{"ende VMRKAR"});
  EXPECT_EQ(talk(), (Lines{"audio.stopSound " + std::to_string(kFirstSpeech), "dialog.dialogEnded VMRKAR"}));
  EXPECT_EQ(world.inputMode, kInputModeNormal);
  // The engine now holds the market's texts, which are not loaded because the market has none.
  EXPECT_EQ(engine().roomEng().name, kit::kKitMarket);
  EXPECT_FALSE(engine().roomEng().loaded);
  EXPECT_EQ(engine().eventFor(villager), "") << "the villager stayed behind";
  CapturedLog log;
  EXPECT_TRUE(engine().start(kit().globalEvent, "")) << "the global file holds it";
  // The villager's event is absent from the market's texts, so this start fails and logs the miss
  // while the global dialogue keeps running.
  EXPECT_FALSE(engine().start(kit().event, kit().qualifier));
  EXPECT_EQ(log.lines().back(), "Takt 0: Dialog VMRKAR:NULL fehlt in der ENG");
  EXPECT_EQ(engine().dialogueState(), DialogueState::Line) << "the running dialogue goes on";
}

// Probe-room topics started in turn on one engine. Starting while another dialogue runs first ends
// it: KLEIN's history opens with "ende PAUSE". A bare BREAK gives 0, "BREAK 99999999999" saturates
// to 2147483647, and BREAK-7 keeps -7. OHNE's topic is missing: the start fails, MINUS stays
// ended, and pauseTicks keeps -7.
TEST_F(DialogueEngineTest, OddTopics) {
  engine().enterRoom(kProbeRoom);
  const struct {
    const char* event;
    bool started;
    Lines history;
    DialogueState state;
    std::int32_t pause;
    Lines log;
  } cases[] = {
      {"LEER", true, {"start LEER: T_LEER", "ende LEER"}, DialogueState::None, 0,
       {"Takt 0: Dialog LEER: Thema T_LEER (0 Schritte)", "Takt 0: Dialog LEER beendet"}},
      {"NUR", true, {"start NUR: T_NUR", "ende NUR"}, DialogueState::None, 0,
       {"Takt 0: Dialog NUR: Thema T_NUR (2 Schritte)", "Dialog NUR: unbekannte Aktion TANZ",
        "Takt 0: Dialog NUR beendet"}},
      {"PAUSE", true, {"start PAUSE: T_PAUSE", "BREAK"}, DialogueState::Pause, 0,
       {"Takt 0: Dialog PAUSE: Thema T_PAUSE (1 Schritte)"}},
      {"KLEIN", true, {"ende PAUSE", "start KLEIN: T_KLEIN", "BREAK5"}, DialogueState::Pause, 5,
       {"Takt 0: Dialog PAUSE beendet, KLEIN beginnt", "Takt 0: Dialog PAUSE beendet",
        "Takt 0: Dialog KLEIN: Thema T_KLEIN (1 Schritte)"}},
      {"GROSS", true, {"ende KLEIN", "start GROSS: T_GROSS", "BREAK 99999999999"}, DialogueState::Pause, 2147483647, {}},
      {"MINUS", true, {"ende GROSS", "start MINUS: T_MINUS", "BREAK-7"}, DialogueState::Pause, -7, {}},
      {"OHNE", false, {"ende MINUS"}, DialogueState::None, -7,
       {"Takt 0: Dialog MINUS beendet, OHNE beginnt", "Takt 0: Dialog MINUS beendet",
        "Dialog OHNE: Dialog: Thema T_OHNE fehlt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    CapturedLog log;
    EXPECT_EQ(engine().start(c.event, ""), c.started);
    EXPECT_EQ(historyAdded(), c.history);
    EXPECT_EQ(engine().dialogueState(), c.state);
    EXPECT_EQ(engine().pauseTicks(), c.pause);
    // An empty expected log, as for GROSS and MINUS, means the log is not checked for that case.
    if (!c.log.empty()) {
      EXPECT_EQ(log.lines(), c.log);
    }
  }
  // With an empty qualifier the topicStarted lines carry two spaces between event and topic. Each
  // topic is followed by its dialogEnded, and OHNE, which failed, adds nothing.
  EXPECT_EQ(talk(), (Lines{"dialog.topicStarted LEER  T_LEER", "dialog.dialogEnded LEER",
                           "dialog.topicStarted NUR  T_NUR", "dialog.dialogEnded NUR",
                           "dialog.topicStarted PAUSE  T_PAUSE", "dialog.pauseStarted 0",
                           "dialog.dialogEnded PAUSE", "dialog.topicStarted KLEIN  T_KLEIN",
                           "dialog.pauseStarted 5", "dialog.dialogEnded KLEIN",
                           "dialog.topicStarted GROSS  T_GROSS", "dialog.pauseStarted 2147483647",
                           "dialog.dialogEnded GROSS", "dialog.topicStarted MINUS  T_MINUS",
                           "dialog.pauseStarted -7", "dialog.dialogEnded MINUS"}))
      << "a topic that cannot be built leaves the dialogue that ended for it ended";
}

// An action the engine does not know, after a question answered, is
// logged and skipped: the line after it follows.
TEST_F(DialogueEngineTest, AnUnknownActionAfterAnAnswerIsSkipped) {
  engine().enterRoom(kProbeRoom);
  // TANZ's first step is a question line; next turns it into the question itself.
  ASSERT_TRUE(engine().start("TANZ", ""));
  engine().next();
  ASSERT_EQ(engine().dialogueState(), DialogueState::Question);
  historyAdded();
  CapturedLog log;
  // Answering yes records "ja", logs the unknown TANZEN action and skips it, landing on TANZ_ENDE.
  engine().answer(1);
  EXPECT_EQ(engine().dialogueState(), DialogueState::Line);
  EXPECT_EQ(historyAdded(), (Lines{"ja", "TANZ_ENDE"}));
  EXPECT_EQ(log.lines(), Lines{"Dialog TANZ: unbekannte Aktion TANZEN"});
}

// A speech key that leads out of the data folder counts as missing; a
// speech file that cannot be read is reported once.
TEST_F(DialogueEngineTest, SpeechOutsideTheGameFolderIsMissing) {
  engine().enterRoom(kProbeRoom);
  CapturedLog log;
  // FLUCHT's speech key climbs out of the data folder with "..". It is treated as missing: no
  // path, no length, and lineSpoken carries the key with an empty path.
  engine().start("FLUCHT", "");
  EXPECT_EQ(engine().speechPath(), "");
  EXPECT_EQ(engine().lineTicks(), 0);
  EXPECT_EQ(talk(), (Lines{"dialog.topicStarted FLUCHT  T_FLUCHT", "dialog.lineSpoken ..\\..\\..\\sound\\fire1 KARO "}));
  // KAPUTT is started twice to show its unreadable wav is reported on the first attempt only.
  for (int i = 0; i < 2; ++i) {
    engine().start("KAPUTT", "");
    EXPECT_EQ(engine().lineTicks(), 0);
  }
  Lines speechLines;
  for (const std::string& line : log.lines()) {
    if (line.starts_with("Dialog: Sprache")) speechLines.push_back(line);
  }
  EXPECT_EQ(speechLines, Lines{"Dialog: Sprache levels/probe/reden/kaputt.wav: WAV: fmt- oder data-Block fehlt"});
}

TEST_F(DialogueEngineTest, TopicIndicesAndDialogueNames) {
  const std::string& event = kit().event;
  std::vector<std::int32_t> advanced;
  // The kit's event advances 1, 2, 2, 2 and then holds at 2.
  for (int i = 0; i < 4; ++i) advanced.push_back(engine().advanceTopicIndex(event, "null"));
  EXPECT_EQ(advanced, (std::vector<std::int32_t>{1, 2, 2, 2}));
  // An unknown event:qualifier yields 0 but is still stored, as WEG:X in the map below.
  EXPECT_EQ(engine().advanceTopicIndex("WEG", "X"), 0);
  engine().setTopicIndex(" vmrkar ", "hafen", 2);
  engine().setTopicIndex(event, kit().ownQualifier, -3);
  // Keys are trimmed and uppercased, and the two setTopicIndex calls leave VMRKAR:HAFEN at 0, not
  // negative.
  EXPECT_EQ(engine().savedValues().topicIndex,
            (std::map<std::string, std::int32_t>{{"VMRKAR:HAFEN", 0}, {"VMRKAR:NULL", 2}, {"WEG:X", 0}}));
  // 9 is past the last topic; start then resolves to the last topic, and the next advance pulls
  // the stored index back to 2.
  engine().setTopicIndex(event, kit().qualifier, 9);
  EXPECT_TRUE(engine().start(event, kit().qualifier));
  EXPECT_EQ(engine().topic().topic, kit().topics.back()) << "the resolver takes the last topic";
  EXPECT_EQ(engine().advanceTopicIndex(event, kit().qualifier), 2) << "pulled back to the last topic";
  // Ends the dialogue so the name lookups below run with nothing active.
  engine().abort();

  std::string qualifier;
  EXPECT_EQ(engine().eventFor(villager, &qualifier), event);
  EXPECT_EQ(qualifier, "NULL");
  // The character's dialog name is trimmed and uppercased and becomes the qualifier eventFor
  // reports.
  engine().setCharacterDialogName(villager, " hafen\t");
  EXPECT_EQ(engine().eventFor(villager, &qualifier), event);
  EXPECT_EQ(qualifier, "HAFEN");
  engine().setDefaultDialogName("sonst");
  // With the character's name cleared, the default SONST applies, and no VMRKAR:SONST record
  // exists, so no event.
  engine().setCharacterDialogName(villager, "");
  EXPECT_EQ(engine().eventFor(villager), "") << "no record VMRKAR:SONST";
  engine().setDefaultDialogName("");
  // An empty default reverts to NULL, and clearing the character's name removed its entry.
  EXPECT_EQ(engine().savedValues().defaultDialogName, "NULL");
  EXPECT_TRUE(engine().savedValues().characterDialogNames.empty());
}

// Abort ends the dialogue but leaves the World's input system as the
// script had set it; the saved one only comes back at an ordinary end.
TEST_F(DialogueEngineTest, AbortKeepsTheInputSystem) {
  engine().start(kit().event, kit().qualifier);
  // Stands for a script changing the input mode mid-dialogue; abort must leave 7 in place.
  world.inputMode = 7;
  engine().abort();
  EXPECT_EQ(engine().dialogueState(), DialogueState::None);
  EXPECT_EQ(world.inputMode, 7);
  EXPECT_EQ(engine().history().back(), "ende VMRKAR");
  // A second abort with nothing running adds no history entry.
  engine().abort();
  EXPECT_EQ(engine().history().back(), "ende VMRKAR") << "nothing to end";
}

}  // namespace
}  // namespace halvex::game::test

// The kit game's conversation played from a command line, as the game mode
// plays it headless with the autopilot, and the dialogue's values in the
// session state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/game/session_state.h"
#include "engine/rules/dialogue_engine.h"
#include "engine/rules/game_world_rules.h"
#include "tests/game/session_run.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

class DialogueSessionTest : public KitWorldTest {};

// The villager's talk, started by the room's data word: the lines, the
// pause that the room script resumes, the question answered "ja", the
// companion choice and the trader, to the end; then the global event
// broken off. Two runs write the same snapshot.
TEST_F(DialogueSessionTest, TheKitConversationRunsThroughTheAutopilot) {
  kit::TempFolder out;
  std::vector<ByteBuffer> snapshots;
  for (const char* name : {"a.sav", "b.sav"}) {
    const std::string snapshot = out.file(name);
    const std::string input = "var," + std::to_string(kit::kKitScriptTalk) + ",1;ticks,1500;quit";
    CapturedLog log;
    const auto session = playCommandLine({"korvel", "-data", root().gameFolder(), "-game", kit::kKitStartRoom,
                                          "-headless", "-autopilot", "-input", input, "-snapshot", snapshot});
    const auto& engine = dynamic_cast<const DialogueEngine&>(session->world().dialogue());
    EXPECT_EQ(engine.history(),
              (Lines{"start HAFENRUF: HAFENRUF_1", "HAFENRUF_A", "ende HAFENRUF", "start VMRKAR:NULL KAR_1",
                     "KAR_GRUSS", "KAR_WETTER", "BREAK30", "weiter", "KAR_SPRUCH", "?KAR_FRAGE", "ja", "+KAR_MIT",
                     "gefährten 1", "$KAR_WAREN", "händler zu", "KAR_ENDE", "ende VMRKAR",
                     "start HAFENRUF: HAFENRUF_1", "HAFENRUF_A", "ende HAFENRUF"}));
    const Lines lines = log.lines();
    const auto logged = [&lines](const std::string& text) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.ends_with(text); });
    };
    EXPECT_TRUE(logged(": Dialog HAFENRUF beendet, VMRKAR beginnt"));
    EXPECT_TRUE(logged(": Dialog VMRKAR beendet"));
    EXPECT_TRUE(logged(": Gefährtenwahl, Gruppe hat 2 Helden"));
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.starts_with("Dialog: Sprache"); }))
        << "every speech file of the talk is read";
    const World& world = session->world();
    EXPECT_EQ(world.inputMode, kInputModeNormal);
    EXPECT_EQ(world.party.size(), 2u);
    EXPECT_EQ(world.scriptVm->dataWord(kit::kKitScriptAnswered), 1) << "the script saw the answer";
    EXPECT_EQ(world.scriptVm->dataWord(kit::kKitScriptPaused), kit::kitDialogueScript().resumeAfter);
    EXPECT_EQ(world.scriptVm->dataWord(kit::kKitScriptTopic), 1);
    EXPECT_EQ(engine.savedValues().characterDialogNames.size(), 1u);
    snapshots.push_back(readFile(snapshot));
  }
  EXPECT_EQ(snapshots[0], snapshots[1]);
}

// The dialogue's part of the session state comes back from the engine
// itself; loading enters the room's texts first, then sets the values.
TEST_F(DialogueSessionTest, TheDialoguesValuesGoThroughTheSessionState) {
  World saved(root(), nullptr, nullptr, nullptr, nullptr, nullptr, gameWorldRules());
  saved.startNewGame();
  auto& engine = dynamic_cast<DialogueEngine&>(saved.dialogue());
  const std::int32_t villager = saved.scriptVm->dataWord(kit::kKitSceneVillager);
  const kit::KitDialogue& kit = kit::kitDialogue();
  engine.advanceTopicIndex(kit.event, kit.ownQualifier);
  engine.setTopicIndex("WEG", "X", 7);
  engine.setCharacterDialogName(villager, kit.ownQualifier);
  engine.setDefaultDialogName("sonst");
  engine.start(kit.event, kit.qualifier);
  engine.next();
  engine.next();
  engine.resume();
  engine.abort();
  engine.setReply(0);
  saved.inputMode = kInputModeNormal;
  engine.setSavedInputSystem(3);
  const DialogueSavedValues values = engine.savedValues();
  ASSERT_EQ(values.speechCounter, 3);

  World loaded(root(), nullptr, nullptr, nullptr, nullptr, nullptr, gameWorldRules());
  const std::vector<std::uint8_t> bytes = writeSessionState(saved);
  loadSessionState(loaded, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  const auto& restored = dynamic_cast<const DialogueEngine&>(loaded.dialogue());
  const DialogueSavedValues back = restored.savedValues();
  EXPECT_EQ(back.topicIndex, values.topicIndex);
  EXPECT_EQ(back.characterDialogNames, values.characterDialogNames);
  EXPECT_EQ(back.defaultDialogName, "SONST");
  EXPECT_EQ(back.pauseTicks, 30);
  EXPECT_EQ(back.reply, 0);
  EXPECT_EQ(back.savedInputSystem, 3);
  EXPECT_EQ(back.changeCount, values.changeCount);
  EXPECT_EQ(back.speechCounter, 3);
  EXPECT_TRUE(restored.roomEng().loaded);
  EXPECT_EQ(restored.roomEng().name, kit::kKitStartRoom);
  EXPECT_EQ(writeSessionState(loaded), bytes);
}

}  // namespace
}  // namespace halvex::game::test

#pragma once
// The conversations of the game world. The engine finds a conversation in
// the ENG texts (the room's file first, then the global one), turns the
// chosen topic into steps and plays them one after another: spoken lines
// with their speech, pauses, yes/no questions, the companion choice and
// the trader. While it runs the World's input system is 4, and what it had
// waits in the saved input system. What happens goes to the World's
// DialogSink, speech to its AudioSink. Every change of state or line
// raises the change count, which the play aids watch.
//
// The World owns the engine (WorldRules makes it) and calls it from its
// tick and its command execution; the script functions reach it through
// WorldDialogue. Nothing here throws to its callers: failures are logged.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/formats/eng_text.h"
#include "engine/gamedata/global_names.h"
#include "engine/rules/dialogue_topic.h"
#include "engine/rules/tricode_list.h"
#include "engine/world/world_dialogue.h"

namespace halvex::game {
class World;
struct Character;
}  // namespace halvex::game

namespace halvex {

enum class DialogueState : std::uint8_t {
  None = game::kDialogueNone,
  Line = game::kDialogueLine,
  Pause = game::kDialoguePause,
  Question = game::kDialogueQuestion,
  CompanionChoice = game::kDialogueCompanionChoice,
  Trader = game::kDialogueTrader,
};

// "kein Dialog", "Zeile", "Pause", "Frage", "Gefährtenwahl", "Händler";
// "?" for any other value.
const char* dialogueStateName(DialogueState state);

inline constexpr const char* kGlobalEngName = "global/global";
inline constexpr std::uint32_t kSpeechIdBase = 0x00E80000;
// The hero walks up to a character farther away than this to talk.
inline constexpr float kTalkDistance = 260.0f;

// One ENG source: a room's file, or the global one.
struct EngSlot {
  std::string name;  // the room name, or "global/global"
  EngText text;
  bool loaded = false;
};

// White space (space, \t, \n, \v, \f, \r) cut off both ends, a to z
// upper-cased.
std::string trimUpper(const std::string& text);
// trimUpper(event) + ":" + trimUpper(qualifier): the key of topic indices.
std::string dialogueEventKey(const std::string& event, const std::string& qualifier);
// The first event record whose name is the event and, unless the
// qualifier is empty, whose qualifier is the qualifier (both as trimUpper
// gives them); null for none.
const EngEvent* findDialogueEvent(const EngText& text, const std::string& event, const std::string& qualifier);
// The pause of a "BREAK…" action: the number after its first five
// characters, read as strtol reads it (white space, a sign, the digits; 0
// without digits), held at the 32-bit limits.
std::int32_t breakPauseTicks(const std::string& action);
// Reads the file of that data path into text: false without a message
// when it does not exist, false with "Dialog: %s: %s" logged when it
// cannot be read or parsed.
bool loadEngText(const DataRoot& dataRoot, const std::string& path, EngText& text);
// The ticks (1/30 s) the speech file of that data path lasts, rounded up:
// 0 when the path would leave the data folder (a key with a ".." part),
// when the file is missing, and when it cannot be read or parsed, which
// is logged "Dialog: Sprache %s: %s".
std::int32_t speechTicks(const DataRoot& dataRoot, const std::string& path);

class DialogueEngine : public game::WorldDialogue {
 public:
  // Reads the codes of charstat.sct (logging "Dialog: Kürzel aus
  // charstat.sct fehlen: %s" and going on without any when it fails) and
  // the global texts.
  explicit DialogueEngine(game::World& world);

  void tick() override;
  void enterRoom(const std::string& room) override;
  void reset() override;
  void approach(std::int32_t id) override;
  void next() override;
  void answer(std::uint8_t yes) override;
  void chooseCompanions(const std::vector<std::int32_t>& ids) override;
  void leaveTrader() override;
  std::string eventFor(std::int32_t id) override { return eventFor(id, nullptr); }
  // The event the selected hero has to say to the character and, through
  // qualifier, its qualifier; empty for none.
  std::string eventFor(std::int32_t id, std::string* qualifier);
  bool start(const std::string& event, const std::string& qualifier) override;
  std::int32_t advanceTopicIndex(const std::string& event, const std::string& qualifier) override;
  void setTopicIndex(const std::string& event, const std::string& qualifier, std::int32_t index) override;
  void resume() override;
  void abort() override;
  void setDefaultDialogName(const std::string& name) override;
  void setCharacterDialogName(std::int32_t id, const std::string& name) override;

  std::uint8_t state() const override { return static_cast<std::uint8_t>(state_); }
  std::int32_t partner() const override { return partner_; }
  std::int32_t reply() const override { return reply_; }
  void setReply(std::int32_t reply) override { reply_ = reply; }
  std::int32_t pauseTicks() const override { return pauseTicks_; }
  std::int32_t savedInputSystem() const override { return savedInputSystem_; }
  void setSavedInputSystem(std::int32_t mode) override { savedInputSystem_ = mode; }
  void clearPendingApproach() override { pendingApproach_ = 0; }
  std::int32_t changeCount() const override { return changeCount_; }
  std::vector<std::int32_t> candidates() const override { return candidates_; }
  game::DialogueSavedValues savedValues() const override;
  void restoreSavedValues(const game::DialogueSavedValues& values) override;

  // The three-letter code of a character: of its speaker key, the model
  // of its animation set standing in for its name; empty when unknown.
  std::string tricodeOf(const game::Character& character) const;

  // The line the dialogue box shows: the current step when it is a line,
  // null in states None and Pause and past the last step.
  const DialogueStep* currentLine() const;

  DialogueState dialogueState() const { return state_; }
  const TricodeList& tricodes() const { return tricodes_; }
  const EngSlot& roomEng() const { return roomEng_; }
  const EngSlot& globalEng() const { return globalEng_; }
  const DialogueTopic& topic() const { return topic_; }
  const std::string& engName() const { return engName_; }  // the source of the topic
  std::uint32_t stepIndex() const { return stepIndex_; }
  std::int64_t lineStartTick() const override { return lineStartTick_; }
  const std::string& speechPath() const { return speechPath_; }  // empty without speech
  std::int32_t lineTicks() const { return lineTicks_; }          // 0 without speech
  std::uint32_t speechId() const { return speechId_; }           // 0 when none plays
  std::int32_t pendingApproach() const { return pendingApproach_; }
  // One entry per event of the conversations: "start EVENT:QUALIFIER
  // TOPIC", the key of every line, the BREAK action, "ja" or "nein",
  // "gefährten n", "händler zu", "weiter", "ende EVENT".
  const std::vector<std::string>& history() const { return history_; }

 private:
  void talkTo();
  void runSteps();
  void startLine(const DialogueStep& step);
  void finishLine();
  void end();
  void stopSpeech();
  // The counters run on for ever: past the largest value they wrap.
  void countChange() { changeCount_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(changeCount_) + 1u); }
  // The walk up to the character to talk to, once a tick.
  void followApproach();
  const EngSlot* findEventSource(const std::string& event, const std::string& qualifier) const;
  // speechTicks, measured once per path.
  std::int32_t cachedSpeechTicks(const std::string& path);

  game::World& world_;
  TricodeList tricodes_;
  EngSlot roomEng_;
  EngSlot globalEng_;
  std::map<std::string, std::int32_t> topicIndex_;  // by dialogueEventKey
  std::map<std::int32_t, std::string> characterDialogNames_;
  std::string defaultDialogName_ = "NULL";
  std::map<std::string, std::int32_t> speechTicksCache_;  // by speech path; never cleared
  DialogueState state_ = DialogueState::None;
  DialogueTopic topic_;
  std::string engName_;
  std::uint32_t stepIndex_ = 0;
  std::int32_t pauseTicks_ = 0;
  std::int32_t reply_ = -1;
  std::int32_t savedInputSystem_ = 1;
  std::int64_t lineStartTick_ = 0;
  std::string speechPath_;
  std::int32_t lineTicks_ = 0;
  std::uint32_t speechId_ = 0;
  std::int32_t speechCounter_ = 1;
  std::int32_t changeCount_ = 0;
  std::vector<std::int32_t> candidates_;
  std::int32_t partner_ = 0;
  std::int32_t pendingApproach_ = 0;
  std::vector<std::string> history_;
};

}  // namespace halvex

#pragma once
// The World's conversations: the player's talk and dialogue commands, the
// script functions' dialogue calls, its part of the tick, room changes and
// resets, and the few values the World and the scripts read or write.
// Every operation of this base does nothing and answers as a dialogue
// engine without a conversation.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace halvex::game {

// Dialogue states.
inline constexpr std::uint8_t kDialogueNone = 0;
inline constexpr std::uint8_t kDialogueLine = 1;
inline constexpr std::uint8_t kDialoguePause = 2;
inline constexpr std::uint8_t kDialogueQuestion = 3;
inline constexpr std::uint8_t kDialogueCompanionChoice = 4;
inline constexpr std::uint8_t kDialogueTrader = 5;

// What a saved game keeps of the dialogue; the defaults are those of a
// dialogue engine that has not talked yet.
struct DialogueSavedValues {
  std::map<std::string, std::int32_t> topicIndex;             // by event key
  std::map<std::int32_t, std::string> characterDialogNames;   // by character id
  std::string defaultDialogName = "NULL";
  std::int32_t pauseTicks = 0;
  std::int32_t reply = -1;
  std::int32_t savedInputSystem = 1;
  std::int32_t changeCount = 0;
  std::int32_t speechCounter = 1;
};

class WorldDialogue {
 public:
  virtual ~WorldDialogue() = default;

  virtual void tick() {}
  // At every room change: ends a conversation and takes the room's texts.
  virtual void enterRoom(const std::string& /*room*/) {}
  virtual void reset() {}
  // Player commands 9 to 13.
  virtual void approach(std::int32_t /*id*/) {}
  virtual void next() {}
  virtual void answer(std::uint8_t /*yes*/) {}
  virtual void chooseCompanions(const std::vector<std::int32_t>& /*ids*/) {}
  virtual void leaveTrader() {}
  // The event the hero has to say to the character; empty for none.
  virtual std::string eventFor(std::int32_t /*id*/) { return {}; }
  // Script calls.
  virtual bool start(const std::string& /*event*/, const std::string& /*qualifier*/) { return false; }
  virtual std::int32_t advanceTopicIndex(const std::string& /*event*/, const std::string& /*qualifier*/) {
    return 0;
  }
  virtual void setTopicIndex(const std::string& /*event*/, const std::string& /*qualifier*/,
                             std::int32_t /*index*/) {}
  virtual void resume() {}
  virtual void abort() {}
  virtual void setDefaultDialogName(const std::string& /*name*/) {}
  virtual void setCharacterDialogName(std::int32_t /*id*/, const std::string& /*name*/) {}

  // Values read and written by the World and the script functions.
  virtual std::uint8_t state() const { return kDialogueNone; }
  virtual std::int32_t partner() const { return 0; }  // the character the hero talks to
  virtual std::int32_t reply() const { return -1; }   // 1 yes, 0 no, -1 none
  virtual void setReply(std::int32_t /*reply*/) {}
  virtual std::int32_t pauseTicks() const { return 0; }  // of the current pause
  // The tick at which the line now shown began.
  virtual std::int64_t lineStartTick() const { return 0; }
  // The World's input mode to restore when the conversation pauses or ends.
  virtual std::int32_t savedInputSystem() const { return 1; }
  virtual void setSavedInputSystem(std::int32_t /*mode*/) {}
  // Movement commands cancel a walk towards a character to talk to.
  virtual void clearPendingApproach() {}
  // Raised by one on every change of state or line.
  virtual std::int32_t changeCount() const { return 0; }
  // The characters offered in the companion choice.
  virtual std::vector<std::int32_t> candidates() const { return {}; }

  // The saved game's values; restoring them follows enterRoom after a load.
  virtual DialogueSavedValues savedValues() const {
    DialogueSavedValues values;
    values.pauseTicks = pauseTicks();
    values.reply = reply();
    values.savedInputSystem = savedInputSystem();
    values.changeCount = changeCount();
    return values;
  }
  virtual void restoreSavedValues(const DialogueSavedValues& /*values*/) {}
};

}  // namespace halvex::game

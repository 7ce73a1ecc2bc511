#pragma once
// A dialogue whose values are plain fields that tests set: never in a
// conversation unless a test says so, its operations doing nothing, its
// saved values kept as they are given.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/world/world.h"
#include "engine/world/world_dialogue.h"
#include "engine/world/world_rules.h"

namespace halvex::game::test {

class PlainDialogue : public WorldDialogue {
 public:
  void reset() override { *this = PlainDialogue{}; }
  void clearPendingApproach() override { pendingApproach = 0; }

  std::uint8_t state() const override { return dialogueState; }
  std::int32_t partner() const override { return partnerId; }
  std::int32_t reply() const override { return lastReply; }
  void setReply(std::int32_t reply) override { lastReply = reply; }
  std::int32_t pauseTicks() const override { return pause; }
  std::int32_t savedInputSystem() const override { return savedInput; }
  std::int32_t changeCount() const override { return kept.changeCount; }
  void setSavedInputSystem(std::int32_t mode) override { savedInput = mode; }
  void setDefaultDialogName(const std::string& name) override { kept.defaultDialogName = name; }
  void setCharacterDialogName(std::int32_t id, const std::string& name) override {
    kept.characterDialogNames[id] = name;
  }
  DialogueSavedValues savedValues() const override {
    DialogueSavedValues values = kept;
    values.pauseTicks = pause;
    values.reply = lastReply;
    values.savedInputSystem = savedInput;
    return values;
  }
  void restoreSavedValues(const DialogueSavedValues& values) override {
    kept = values;
    pause = values.pauseTicks;
    lastReply = values.reply;
    savedInput = values.savedInputSystem;
  }

  std::uint8_t dialogueState = kDialogueNone;
  std::int32_t partnerId = 0;
  std::int32_t lastReply = -1;
  std::int32_t pause = 0;
  std::int32_t savedInput = 1;
  std::int32_t pendingApproach = 0;
  DialogueSavedValues kept;  // its maps, names and counters; the three values above are its own
};

// The rules with a PlainDialogue for the World.
inline WorldRules plainDialogueRules(WorldRules rules = {}) {
  rules.dialogue = [](World&) { return std::make_unique<PlainDialogue>(); };
  return rules;
}

// The World's PlainDialogue.
inline PlainDialogue& plainDialogue(const World& world) { return dynamic_cast<PlainDialogue&>(world.dialogue()); }

}  // namespace halvex::game::test

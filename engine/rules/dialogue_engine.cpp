/*
 * Runs one dialogue at a time against the World's text tables. The global text loads at
 * construction and a room's text at each room change; an event is looked up in the room's text
 * first, then in the global one. start picks the event's topic by its stored index, switches the
 * World to the dialogue input mode after saving the current mode, and runs the steps. end hands
 * the saved mode back, abort keeps the current one, and resume continues a paused dialogue. Topic
 * indices and dialogue names persist through savedValues and restoreSavedValues.
 */
#include "engine/rules/dialogue_engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

std::string utf8(const std::string& latin1) { return krv::latin1ToUtf8(latin1); }

}  // namespace

DialogueEngine::DialogueEngine(game::World& world) : world_(world) {
  // Without the codes the engine is still built; the failure is only logged.
  try {
    tricodes_ = TricodeList::load(world_.dataRoot);
  } catch (const std::exception& error) {
    logLine("Dialog: Kürzel aus charstat.sct fehlen: %s", error.what());
  }
  globalEng_.name = kGlobalEngName;
  // loaded records whether the text was found, and every lookup skips an unloaded slot.
  globalEng_.loaded = loadEngText(world_.dataRoot, kGlobalTextFile, globalEng_.text);
}

void DialogueEngine::enterRoom(const std::string& room) {
  // A running dialogue ends first, so its input mode is handed back before the room's state is
  // cleared.
  if (state_ != DialogueState::None) end();
  pendingApproach_ = 0;
  topicIndex_.clear();
  characterDialogNames_.clear();
  defaultDialogName_ = "NULL";
  roomEng_ = EngSlot{};
  roomEng_.name = room;
  const std::size_t slash = room.rfind('/');
  // The file is named after the part following the last slash, so room a/b reads levels/a/b/b.eng.
  const std::string base = slash == std::string::npos ? room : room.substr(slash + 1);
  roomEng_.loaded = loadEngText(world_.dataRoot, "levels/" + room + "/" + base + ".eng", roomEng_.text);
}

// The rooms' texts, the global texts, the codes and the speech lengths
// stay.
void DialogueEngine::reset() {
  // Unlike end, reset hands no input mode back, and the saved mode becomes 1.
  stopSpeech();
  state_ = DialogueState::None;
  topic_ = DialogueTopic{};
  topicIndex_.clear();
  characterDialogNames_.clear();
  defaultDialogName_ = "NULL";
  stepIndex_ = 0;
  pauseTicks_ = 0;
  reply_ = -1;
  savedInputSystem_ = 1;
  changeCount_ = 0;
  candidates_.clear();
  partner_ = 0;
  pendingApproach_ = 0;
  speechCounter_ = 1;
  history_.clear();
}

const EngSlot* DialogueEngine::findEventSource(const std::string& event, const std::string& qualifier) const {
  for (const EngSlot* slot : {&roomEng_, &globalEng_}) {
    if (slot->loaded && findDialogueEvent(slot->text, event, qualifier) != nullptr) return slot;
  }
  return nullptr;
}

bool DialogueEngine::start(const std::string& event, const std::string& qualifier) {
  const long long tick = world_.tickCount;
  const EngSlot* source = findEventSource(event, qualifier);
  if (source == nullptr) {
    logLine("Takt %lld: Dialog %s:%s fehlt in der ENG", tick, utf8(event).c_str(), utf8(qualifier).c_str());
    return false;
  }
  // A missing event leaves a running dialogue untouched. Otherwise the running one ends before the
  // new topic is resolved, so a topic that fails to resolve still ends it.
  if (state_ != DialogueState::None) {
    logLine("Takt %lld: Dialog %s beendet, %s beginnt", tick, utf8(topic_.event).c_str(), utf8(event).c_str());
    end();
  }
  const EngEvent* record = findDialogueEvent(source->text, event, qualifier);
  const auto index = topicIndex_.find(dialogueEventKey(event, qualifier));
  // With no stored index, or a negative one, topic 0 is chosen.
  const std::int32_t n = index == topicIndex_.end() ? 0 : std::max(index->second, 0);
  try {
    topic_ = resolveDialogueTopic(source->text, record->name, record->qualifier, static_cast<unsigned>(n));
  } catch (const std::exception& error) {
    logLine("Dialog %s: %s", utf8(event).c_str(), error.what());
    return false;
  }
  engName_ = source->name;
  // The mode saved here is the one end restores.
  savedInputSystem_ = world_.inputMode;
  world_.inputMode = game::kInputModeDialogue;
  countChange();
  pauseTicks_ = 0;
  stepIndex_ = 0;
  state_ = DialogueState::Line;
  history_.push_back("start " + topic_.event + ":" + topic_.qualifier + " " + topic_.topic);
  logLine("Takt %lld: Dialog %s:%s Thema %s (%zu Schritte)", tick, utf8(topic_.event).c_str(),
          utf8(topic_.qualifier).c_str(), utf8(topic_.topic).c_str(), topic_.steps.size());
  world_.dialogSink().topicStarted(topic_.event, topic_.qualifier, topic_.topic);
  runSteps();
  return true;
}

// The topic and the step stay as they were, for a look back.
void DialogueEngine::end() {
  stopSpeech();
  state_ = DialogueState::None;
  world_.inputMode = savedInputSystem_;
  candidates_.clear();
  countChange();
  partner_ = 0;
  history_.push_back("ende " + topic_.event);
  logLine("Takt %lld: Dialog %s beendet", static_cast<long long>(world_.tickCount), utf8(topic_.event).c_str());
  world_.dialogSink().dialogEnded(topic_.event);
}

// The dialogue ends without handing back the saved input system.
void DialogueEngine::abort() {
  if (state_ == DialogueState::None) return;
  const std::int32_t inputMode = world_.inputMode;
  end();
  world_.inputMode = inputMode;
}

void DialogueEngine::resume() {
  if (state_ != DialogueState::Pause) return;
  // The mode is saved anew, since the World's input mode may have changed during the pause.
  savedInputSystem_ = world_.inputMode;
  world_.inputMode = game::kInputModeDialogue;
  state_ = DialogueState::Line;
  history_.push_back("weiter");
  runSteps();
}

void DialogueEngine::stopSpeech() {
  // Id 0 means no speech is playing.
  if (speechId_ == 0) return;
  world_.audioSink().stopSound(speechId_);
  speechId_ = 0;
}

void DialogueEngine::setTopicIndex(const std::string& event, const std::string& qualifier, std::int32_t index) {
  // Indices below 1 are stored as 0: -3 and 0 both give 0, and 2 stays 2.
  topicIndex_[dialogueEventKey(event, qualifier)] = index < 1 ? 0 : index;
}

// An index set beyond the last topic comes back to the last one here.
std::int32_t DialogueEngine::advanceTopicIndex(const std::string& event, const std::string& qualifier) {
  const EngEvent* record = roomEng_.loaded ? findDialogueEvent(roomEng_.text, event, qualifier) : nullptr;
  if (record == nullptr && globalEng_.loaded) record = findDialogueEvent(globalEng_.text, event, qualifier);
  const std::int64_t last = record == nullptr || record->topics.empty() ? 0 : record->topics.size() - 1;
  std::int32_t& entry = topicIndex_[dialogueEventKey(event, qualifier)];
  // A missing entry starts at 0, so the first advance gives 1, or 0 when the event has one topic.
  // With three topics the index stops at 2, and a stored 5 also comes back to 2.
  entry = static_cast<std::int32_t>(std::min<std::int64_t>(last, std::int64_t{entry} + 1));
  return entry;
}

void DialogueEngine::setDefaultDialogName(const std::string& name) {
  // An empty name becomes "NULL", the same value reset and enterRoom set.
  defaultDialogName_ = name.empty() ? "NULL" : trimUpper(name);
}

void DialogueEngine::setCharacterDialogName(std::int32_t id, const std::string& name) {
  if (name.empty()) {
    // An empty name removes the character's own name instead of storing it.
    characterDialogNames_.erase(id);
  } else {
    characterDialogNames_[id] = trimUpper(name);
  }
}

// Only the indices, names, counters and saved input mode go into a save. The state, topic, step,
// partner and history do not, and restoreSavedValues leaves them as they are.
game::DialogueSavedValues DialogueEngine::savedValues() const {
  game::DialogueSavedValues values;
  values.topicIndex = topicIndex_;
  values.characterDialogNames = characterDialogNames_;
  values.defaultDialogName = defaultDialogName_;
  values.pauseTicks = pauseTicks_;
  values.reply = reply_;
  values.savedInputSystem = savedInputSystem_;
  values.changeCount = changeCount_;
  values.speechCounter = speechCounter_;
  return values;
}

void DialogueEngine::restoreSavedValues(const game::DialogueSavedValues& values) {
  topicIndex_ = values.topicIndex;
  characterDialogNames_ = values.characterDialogNames;
  defaultDialogName_ = values.defaultDialogName;
  pauseTicks_ = values.pauseTicks;
  reply_ = values.reply;
  savedInputSystem_ = values.savedInputSystem;
  changeCount_ = values.changeCount;
  speechCounter_ = values.speechCounter;
}

}  // namespace halvex

// Playing a topic's steps: actions, lines with their speech, the end of a
// line by the player or by its speech, questions, the companion choice
// and the trader.

#include <algorithm>
#include <cmath>
#include <exception>

#include "common/files.h"
#include "common/mapped_file.h"
#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/formats/wav_file.h"
#include "engine/rules/dialogue_engine.h"
#include "engine/script/sound_paths.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

// Added to the speech length in tick(): a line whose speech lasts 45 ticks ends once 51 ticks have
// passed.
constexpr std::int32_t kLinePadTicks = 6;  // after a spoken line, unless an INTERUP follows
// chooseCompanions stops accepting ids after two distinct candidates have been chosen.
constexpr std::size_t kMostCompanions = 2;

bool contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Plays action steps from the current index until it reaches a line (started), a BREAK (pause) or
// the end of the steps (end()). It first stops the previous line's speech and drops old
// candidates, so a stale companion list cannot outlive its choice.
void DialogueEngine::runSteps() {
  stopSpeech();
  candidates_.clear();
  for (;;) {
    if (stepIndex_ >= topic_.steps.size()) {
      end();
      return;
    }
    const DialogueStep& step = topic_.steps[stepIndex_];
    if (step.kind != kStepAction) break;
    const std::string action = trimUpper(step.key);
    // The index moves past the action before it is handled, so during a BREAK pause it already
    // points at the step after it.
    ++stepIndex_;
    if (action.starts_with("BREAK")) {
      pauseTicks_ = breakPauseTicks(action);
      state_ = DialogueState::Pause;
      // During the pause the input system the dialogue displaced is back in force, so the player
      // can act until the pause ends.
      world_.inputMode = savedInputSystem_;
      countChange();
      history_.push_back(action);
      world_.dialogSink().pauseStarted(pauseTicks_);
      return;
    }
    // INTERUP only shortens the pad in tick() and is skipped silently here; any other unknown
    // action is logged and skipped.
    if (!action.starts_with("INTERUP")) {
      logLine("Dialog %s: unbekannte Aktion %s", krv::latin1ToUtf8(topic_.event).c_str(),
              krv::latin1ToUtf8(action).c_str());
    }
  }
  // The loop leaves only through the break on a non-action step, so this step is a line.
  startLine(topic_.steps[stepIndex_]);
}

// The step index stays on the line until finishLine moves it on.
void DialogueEngine::startLine(const DialogueStep& step) {
  state_ = DialogueState::Line;
  lineStartTick_ = world_.tickCount;
  speechPath_.clear();
  lineTicks_ = 0;
  const std::string path = speechSoundPath(engName_, step.key);
  const std::int32_t ticks = cachedSpeechTicks(path);
  // Only a measurable speech is played; with 0 ticks the line has no speech path and waits for the
  // player. The speech id is the base plus the counter, which then rises by one and wraps like the
  // change count.
  if (ticks > 0) {
    speechPath_ = path;
    lineTicks_ = ticks;
    speechId_ = kSpeechIdBase + static_cast<std::uint32_t>(speechCounter_);
    speechCounter_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(speechCounter_) + 1u);
    world_.audioSink().playSpeech(speechId_, path);
  }
  countChange();
  history_.push_back(step.key);
  world_.dialogSink().lineSpoken(step.key, step.speaker, speechPath_);
}

// A path that would leave the data folder counts as missing, as a missing
// file does: the line waits for the player.
std::int32_t speechTicks(const DataRoot& dataRoot, const std::string& path) {
  // Length in ticks is frames / rate * 30, rounded up: 44100 frames at 22050 Hz give 60 ticks, and
  // 22051 frames give 61. A rate of 0 returns 0 instead of dividing by zero.
  if (!isContainedDataName(path)) return 0;
  try {
    const std::string file = dataRoot.path(path);
    if (!fileExists(file)) return 0;
    const MappedFile mapped(file);
    const WavInfo info = parseWav(mapped.data(), mapped.size());
    if (info.rate == 0) return 0;
    return static_cast<std::int32_t>(
        std::ceil(static_cast<double>(info.frameCount) / static_cast<double>(info.rate) * game::kTicksPerSecond));
  } catch (const std::exception& error) {
    logLine("Dialog: Sprache %s: %s", krv::latin1ToUtf8(path).c_str(), error.what());
    return 0;
  }
}

// Zero results are cached too, so a missing or broken speech file is looked up, and logged, only
// once per path.
std::int32_t DialogueEngine::cachedSpeechTicks(const std::string& path) {
  const auto cached = speechTicksCache_.find(path);
  if (cached != speechTicksCache_.end()) return cached->second;
  const std::int32_t ticks = speechTicks(world_.dataRoot, path);
  speechTicksCache_.emplace(path, ticks);
  return ticks;
}

// Ignored outside the Line state. A question, companion or trader line keeps the index on itself
// and waits in its new state. Any other line moves on, and that path returns before countChange
// because runSteps reports its own change.
void DialogueEngine::finishLine() {
  if (state_ != DialogueState::Line || stepIndex_ >= topic_.steps.size()) return;
  stopSpeech();
  switch (topic_.steps[stepIndex_].marker) {
    case kMarkerTrader:
      state_ = DialogueState::Trader;
      break;
    case kMarkerCompanions:
      candidates_.clear();
      // Candidates are all characters that are not enemies and not the selected hero, whose code
      // is a party code other than the hero's code, in the order of world_.characters.
      for (const auto& [id, character] : world_.characters) {
        if (world_.isEnemy(character) || id == world_.heroId) continue;
        const std::string code = tricodeOf(character);
        if (isPartyCode(code) && code != kHeroTricode) candidates_.push_back(id);
      }
      state_ = DialogueState::CompanionChoice;
      break;
    case kMarkerQuestion:
      state_ = DialogueState::Question;
      break;
    default:
      ++stepIndex_;
      runSteps();
      return;
  }
  countChange();
}

// Follows a pending approach first, then ends a spoken line once its speech length plus the pad
// has elapsed.
void DialogueEngine::tick() {
  followApproach();
  // Lines without speech wait for the player.
  if (state_ != DialogueState::Line || lineTicks_ <= 0) return;
  std::int32_t pad = kLinePadTicks;
  const std::size_t following = std::size_t{stepIndex_} + 1;
  if (following < topic_.steps.size() && topic_.steps[following].kind == kStepAction &&
      trimUpper(topic_.steps[following].key).starts_with("INTERUP")) {
    pad = 0;
  }
  // Ticks of a saved game may be any: the difference wraps.
  const auto elapsed = static_cast<std::int64_t>(static_cast<std::uint64_t>(world_.tickCount) -
                                                 static_cast<std::uint64_t>(lineStartTick_));
  // With a speech of 45 ticks the line ends at 51 elapsed ticks, or at 45 when the next step is an
  // INTERUP action.
  if (elapsed >= std::int64_t{lineTicks_} + pad) finishLine();
}

// In the Question and CompanionChoice states this does nothing; those need answer or
// chooseCompanions.
void DialogueEngine::next() {
  if (state_ == DialogueState::Line) {
    finishLine();
  } else if (state_ == DialogueState::Trader) {
    leaveTrader();
  }
}

void DialogueEngine::leaveTrader() {
  if (state_ != DialogueState::Trader) return;
  history_.push_back("händler zu");
  ++stepIndex_;
  runSteps();
}

// A question line that is still speaking can be answered at once: finishLine first turns it into
// the Question state. Lines with any other marker ignore the answer. reply_ keeps the raw byte, so
// 2 stays 2 while the history says "ja".
void DialogueEngine::answer(std::uint8_t yes) {
  if (state_ == DialogueState::Line) {
    const DialogueStep* line = currentLine();
    if (line == nullptr || line->marker != kMarkerQuestion) return;
    finishLine();
  }
  if (state_ != DialogueState::Question) return;
  reply_ = yes;
  history_.push_back(yes != 0 ? "ja" : "nein");
  ++stepIndex_;
  runSteps();
}

// An id given twice counts once, so nobody joins the party twice.
void DialogueEngine::chooseCompanions(const std::vector<std::int32_t>& ids) {
  if (state_ != DialogueState::CompanionChoice) return;
  std::vector<std::int32_t> chosen;
  for (const std::int32_t id : ids) {
    if (chosen.size() >= kMostCompanions) break;
    if (contains(candidates_, id) && !contains(chosen, id)) chosen.push_back(id);
  }
  std::vector<std::int32_t> left;
  for (const std::int32_t id : candidates_) {
    if (!contains(chosen, id)) left.push_back(id);
  }
  world_.camp.setCompanions(chosen, left);
  world_.chooseCompanions(chosen);
  history_.push_back("gefährten " + std::to_string(chosen.size()));
  ++stepIndex_;
  runSteps();
}

// In the Question, CompanionChoice and Trader states this still returns the marked line, because
// those states keep the index on it.
const DialogueStep* DialogueEngine::currentLine() const {
  if (state_ == DialogueState::None || state_ == DialogueState::Pause) return nullptr;
  if (stepIndex_ >= topic_.steps.size()) return nullptr;
  const DialogueStep& step = topic_.steps[stepIndex_];
  return step.kind == kStepLine ? &step : nullptr;
}

}  // namespace halvex

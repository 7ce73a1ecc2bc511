#pragma once
// The dialogue box at the bottom of the screen: the speaker's portrait, the
// current line's text page by page in the speaker's colour, a "more" arrow,
// and yes and no buttons while a question waits. It holds one topic and
// walks through its steps as the player clicks, reporting what happened as
// DialogueBoxEvents; the conversation panel keeps it in step with the
// dialogue engine, the UI demo drives it by itself.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/rect.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/rules/dialogue_topic.h"
#include "engine/world/input_frame.h"

namespace halvex {

inline constexpr std::int32_t kBoxNothing = 0;
inline constexpr std::int32_t kBoxTopicEnded = 1;
inline constexpr std::int32_t kBoxAction = 2;
inline constexpr std::int32_t kBoxAnswer = 3;
inline constexpr std::int32_t kBoxCompanions = 4;
inline constexpr std::int32_t kBoxTrader = 5;

struct DialogueBoxEvent {
  std::int32_t kind = kBoxNothing;
  std::string text;        // the step's key for kinds 2 to 5
  std::uint8_t answer = 0;  // 1 yes, 0 no; kind 3 only
};

class DialogueBox {
 public:
  // The cache must outlive the box.
  explicit DialogueBox(AssetCache& assets);

  // Replaces the image of the entry with exactly that name, else appends
  // one.
  void addPortrait(const std::string& name, std::int32_t image);
  // Takes the topic over and shows its first step; a topic without steps
  // closes the box at once.
  void open(DialogueTopic topic);
  DialogueBoxEvent advance();
  DialogueBoxEvent answer(bool yes);
  // Keys are the frame's key-pressed edges.
  DialogueBoxEvent handleInput(const game::InputFrame& frame);
  // Only while open and no action waits.
  void draw(Surface& surface) const;

  static constexpr Rect yesRect() { return {524, 434, 36, 30}; }
  static constexpr Rect noRect() { return {568, 434, 36, 30}; }

  bool isOpen() const { return open_; }
  std::uint32_t step() const { return step_; }
  std::uint32_t page() const { return page_; }
  const std::vector<std::vector<std::string>>& pages() const { return pages_; }
  bool questionPending() const { return questionPending_; }
  bool actionPending() const { return actionPending_; }
  const DialogueTopic& topic() const { return topic_; }
  // The page is the last of the current step's (also without pages).
  bool onLastPage() const { return std::size_t{page_} + 1 >= pages_.size(); }

 private:
  void layoutStep();
  // The next step laid out; an event still of kind 0 becomes "topic ended"
  // when that closes the box.
  void nextStep(DialogueBoxEvent& event);
  const DialogueStep& current() const { return topic_.steps[step_]; }
  std::int32_t portraitOf(const std::string& speaker) const;

  AssetCache* assets_;
  DialogueTopic topic_;
  bool open_ = false;
  std::uint32_t step_ = 0;
  std::uint32_t page_ = 0;
  std::vector<std::vector<std::string>> pages_;
  bool questionPending_ = false;
  bool actionPending_ = false;
  std::vector<std::pair<std::string, std::int32_t>> portraits_;
};

}  // namespace halvex

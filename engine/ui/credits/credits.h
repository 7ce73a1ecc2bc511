#pragma once
// The end credits: a page of palette pixels the frame's size (640 × 480,
// kFrameWidth × kFrameHeight) on which the credit pictures fade in and out
// while lines of text scroll upwards, one pixel every second tick, driven
// by the program of the credits tables (credits_tables.h).
//
//   Credits credits(root);  // throws when a picture or the font cannot be read
//   while (!credits.finished()) { credits.tick(); credits.draw(frame); }

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/formats/palette.h"
#include "engine/formats/raw_image.h"
#include "engine/render/sprite_set.h"
#include "engine/render/surface.h"
#include "engine/ui/credits/credits_tables.h"

namespace halvex {

// A line of text laid out on the page for the current tick.
struct CreditsLine {
  const std::string* text = nullptr;  // a step's text
  std::int64_t x = 0;
  std::int32_t y = 0;
  std::int32_t colourOffset = 0;
};

// The fade's states.
inline constexpr std::int32_t kCreditsFadeIdle = 0;
inline constexpr std::int32_t kCreditsFadeOutStart = 1;
inline constexpr std::int32_t kCreditsFadingOut = 2;
inline constexpr std::int32_t kCreditsFadeInStart = 3;
inline constexpr std::int32_t kCreditsFadingIn = 4;

class Credits {
 public:
  // Reads the tables (loadCreditsTable), every picture and the font
  // "sprites/font.spr"; their errors pass to the caller.
  explicit Credits(const DataRoot& root);
  // The same with tables given as the parser gives them: at least one
  // picture, picture steps naming one of them or -1, an end step.
  Credits(const DataRoot& root, CreditsTable table);
  // The page lines point into the own program.
  Credits(const Credits&) = delete;
  Credits& operator=(const Credits&) = delete;

  // One game tick: the page's layout, the fade's state and one fade step.
  void tick();
  // The page, centred on the surface, through the displayed palette.
  void draw(Surface& surface);
  // The end step has scrolled off the top; tick does nothing more.
  bool finished() const { return finished_; }

  std::int32_t ticks() const { return ticks_; }
  std::int32_t lineHeight() const { return lineHeight_; }
  std::int32_t fadeState() const { return fadeState_; }
  std::int32_t currentPicture() const { return currentPicture_; }
  std::int32_t nextPicture() const { return nextPicture_; }
  const std::vector<CreditsLine>& pageLines() const { return pageLines_; }
  const Palette& displayedPalette() const { return displayed_; }

 private:
  // Lays the page out for the current tick (the start of every tick).
  void runProgram();
  // A fade from the current palette to the target over n ticks; its first
  // step is taken in the tick that starts it.
  void startFade(const Palette& target, std::int32_t n);
  // Carries out the steps from first on with the first at y, down to the
  // page's end or the end step.
  void layOut(std::size_t first, std::int32_t y);
  void carryOut(const CreditsStep& step, std::int32_t y, bool& pictureStepSeen);
  void advanceFade();
  void fadeStep();
  std::int64_t lineX(const std::string& text) const;
  void drawLine(const CreditsLine& line);

  CreditsTable table_;
  std::vector<RawImage> images_;
  SpriteSet font_;
  std::int32_t glyphCount_ = 0;  // the font's images that character codes reach
  std::int32_t lineHeight_ = 0;
  std::vector<CreditsLine> pageLines_;
  std::int32_t ticks_ = 0;
  bool finished_ = false;
  bool centred_ = false;
  bool leftAligned_ = false;
  std::int32_t leftX_ = 0;
  std::int32_t colourOffset_ = 0;
  std::int32_t fadeState_ = kCreditsFadeIdle;
  std::int32_t nextPicture_ = -1;
  std::int32_t currentPicture_ = -1;
  std::vector<bool> shown_;  // per picture, and the last for the step -1
  Palette current_{};
  Palette target_{};
  Palette displayed_{};
  std::array<std::int32_t, 768> accumulators_{};  // 16.16 fixed point
  std::array<std::int32_t, 768> steps_{};
  std::int32_t fadeTicksLeft_ = 0;
  std::vector<std::uint8_t> page_;  // palette indices, reused by every draw
};

}  // namespace halvex

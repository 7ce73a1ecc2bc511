/*
 * Builds the end credits from a credits table and its pictures, then advances them once per tick.
 * Each tick first re-lays out the visible page from the program according to the scroll position,
 * which may end the credits or start a picture change; then the fade state machine moves on, then
 * one palette interpolation step runs. The state machine and layout share fadeState_, nextPicture_
 * and shown_, and the three palettes current_, target_ and displayed_ carry a fade from its start
 * to the shown colours.
 */
#include "engine/ui/credits/credits.h"

#include <algorithm>
#include <utility>

#include "common/files.h"

namespace halvex {
namespace {

constexpr std::int32_t kFirstPrintable = 32;
// Character codes are unsigned bytes, so no code can reach a font image past 255.
constexpr std::int32_t kCodeCount = 256;
constexpr std::int32_t kLowestLineHeight = 4;
// Line height is the tallest printable glyph, at least 4, plus this gap: a tallest glyph of 14
// gives 26.
constexpr std::int32_t kLineGap = 12;
constexpr std::size_t kKeptColours = 32;  // the colours a picture change keeps while fading out
constexpr std::int32_t kChangeTicks = 128;
constexpr std::int32_t kBlackoutTicks = 256;

std::vector<RawImage> readPictures(const DataRoot& root, const std::vector<CreditsPicture>& pictures) {
  std::vector<RawImage> images;
  images.reserve(pictures.size());
  for (const CreditsPicture& picture : pictures) {
    // The name resolves with or without ".raw"; read and parse errors pass out of the constructor.
    const ByteBuffer bytes = readFile(creditsPicturePath(root, picture.name));
    images.push_back(parseRaw(bytes.data(), bytes.size()));
  }
  return images;
}

}  // namespace

Credits::Credits(const DataRoot& root) : Credits(root, loadCreditsTable(root)) {}

// table_ is declared before images_ and font_ before glyphCount_, so these initialisers read the
// moved-in table and the loaded font; shown_ has one extra flag for the picture step -1.
Credits::Credits(const DataRoot& root, CreditsTable table)
    : table_(std::move(table)),
      images_(readPictures(root, table_.pictures)),
      font_("font", readFile(root.path("sprites/font.spr"))),
      glyphCount_(std::min(font_.imageCount(), kCodeCount)),
      shown_(table_.pictures.size() + 1, false) {
  // Every glyph a character code can reach is decoded now, so that a broken
  // font fails here and not while drawing.
  std::int32_t tallest = 0;
  for (std::int32_t c = 0; c < glyphCount_; ++c) {
    const SpriteImage& glyph = font_.image(c);
    // Codes below 32 are decoded too but do not count towards the line height.
    if (c >= kFirstPrintable) tallest = std::max(tallest, glyph.height);
  }
  lineHeight_ = std::max(kLowestLineHeight, tallest) + kLineGap;
  // Only the first 32 colours of the first picture's palette are taken; the rest keep their
  // initial value.
  if (!images_.empty()) std::copy_n(images_.front().palette.rgb.begin(), 3 * kKeptColours, current_.rgb.begin());
  displayed_ = current_;
}

void Credits::tick() {
  // Once finished, the tick counter and the palette stay frozen.
  if (finished_) return;
  runProgram();
  if (finished_) return;
  advanceFade();
  fadeStep();
  ++ticks_;
}

void Credits::runProgram() {
  pageLines_.clear();
  // The page scrolls one pixel every second tick: tick 7 gives 3.
  const std::int32_t scrolled = ticks_ / 2;
  // The steps above the page: only the end among them counts.
  std::int32_t y = -scrolled;
  std::size_t next = 0;
  // Walks the steps until a line feed pushes y below the top; steps skipped here are not carried
  // out, so alignment and colour keep what earlier layouts set. With line height 26 and 30 pixels
  // scrolled, y goes -30, -4, 22 and layout starts after the second line feed at -(30 % 26) = -4,
  // the line partly above the top.
  do {
    if (next >= table_.program.size() || table_.program[next].op == kCreditsEnd) {
      finished_ = true;
      return;
    }
    if (table_.program[next].op == kCreditsLineFeed) y += lineHeight_;
    ++next;
  } while (y <= 0);
  layOut(next, -(scrolled % lineHeight_));
}

void Credits::layOut(std::size_t first, std::int32_t y) {
  // One line past the frame's height, so a line partly below the bottom is still laid out.
  const std::int32_t pageEnd = lineHeight_ + kFrameHeight;
  bool pictureStepSeen = false;
  for (std::size_t i = first; i < table_.program.size(); ++i) {
    const CreditsStep& step = table_.program[i];
    if (step.op == kCreditsEnd) return;
    if (step.op == kCreditsLineFeed) {
      y += lineHeight_;
    } else {
      carryOut(step, y, pictureStepSeen);
    }
    // Checked after the step, so the line feed that crosses the end is the last step carried out.
    if (y >= pageEnd) return;
  }
}

void Credits::carryOut(const CreditsStep& step, std::int32_t y, bool& pictureStepSeen) {
  switch (step.op) {
    case kCreditsCentre:
      centred_ = true;
      leftAligned_ = false;
      break;
    case kCreditsColour: colourOffset_ = step.operand; break;
    case kCreditsLeftX:
      leftX_ = step.operand;
      leftAligned_ = true;
      centred_ = false;
      break;
    case kCreditsPicture: {
      // Only the page's first picture step counts, and each picture once.
      if (pictureStepSeen) break;
      pictureStepSeen = true;
      // Step -1 uses the extra last flag.
      const std::size_t bit = step.operand < 0 ? table_.pictures.size() : static_cast<std::size_t>(step.operand);
      // A picture step only starts a change while no fade runs; since layout reruns each tick, a
      // step met during a fade can still start one later while it stays on the page.
      if (fadeState_ == kCreditsFadeIdle && !shown_[bit]) {
        nextPicture_ = step.operand;
        shown_[bit] = true;
        fadeState_ = kCreditsFadeOutStart;
      }
      break;
    }
    // Points into table_, which lives as long as the credits and cannot be copied; the x comes
    // from the alignment set by the steps before this one.
    case kCreditsText: pageLines_.push_back(CreditsLine{&step.text, lineX(step.text), y, colourOffset_}); break;
    default: break;
  }
}

void Credits::advanceFade() {
  switch (fadeState_) {
    case kCreditsFadeOutStart: {
      Palette black;
      // For a change the first 32 colours stay and the rest fade to the default palette; for -1
      // the whole palette fades, over 256 ticks.
      if (nextPicture_ >= 0) std::copy_n(current_.rgb.begin(), 3 * kKeptColours, black.rgb.begin());
      startFade(black, nextPicture_ < 0 ? kBlackoutTicks : kChangeTicks);
      fadeState_ = kCreditsFadingOut;
      break;
    }
    case kCreditsFadingOut:
      if (fadeTicksLeft_ == 0) {
        // The reached target becomes the start of the next fade.
        current_ = target_;
        // After the last change the picture stays on the page, in black.
        fadeState_ = nextPicture_ < 0 ? kCreditsFadeIdle : kCreditsFadeInStart;
      }
      break;
    case kCreditsFadeInStart:
      // The picture switches once the fade-out is done; nextPicture_ is never -1 here, since -1
      // goes back to idle.
      currentPicture_ = nextPicture_;
      startFade(images_[static_cast<std::size_t>(currentPicture_)].palette, kChangeTicks);
      fadeState_ = kCreditsFadingIn;
      break;
    case kCreditsFadingIn:
      if (fadeTicksLeft_ == 0) {
        current_ = target_;
        fadeState_ = kCreditsFadeIdle;
      }
      break;
    default: break;
  }
}

void Credits::startFade(const Palette& target, std::int32_t n) {
  target_ = target;
  fadeTicksLeft_ = n;
  for (std::size_t i = 0; i < accumulators_.size(); ++i) {
    // 16.16 fixed point: fading 0 to 255 over 128 ticks adds (255 << 16) / 128 = 130560, about
    // 1.99 per tick, truncated towards zero.
    accumulators_[i] = std::int32_t{current_.rgb[i]} << 16;
    steps_[i] = ((std::int32_t{target.rgb[i]} << 16) - accumulators_[i]) / n;
  }
}

void Credits::fadeStep() {
  if (fadeTicksLeft_ == 0) return;
  // The n-th step sets the target exactly, so truncation in the steps never leaves a colour short.
  if (--fadeTicksLeft_ == 0) {
    displayed_ = target_;
    return;
  }
  for (std::size_t i = 0; i < accumulators_.size(); ++i) {
    accumulators_[i] += steps_[i];
    displayed_.rgb[i] = static_cast<std::uint8_t>(accumulators_[i] >> 16);
  }
}

}  // namespace halvex

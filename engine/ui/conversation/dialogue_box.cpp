/*
 * Shows a topic's steps one at a time in a shaded box near the bottom of the screen, and reports
 * what the player does with them as DialogueBoxEvents. open resets to step 0. layoutStep splits a
 * line step into pages of wrapped text, or marks an action pending for any other step kind.
 * advance, answer and handleInput walk the pages and steps, and the box closes once the steps run
 * out. layoutStep clears the page and the question and action flags for each new step, and draw
 * reads the same state to show the portrait, the text and either the yes/no glyphs or a continue
 * arrow.
 */
#include "engine/ui/conversation/dialogue_box.h"

#include <algorithm>

#include "engine/render/rect_drawing.h"
#include "engine/render/text_wrap.h"
#include "engine/ui/widgets/frame_clicks.h"
#include "engine/ui/widgets/font_glyphs.h"
#include "engine/ui/widgets/menu_colours.h"
#include "platform/virtual_keys.h"

namespace halvex {
namespace {

namespace vk = krv::platform::vk;

constexpr Rect kBox = {20, 340, 600, 128};
constexpr int kShadeAlpha = 170;
constexpr int kPortraitX = 50;
constexpr int kPortraitY = 404;
constexpr int kPortraitFrame = 0;
constexpr int kBoxTextX = 86;
constexpr int kTextY = 352;
constexpr int kTextWidth = 522;
constexpr int kTextHeight = 104;  // the room for lines on one page
constexpr int kLineGap = 2;
constexpr int kArrowX = 604;
constexpr int kArrowY = 452;
constexpr int kArrowGlyph = 8;

}  // namespace

// Three speakers have built-in portrait images; addPortrait replaces an entry whose name matches
// exactly, or appends a new one.
DialogueBox::DialogueBox(AssetCache& assets)
    : assets_(&assets), portraits_{{"VEMUR", 1}, {"KESTROP", 14}, {"QUENALIA", 6}} {}

void DialogueBox::addPortrait(const std::string& name, std::int32_t image) {
  for (auto& [known, knownImage] : portraits_) {
    if (known == name) {
      knownImage = image;
      return;
    }
  }
  portraits_.emplace_back(name, image);
}

void DialogueBox::open(DialogueTopic topic) {
  topic_ = std::move(topic);
  open_ = true;
  step_ = 0;
  layoutStep();
}

void DialogueBox::layoutStep() {
  page_ = 0;
  pages_.clear();
  questionPending_ = false;
  actionPending_ = false;
  // Running past the last step closes the box; this is how every topic ends.
  if (step_ >= topic_.steps.size()) {
    open_ = false;
    return;
  }
  const DialogueStep& step = current();
  if (step.kind != kStepLine) {
    actionPending_ = true;
    return;
  }
  const Font& font = *assets_->font("font");
  // Lines per page: kTextHeight / (lineHeight + kLineGap), at least 1; a line height of 11 gives
  // 104 / 13 = 8 lines.
  const std::size_t perPage = static_cast<std::size_t>(std::max(1, kTextHeight / (font.lineHeight() + kLineGap)));
  // Each wrapped page is cut again into chunks of perPage lines, so a 10-line page with 8 lines
  // per page becomes pages of 8 and 2.
  for (std::vector<std::string>& page : wrapTextPages(font, step.text, kTextWidth)) {
    for (std::size_t first = 0; first < page.size(); first += perPage) {
      const auto from = page.begin() + static_cast<std::ptrdiff_t>(first);
      const auto to = page.begin() + static_cast<std::ptrdiff_t>(std::min(page.size(), first + perPage));
      pages_.emplace_back(std::make_move_iterator(from), std::make_move_iterator(to));
    }
  }
}

void DialogueBox::nextStep(DialogueBoxEvent& event) {
  ++step_;
  layoutStep();
  // A companion or trader event keeps its kind when the box closes, so that event is not reported
  // as the topic ending.
  if (!open_ && event.kind == kBoxNothing) event.kind = kBoxTopicEnded;
}

DialogueBoxEvent DialogueBox::advance() {
  DialogueBoxEvent event;
  if (!open_) return event;
  // An action step is reported once with its key and passed at once; the box does not wait for
  // input on it.
  if (actionPending_) {
    event.kind = kBoxAction;
    event.text = current().key;
    ++step_;
    layoutStep();
    return event;
  }
  // While a question waits, only answer moves on.
  if (questionPending_) return event;
  if (!onLastPage()) {
    ++page_;
    return event;
  }
  const DialogueStep& step = current();
  // A question is raised only after the last page of its line has been shown.
  if (step.marker == kMarkerQuestion) {
    questionPending_ = true;
    return event;
  }
  if (step.marker == kMarkerCompanions || step.marker == kMarkerTrader) {
    event.kind = step.marker == kMarkerCompanions ? kBoxCompanions : kBoxTrader;
    event.text = step.key;
  }
  nextStep(event);
  return event;
}

DialogueBoxEvent DialogueBox::answer(bool yes) {
  DialogueBoxEvent event;
  // Ignored unless a question waits.
  if (!open_ || !questionPending_) return event;
  event.kind = kBoxAnswer;
  event.text = current().key;
  event.answer = yes ? 1 : 0;
  ++step_;
  layoutStep();
  return event;
}

DialogueBoxEvent DialogueBox::handleInput(const game::InputFrame& frame) {
  if (!open_) return {};
  if (actionPending_) return advance();
  if (questionPending_) {
    // Yes is a click on the tick, Return, J or Y; no is a click on the cross, Escape or N.
    if (clickedIn(frame, yesRect()) || keyPressed(frame, vk::kReturn) || keyPressed(frame, 'J') ||
        keyPressed(frame, 'Y')) {
      return answer(true);
    }
    if (clickedIn(frame, noRect()) || keyPressed(frame, vk::kEscape) || keyPressed(frame, 'N')) return answer(false);
    return {};
  }
  // A left press anywhere, not only inside the box, advances.
  if (frame.leftPressed || keyPressed(frame, vk::kSpace)) return advance();
  return {};
}

std::int32_t DialogueBox::portraitOf(const std::string& speaker) const {
  std::int32_t image = -1;
  for (const auto& [name, entry] : portraits_) {
    // Case-insensitive, and the last match wins; addPortrait compares exactly, so a later entry
    // that differs only in case takes over.
    if (equalsIgnoreCase(name, speaker)) image = entry;
  }
  return image;
}

void DialogueBox::draw(Surface& surface) const {
  if (!open_ || actionPending_) return;
  const Palette& base = assets_->basePalette();
  blendRect(surface, kBox, 0, kShadeAlpha);
  drawRectOutline(surface, kBox, 1, base.colour(menu_colours::kConversationOutline));

  const DialogueStep& step = current();
  const SpriteSet& portraits = *assets_->spriteSet("bigports");
  const std::int32_t portrait = portraitOf(step.speaker);
  // Image 0 is the frame, so only images above 0 count as portraits; the portrait is drawn first
  // and the frame over it.
  if (portrait > 0 && portrait < portraits.imageCount()) {
    portraits.draw(surface, base, portrait, kPortraitX, kPortraitY);
    portraits.draw(surface, base, kPortraitFrame, kPortraitX, kPortraitY);
  }

  const Font& font = *assets_->font("font");
  if (page_ < pages_.size()) {
    const Palette& tinted = *assets_->tintedPalette(step.colour);
    int y = kTextY;
    for (const std::string& line : pages_[page_]) {
      font.drawText(surface, tinted, kBoxTextX, y, line);
      y += font.lineHeight() + kLineGap;
    }
  }

  if (questionPending_) {
    constexpr Rect yes = yesRect();
    constexpr Rect no = noRect();
    font.drawGlyph(surface, base, font_glyphs::kTick, yes.x + yes.w / 2, yes.y + yes.h / 2);
    font.drawGlyph(surface, base, font_glyphs::kCross, no.x + no.w / 2, no.y + no.h / 2);
  } else if (!(onLastPage() && std::size_t{step_} + 1 >= topic_.steps.size())) {
    font.drawGlyph(surface, base, kArrowGlyph, kArrowX, kArrowY);
  }
}

}  // namespace halvex

/*
 * Holds the save and load page's mode, entries, selected index and typed name, and turns key
 * presses into numeric choices: 1 back, 2 save, 3 load and 4 delete, with the slot and, when
 * saving, the name. open resets the name and message and picks a starting slot. handleInput moves
 * the selection with Up and Down and edits the name on the save page before it looks at Delete and
 * Return. draw writes a title, the room line, the name line, one row per entry and the message,
 * top down from a fixed corner in the system font.
 */
#include "engine/ui/slot_menu_stand_in.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/text_encoding.h"
#include "platform/virtual_keys.h"

namespace halvex {

namespace vk = krv::platform::vk;

namespace {

constexpr int kLeft = 24;
constexpr int kTop = 24;
constexpr const char* kFont = "systfont";

// The first entry that passes the test, or 0.
template <typename Test>
std::int32_t firstSlot(const std::vector<SaveSlotEntry>& entries, Test test) {
  const auto found = std::find_if(entries.begin(), entries.end(), test);
  return found == entries.end() ? 0 : static_cast<std::int32_t>(found - entries.begin());
}

}  // namespace

SlotMenu::SlotMenu(AssetCache& assets) : assets_(&assets) {}

void SlotMenu::open(std::int32_t mode, std::vector<SaveSlotEntry> entries, std::int32_t preselected) {
  mode_ = mode;
  entries_ = std::move(entries);
  name_.clear();
  message.clear();
  if (preselected >= 0) {
    selected_ = preselected;
  } else if (mode_ == 0) {
    selected_ = firstSlot(entries_, [](const SaveSlotEntry& e) { return !e.exists; });
  } else {
    selected_ = firstSlot(entries_, [](const SaveSlotEntry& e) { return e.exists && !e.damaged; });
  }
}

// selected_ is not adjusted when the entries shrink; used and the count check in handleInput keep
// it from indexing past the end.
void SlotMenu::setSlots(std::vector<SaveSlotEntry> entries) { entries_ = std::move(entries); }

bool SlotMenu::used(std::int32_t slot) const {
  return slot >= 0 && static_cast<std::size_t>(slot) < entries_.size() && entries_[slot].exists;
}

SlotMenuChoice SlotMenu::handleInput(const game::InputFrame& frame, const std::string& typed) {
  const auto& pressed = frame.keyPressed;
  const auto count = static_cast<std::int32_t>(entries_.size());
  // Escape is tested first, so it ends the tick before any move, typing or delete.
  if (pressed[vk::kEscape]) return {1, -1, {}};
  if (pressed[vk::kUp] && selected_ > 0) --selected_;
  if (pressed[vk::kDown] && selected_ + 1 < count) ++selected_;
  // Backspace is applied before this tick's text is appended whole, so it removes an older
  // character.
  if (pressed[vk::kBack] && !name_.empty()) name_.pop_back();
  if (mode_ == 0) name_ += typed;
  // Delete answers at once, with no question, and comes before Return, so it wins when both keys
  // are pressed.
  if (pressed[vk::kDelete] && used(selected_)) return {4, selected_, {}};
  if (!pressed[vk::kReturn] || selected_ >= count) return {};
  // On the save page Return saves into any slot, used or free, with the name as typed, even an
  // empty one.
  if (mode_ == 0) return {2, selected_, name_};
  if (used(selected_)) return {3, selected_, {}};
  return {};
}

void SlotMenu::draw(Surface& surface) const {
  const Font& font = *assets_->font(kFont);
  const Palette& palette = assets_->basePalette();
  const int step = font.lineHeight() + 3;
  int y = kTop;
  auto line = [&](const std::string& utf8) {
    font.drawText(surface, palette, kLeft, y, krv::utf8ToLatin1(utf8));
    y += step;
  };
  line(mode_ == 0 ? "Spiel speichern" : "Spiel laden");
  // roomLine is already Latin-1 and is drawn unconverted. y advances even when it is empty, so the
  // rows below always start at the same place.
  if (!roomLine.empty()) font.drawText(surface, palette, kLeft, y, roomLine);
  y += step;
  if (mode_ == 0) line("Name: " + name_);
  y += step;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const SaveSlotEntry& e = entries_[i];
    char head[32];
    // A ">" marks the selected row, and the number is right-aligned in two places: the selected
    // index 0 gives "> 1 ", an unselected index 9 gives " 10 ". Free slots show only this head.
    std::snprintf(head, sizeof head, "%s%2zu ", static_cast<std::int32_t>(i) == selected_ ? ">" : " ", i + 1);
    std::string text = head;
    if (e.damaged) {
      text += krv::utf8ToLatin1("beschädigt");
    } else if (e.exists) {
      // Names and places come from the saves and the game's texts.
      text += e.name + "  " + e.placeLabel + "  " + e.dateText + "  " + e.playTimeText;
    }
    font.drawText(surface, palette, kLeft, y, text);
    y += step;
  }
  if (!message.empty()) line(message);
}

}  // namespace halvex

// The save and load pages' state and their answers to input.

#include "engine/ui/menus/slot_menu.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/text_encoding.h"
#include "platform/virtual_keys.h"

namespace halvex {

namespace vk = krv::platform::vk;

namespace {

constexpr std::int32_t kListId = 1;
constexpr std::int32_t kYesButton = 7;
constexpr std::int32_t kNoButton = 8;
constexpr std::int32_t kGo = 9;  // save or load
constexpr std::int32_t kBackButton = 10;

// Both the constructor and rebuild take the list from here, so each rebuilt list has the same
// place and size: 286 high with 22-high rows shows 13 rows.
ListBox slotList() { return ListBox(kListId, 40, 92, 330, 286, 22); }

MenuButton button(std::int32_t id, std::string text, Rect rect) {
  MenuButton made;
  made.id = id;
  made.rect = rect;
  made.text = std::move(text);
  return made;
}

// Only a save that exists and is undamaged counts; the load page's first pick, the Go answer on
// the load page and the name a save page starts with all depend on it.
bool loadable(const SaveSlotEntry& slot) { return slot.exists && !slot.damaged; }

}  // namespace

// Calling rebuild with no slots creates the buttons before open is called; the mode stays on its
// default, load.
SlotMenu::SlotMenu(AssetCache& assets) : list(slotList()), assets_(&assets) { rebuild(); }

void SlotMenu::rebuild() {
  std::vector<std::string> rows;
  rows.reserve(slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    char number[32];
    // Zero-padded to two digits: index 0 gives "01  " and index 11 gives "12  ".
    std::snprintf(number, sizeof number, "%02zu  ", i + 1);
    const SaveSlotEntry& slot = slots[i];
    if (slot.damaged) {
      rows.push_back(number + krv::utf8ToLatin1("(beschädigt)"));
    } else {
      rows.push_back(number + (slot.exists ? slot.name : assets_->text("EMPTY")));
    }
  }
  // The selection is carried over the new list; list.select clamps it to the new row count and
  // scrolls it into view, so a shorter slot list pulls the selection back to the last row.
  const std::int32_t kept = list.selected;
  list = slotList();
  list.setItems(std::move(rows));
  if (kept >= 0) list.select(kept);

  // Rebuilt on each call so the Go caption follows the current mode.
  buttons = {button(kGo, assets_->text(mode == kSlotMenuSave ? "SAVE" : "LOAD"), Rect{150, 436, 160, 30}),
             button(kBackButton, assets_->text("BACK"), Rect{330, 436, 160, 30})};
  confirmButtons = {button(kYesButton, assets_->text("YES"), Rect{190, 290, 120, 30}),
                    button(kNoButton, assets_->text("NO"), Rect{330, 290, 120, 30})};
}

void SlotMenu::open(std::int32_t pageMode, std::vector<SaveSlotEntry> entries, std::int32_t preselect) {
  mode = pageMode;
  slots = std::move(entries);
  confirmation = kSlotConfirmNone;
  nameEntry = false;
  typedName.clear();
  message.clear();
  rebuild();
  // select ignores an index outside the slots, which leaves whatever selection rebuild kept.
  if (preselect >= 0) {
    select(preselect);
    return;
  }
  // If no slot passes the test, nothing is selected here and the selection stays as rebuild left
  // it.
  const auto first = std::find_if(slots.begin(), slots.end(), [this](const SaveSlotEntry& slot) {
    return mode == kSlotMenuLoad ? loadable(slot) : !slot.exists;
  });
  if (first != slots.end()) select(static_cast<std::int32_t>(first - slots.begin()));
}

void SlotMenu::setSlots(std::vector<SaveSlotEntry> entries) {
  slots = std::move(entries);
  rebuild();
}

void SlotMenu::select(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return;
  list.select(index);
  message.clear();
  // On the save page every selection starts name entry again, replacing the typed name with the
  // slot's name or defaultName.
  if (mode != kSlotMenuSave) return;
  nameEntry = true;
  const SaveSlotEntry& slot = slots[static_cast<std::size_t>(index)];
  typedName = loadable(slot) ? slot.name : defaultName;
}

const SaveSlotEntry* SlotMenu::selectedSlot() const {
  const std::int32_t index = list.selected;
  if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return nullptr;
  return &slots[static_cast<std::size_t>(index)];
}

SlotMenuResult SlotMenu::handleInput(const game::InputFrame& frame, const std::string& typed) {
  const bool back = frame.keyPressed[vk::kEscape] || frame.rightPressed;
  // While a question is open it takes all the input, so the list, typing and buttons do nothing
  // until it is answered.
  if (confirmation != kSlotConfirmNone) return answerConfirmation(frame, back);
  if (back) return {kSlotChoiceBack, -1, {}};

  const std::int32_t before = list.selected;
  const std::int32_t row = list.handleInput(frame);
  // A click or a keyboard move goes through select, so on the save page clicking a row, even the
  // same row again, resets the typed name.
  if (row >= 0 || list.selected != before) select(list.selected);
  if (nameEntry) typeInto(frame, typed);

  std::int32_t command = clickedButton(buttons, frame);
  // Enter wins over any button clicked on the same tick, so it always counts as Go.
  if (frame.keyPressed[vk::kReturn]) command = kGo;
  if (command == kBackButton) return {kSlotChoiceBack, -1, {}};
  const SaveSlotEntry* slot = selectedSlot();
  if (command != kGo) {
    // Delete only takes effect when Go was not given, and only on an existing slot. It opens the
    // question, and answerConfirmation acts on it on later ticks.
    if (frame.keyPressed[vk::kDelete] && slot != nullptr && slot->exists) confirmation = kSlotConfirmDelete;
    return {};
  }
  if (mode == kSlotMenuSave) return saveRequest();
  if (slot != nullptr && loadable(*slot)) return {kSlotChoiceLoad, list.selected, {}};
  return {};
}

SlotMenuResult SlotMenu::answerConfirmation(const game::InputFrame& frame, bool back) {
  const std::int32_t command = clickedButton(confirmButtons, frame);
  // Yes or Enter confirms. Both replace and delete hand back typedName with the selected row, and
  // a delete also ends name entry. No or back only closes the question; any other input leaves it
  // open.
  if (command == kYesButton || frame.keyPressed[vk::kReturn]) {
    const bool deleting = confirmation == kSlotConfirmDelete;
    confirmation = kSlotConfirmNone;
    if (deleting) nameEntry = false;
    return {deleting ? kSlotChoiceDelete : kSlotChoiceSave, list.selected, typedName};
  }
  if (command == kNoButton || back) confirmation = kSlotConfirmNone;
  return {};
}

void SlotMenu::typeInto(const game::InputFrame& frame, const std::string& typed) {
  for (const char c : typed) {
    // Bytes below 32 are dropped and the cap counts bytes. Backspace is applied after this tick's
    // characters, so it can remove one that was just typed.
    if (static_cast<unsigned char>(c) >= 32 && typedName.size() < kSlotNameLength) typedName += c;
  }
  if (frame.keyPressed[vk::kBack] && !typedName.empty()) typedName.pop_back();
}

SlotMenuResult SlotMenu::saveRequest() {
  if (selectedSlot() == nullptr) return {};
  const std::int32_t index = list.selected;
  // An empty name becomes defaultName or, when that is empty too, a numbered name: index 2 gives
  // "Spielstand 3". It is stored in typedName so a later replace confirmation returns it.
  if (typedName.empty()) typedName = defaultName.empty() ? "Spielstand " + std::to_string(index + 1) : defaultName;
  // Any existing slot, damaged or not, asks before replacing; the actual save result then comes
  // from answerConfirmation.
  if (slots[static_cast<std::size_t>(index)].exists) {
    confirmation = kSlotConfirmReplace;
    return {};
  }
  return {kSlotChoiceSave, index, typedName};
}

}  // namespace halvex

// The save and load pages answering input: tables of (page, slots, input)
// → (results, selection, name entry, typed name, confirmation, message).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/menus/slot_menu.h"
#include "tests/ui/menu_input.h"

namespace halvex::test {
namespace {

using SlotMenuInput = MenuAssetsTest;

constexpr std::int32_t kSave = kSlotMenuSave;
constexpr std::int32_t kLoad = kSlotMenuLoad;

// Places on the page.
constexpr int kRowX = 100;
// These are the same rows the drawing tests find: 22 pixels apart from y 92, clicked half a row
// in. For example, row(1) = 125.
int row(int i) { return 92 + 22 * i + 11; }
// This is half the height of the 30-pixel buttons that start at y 436.
constexpr int kButtonY = 451;
constexpr int kGoX = 230;
constexpr int kBackX = 410;
// The y of the question's Yes and No, half the height of the 30-pixel answer buttons that start at
// y 290.
constexpr int kSlotConfirmY = 305;
constexpr int kSlotYesX = 250;
constexpr int kSlotNoX = 390;

// A default entry is a free slot: it does not exist, is not damaged and has no name.
SaveSlotEntry freeSlot() { return {}; }
SaveSlotEntry damagedSlot() {
  SaveSlotEntry slot;
  slot.exists = true;
  slot.damaged = true;
  return slot;
}
SaveSlotEntry savedSlot(const std::string& name) {
  SaveSlotEntry slot;
  slot.exists = true;
  slot.name = name;
  return slot;
}

// One tick of input with the text typed on it.
struct Tick {
  game::InputFrame frame;
  // This is the text typed during the tick, handed to handleInput with its frame.
  std::string typed;
};
std::vector<Tick> ticks(const std::vector<game::InputFrame>& frames) {
  std::vector<Tick> list;
  for (const game::InputFrame& frame : frames) list.push_back({frame, {}});
  return list;
}
// A key press can carry typed text. In "three characters and Backspace", the text "abc" goes in
// before Backspace takes the "c".
Tick key(int code, std::string typed = {}) { return {keyPress(code), std::move(typed)}; }
// The pointer at (-100, -100) lies outside the page, so this tick only types.
Tick typing(std::string typed) { return {pointerAt(-100, -100), std::move(typed)}; }
std::vector<Tick> clickAt(int x, int y) { return ticks(click(x, y)); }
// Joins tick lists in order, so a press can be followed by a click or a key.
std::vector<Tick> seq(std::initializer_list<std::vector<Tick>> parts) {
  std::vector<Tick> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// wantConfirmation is 0 with no question, 1 for the replace question and 2 for the delete
// question.
struct PageCase {
  const char* name;
  std::int32_t mode;
  std::vector<SaveSlotEntry> slots;
  std::string defaultName;
  std::vector<Tick> input;
  // kind 1 is back (slot -1), 2 save, 3 load and 4 delete. Each carries the slot and, on the save
  // page, the name.
  std::vector<SlotMenuResult> wantResults;  // the results other than kind 0, in order
  std::int32_t wantSelected;
  bool wantNameEntry;
  std::string wantTyped;
  std::int32_t wantConfirmation;
};

TEST_F(SlotMenuInput, PagesAnswerInput) {
  // The load page preselects the first slot that exists and is not damaged, index 2 here. The save
  // page preselects the first free slot, index 1.
  const std::vector<SaveSlotEntry> loadSlots = {freeSlot(), damagedSlot(), savedSlot("Hafen")};
  const std::vector<SaveSlotEntry> saveSlots = {savedSlot("Alt"), freeSlot()};
  // Thirty characters leave room for two more before the 32-character limit, so "abcdef" adds only
  // "ab".
  const std::string thirty(30, 'x');
  const PageCase cases[] = {
      {"load preselects the first good slot", kLoad, loadSlots, "", {}, {}, 2, false, "", 0},
      {"enter loads it", kLoad, loadSlots, "", {key(vk::kReturn)}, {{3, 2, ""}}, 2, false, "", 0},
      {"the load button loads it", kLoad, loadSlots, "", clickAt(kGoX, kButtonY), {{3, 2, ""}}, 2, false, "", 0},
      {"a damaged slot does not load", kLoad, loadSlots, "", {key(vk::kUp), key(vk::kReturn)}, {}, 1, false, "", 0},
      {"an empty slot does not load", kLoad, loadSlots, "", seq({ticks({leftPress(kRowX, row(0))}), {key(vk::kReturn)}}),
       {}, 0, false, "", 0},
      {"without a good slot nothing is selected", kLoad, {freeSlot(), damagedSlot()}, "", {key(vk::kReturn)}, {}, -1,
       false, "", 0},
      {"typing does nothing on the load page", kLoad, loadSlots, "", {typing("abc")}, {}, 2, false, "", 0},
      {"save preselects the first free slot", kSave, saveSlots, "", {}, {}, 1, true, "", 0},
      {"with a default name", kSave, saveSlots, "Am Hafen", {}, {}, 1, true, "Am Hafen", 0},
      {"enter saves without a name", kSave, saveSlots, "", {key(vk::kReturn)}, {{2, 1, "Spielstand 2"}}, 1, true,
       "Spielstand 2", 0},
      {"enter saves under the default name", kSave, saveSlots, "Am Hafen", {key(vk::kReturn)}, {{2, 1, "Am Hafen"}}, 1,
       true, "Am Hafen", 0},
      {"an existing slot takes its name", kSave, saveSlots, "Am Hafen", {key(vk::kUp)}, {}, 0, true, "Alt", 0},
      {"an existing slot asks first", kSave, saveSlots, "", {key(vk::kUp), key(vk::kReturn)}, {}, 0, true, "Alt", 1},
      {"enter replaces", kSave, saveSlots, "", {key(vk::kUp), key(vk::kReturn), key(vk::kReturn)}, {{2, 0, "Alt"}}, 0,
       true, "Alt", 0},
      {"yes replaces", kSave, saveSlots, "", seq({{key(vk::kUp), key(vk::kReturn)}, clickAt(kSlotYesX, kSlotConfirmY)}),
       {{2, 0, "Alt"}}, 0, true, "Alt", 0},
      {"no keeps the save", kSave, saveSlots, "", seq({{key(vk::kUp), key(vk::kReturn)}, clickAt(kSlotNoX, kSlotConfirmY)}), {},
       0, true, "Alt", 0},
      {"escape answers the question, not the page", kSave, saveSlots, "",
       {key(vk::kUp), key(vk::kReturn), key(vk::kEscape)}, {}, 0, true, "Alt", 0},
      {"the question holds the list", kSave, saveSlots, "", {key(vk::kUp), key(vk::kReturn), key(vk::kDown)}, {}, 0,
       true, "Alt", 1},
      {"delete asks first", kLoad, loadSlots, "", {key(vk::kDelete)}, {}, 2, false, "", 2},
      {"yes deletes", kLoad, loadSlots, "", seq({{key(vk::kDelete)}, clickAt(kSlotYesX, kSlotConfirmY)}), {{4, 2, ""}}, 2,
       false, "", 0},
      {"a delete on the save page ends name entry", kSave, saveSlots, "",
       {key(vk::kUp), key(vk::kDelete), key(vk::kReturn)}, {{4, 0, "Alt"}}, 0, false, "Alt", 0},
      {"delete on an empty slot", kSave, saveSlots, "", {key(vk::kDelete)}, {}, 1, true, "", 0},
      {"delete on a damaged slot asks", kLoad, loadSlots, "", {key(vk::kUp), key(vk::kDelete)}, {}, 1, false, "", 2},
      {"three characters and Backspace in one tick", kSave, saveSlots, "", {key(vk::kBack, "abc")}, {}, 1, true, "ab",
       0},
      {"typing stops at 32 characters", kSave, saveSlots, thirty, {typing("abcdef")}, {}, 1, true, thirty + "ab", 0},
      {"control bytes are ignored", kSave, saveSlots, "", {typing("a\x01\tb\x1F")}, {}, 1, true, "ab", 0},
      {"Latin-1 letters are typed", kSave, saveSlots, "", {typing("\xE4")}, {}, 1, true, "\xE4", 0},
      {"clicking the selected row again resets the name", kSave, saveSlots, "Ort",
       seq({{typing("xy")}, ticks({leftPress(kRowX, row(1))})}), {}, 1, true, "Ort", 0},
      {"escape goes back", kSave, saveSlots, "", {key(vk::kEscape)}, {{1, -1, ""}}, 1, true, "", 0},
      {"the right button goes back", kLoad, loadSlots, "", ticks({rightPress()}), {{1, -1, ""}}, 2, false, "", 0},
      {"the back button", kLoad, loadSlots, "", clickAt(kBackX, kButtonY), {{1, -1, ""}}, 2, false, "", 0},
  };
  // Opening with -1 leaves the first selection to the page's own rule, which the "preselects"
  // cases check.
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    SlotMenu page(assets());
    page.defaultName = c.defaultName;
    page.open(c.mode, c.slots, -1);
    std::vector<SlotMenuResult> results;
    for (const Tick& tick : c.input) {
      const SlotMenuResult result = page.handleInput(tick.frame, tick.typed);
      // Kind 0 answers are the ticks with no result and are dropped.
      if (result.kind != 0) results.push_back(result);
    }
    // A save without a typed or default name is named after its slot number: index 1 gives
    // "Spielstand 2".
    EXPECT_EQ(results, c.wantResults);
    EXPECT_EQ(page.list.selected, c.wantSelected);
    EXPECT_EQ(page.nameEntry, c.wantNameEntry);
    EXPECT_EQ(page.typedName, c.wantTyped);
    EXPECT_EQ(page.confirmation, c.wantConfirmation);
  }
}

TEST_F(SlotMenuInput, RowsNameTheirSlots) {
  SlotMenu page(assets());
  page.open(kLoad, {freeSlot(), damagedSlot(), savedSlot("Hafen")}, -1);
  // Save rows are numbered with two digits from 01, followed by two spaces. A damaged slot shows
  // "(beschädigt)" in place of a name.
  EXPECT_EQ(page.list.items, (std::vector<std::string>{"01  leer", "02  (besch\xE4" "digt)", "03  Hafen"}));
  EXPECT_EQ(page.buttons.front().text, "Laden");
  page.open(kSave, {freeSlot()}, -1);
  EXPECT_EQ(page.buttons.front().text, "Speichern");
}

// The message line: a new selection clears it, opening clears it, and new
// slots after a delete keep the selection and the typed name.
TEST_F(SlotMenuInput, MessageSelectionAndNewSlots) {
  SlotMenu page(assets());
  // The page opens with slot 2 already selected, so no preselection happens.
  page.open(kSave, {savedSlot("A"), freeSlot(), freeSlot()}, 2);
  page.handleInput(pointerAt(-100, -100), "zu");
  page.message = "Spielstand: kaputt";
  // A tick that changes nothing leaves the message in place.
  page.handleInput(pointerAt(-100, -100), "");
  EXPECT_EQ(page.message, "Spielstand: kaputt");
  // New slots keep the selection at 2 and the typed name "zu", even though slot 2 now holds a
  // save. Choosing an existing slot by input would take its name instead.
  page.setSlots({freeSlot(), freeSlot(), savedSlot("B")});
  EXPECT_EQ(page.list.selected, 2);
  EXPECT_EQ(page.typedName, "zu");
  EXPECT_EQ(page.list.items[0], "01  leer");
  // Moving the selection clears the message.
  page.handleInput(keyPress(vk::kUp), "");
  EXPECT_EQ(page.message, "");
  page.message = "wieder";
  // Opening again clears the message and the typed name, and the load page has no name entry.
  page.open(kLoad, {savedSlot("A")}, -1);
  EXPECT_EQ(page.message, "");
  EXPECT_FALSE(page.nameEntry);
  EXPECT_EQ(page.typedName, "");
}

}  // namespace
}  // namespace halvex::test

// The title menu's pages answering input: one table of (page, input) →
// (page, results, options), and the option captions as they change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/menus/main_menu.h"
#include "tests/ui/menu_input.h"

namespace halvex::test {
namespace {

using MainMenuInput = MenuAssetsTest;

// Places on the pages.
constexpr int kMainX = 320;
// Each main-page button sits 30 pixels below the one before it, and the +15 puts the click half a
// step in. For example, mainRow(3) = 338 + 90 + 15 = 443 is the y that QUIT is clicked at.
int mainRow(int i) { return 338 + 30 * i + 15; }     // START, LOAD, OPTIONS, QUIT
// The options page uses a 34-pixel step and clicks half a step in. For example, optionsRow(1) =
// 150 + 34 + 17 = 201 is the SOUND row.
int optionsRow(int i) { return 150 + 34 * i + 17; }  // PREFS, SOUND, CON_KEY, BACK
constexpr int kOptionX = 470;
// Row i is the button with id 10 + i. The dialogue tests click row 3, prefsRow(3) = 150 + 108 + 14
// = 272, and read the caption of button 13.
int prefsRow(int i) { return 150 + 36 * i + 14; }  // the option buttons 10 to 14
// Yes and No of the quit question share the y kConfirmY. "quit, yes" and "quit, no" click them.
constexpr int kYesX = 250;
constexpr int kNoX = 390;
constexpr int kConfirmY = 275;
constexpr int kListX = 200;
// The load page's list rows are 22 pixels apart and clicked half a row in. For example, listRow(2)
// = 110 + 44 + 11 = 165 selects the third slot.
int listRow(int i) { return 110 + 22 * i + 11; }
// The effects slider of the sound page: hit box (371, 161, 160, 20).
constexpr int kEffectsHx = 371;
// The y 170 falls inside the hit box's rows 161 to 180, so the drag stays on the slider's line
// while x moves.
constexpr int kEffectsY = 170;

// Only index 2 holds a save. The load cases therefore expect the answer {2, 2}, and the caption
// test expects the row "3.  Am Hafen" among four "leer" rows.
std::vector<MainMenuSlot> someSlots() {
  std::vector<MainMenuSlot> slots(5);
  slots[2] = {"Am Hafen", true};
  return slots;
}

SettingsOptions defaults() { return SettingsOptions{}; }

// These are the options "the four switches" expects after one click on each of rows 0, 1, 2 and 4,
// starting from the defaults. Each click therefore turns one of these four values the other way.
SettingsOptions flipped() {
  SettingsOptions o;
  o.menuAutoClose = true;
  o.energyDisplayAlways = false;
  o.autoWeaponSwitch = false;
  o.leftHandedMouse = true;
  return o;
}

// These are the defaults with only the effects volume changed, so a case that wants it compares
// every other field against the defaults.
SettingsOptions effectsAt(std::int32_t volume) {
  SettingsOptions o;
  o.effectsVolume = volume;
  return o;
}

// Each case builds a fresh menu at page, calls setSlots(someSlots()) only when withSlots is set,
// and feeds frames one per handleInput. The final page, the collected answers and the whole
// options struct are then compared.
struct MenuCase {
  const char* name;
  std::int32_t page;
  bool withSlots;
  std::vector<game::InputFrame> frames;
  std::int32_t wantPage;
  std::vector<MainMenuResult> wantResults;  // the answers other than nothing, in order
  SettingsOptions wantOptions;
};

TEST_F(MainMenuInput, PagesAnswerInput) {
  // The first value is the action: 1 start, 3 quit, 4 an option changed, and 2 (seen as {2, 2}) a
  // load of that slot. Answers that name no slot carry -1 as the second value.
  const MainMenuResult kStart{1, -1};
  const MainMenuResult kQuit{3, -1};
  const MainMenuResult kChanged{4, -1};
  // The page numbers the cases use are 0 main, 1 load, 2 options, 3 preferences, 4 sound and 5 the
  // quit question; 7 is an unknown page. Escape steps back one level, from 3 or 4 to 2 and
  // otherwise to 0. On the drag, the value ends at 0 although the pointer goes 30 pixels past the
  // box's left edge, and only three of the six frames count as changes.
  const MenuCase cases[] = {
      {"escape on the sound page", 4, false, {keyPress(vk::kEscape)}, 2, {}, defaults()},
      {"escape on the preferences page", 3, false, {keyPress(vk::kEscape)}, 2, {}, defaults()},
      {"escape on the options page", 2, false, {keyPress(vk::kEscape)}, 0, {}, defaults()},
      {"escape on the main page", 0, false, {keyPress(vk::kEscape)}, 0, {}, defaults()},
      {"escape on the load page", 1, false, {keyPress(vk::kEscape)}, 0, {}, defaults()},
      {"the right button goes back", 4, false, {rightPress()}, 2, {}, defaults()},
      {"escape from a page that does not exist", 7, false, {keyPress(vk::kEscape)}, 0, {}, defaults()},
      {"start", 0, false, click(kMainX, mainRow(0)), 0, {kStart}, defaults()},
      {"load", 0, false, click(kMainX, mainRow(1)), 1, {}, defaults()},
      {"options", 0, false, click(kMainX, mainRow(2)), 2, {}, defaults()},
      {"quit asks first", 0, false, click(kMainX, mainRow(3)), 5, {}, defaults()},
      {"quit, no", 0, false, join({click(kMainX, mainRow(3)), click(kNoX, kConfirmY)}), 0, {}, defaults()},
      {"quit, escape", 0, false, join({click(kMainX, mainRow(3)), {keyPress(vk::kEscape)}}), 0, {}, defaults()},
      {"quit, yes", 0, false, join({click(kMainX, mainRow(3)), click(kYesX, kConfirmY)}), 5, {kQuit}, defaults()},
      {"preferences", 2, false, click(kMainX, optionsRow(0)), 3, {}, defaults()},
      {"sound", 2, false, click(kMainX, optionsRow(1)), 4, {}, defaults()},
      {"the controls button is deaf", 2, false, click(kMainX, optionsRow(2)), 2, {}, defaults()},
      {"back from the options", 2, false, click(kMainX, optionsRow(3)), 0, {}, defaults()},
      {"back from the preferences", 3, false, click(320, 395), 2, {}, defaults()},
      {"back from the sound page", 4, false, click(320, 355), 2, {}, defaults()},
      {"back from the load page", 1, false, click(410, 365), 0, {}, defaults()},
      {"the four switches",
       3,
       false,
       join({click(kOptionX, prefsRow(0)), click(kOptionX, prefsRow(1)), click(kOptionX, prefsRow(2)),
             click(kOptionX, prefsRow(4))}),
       3,
       {kChanged, kChanged, kChanged, kChanged},
       flipped()},
      {"a volume dragged to its left end",
       4,
       false,
       {leftPress(kEffectsHx + 80, kEffectsY), pointerAt(kEffectsHx + 40, kEffectsY, true),
        pointerAt(kEffectsHx + 4, kEffectsY, true), pointerAt(kEffectsHx - 30, kEffectsY, true),
        pointerAt(kEffectsHx - 30, kEffectsY, true), leftRelease(kEffectsHx - 30, kEffectsY)},
       4,
       {kChanged, kChanged, kChanged},
       effectsAt(0)},
      {"a slider held still", 3, false,
       {leftPress(470, 120), pointerAt(470, 120, true), leftRelease(470, 120)}, 3, {}, defaults()},
      {"enter with no row", 1, true, {keyPress(vk::kReturn)}, 1, {}, defaults()},
      {"enter on an empty slot", 1, true, {leftPress(kListX, listRow(1)), keyPress(vk::kReturn)}, 1, {}, defaults()},
      {"enter on an existing slot", 1, true, {leftPress(kListX, listRow(2)), keyPress(vk::kReturn)}, 1, {{2, 2}},
       defaults()},
      {"the load button on an existing slot", 1, true, join({{leftPress(kListX, listRow(2))}, click(230, 365)}), 1,
       {{2, 2}}, defaults()},
      {"keys choose the row", 1, true,
       {keyPress(vk::kDown), keyPress(vk::kDown), keyPress(vk::kDown), keyPress(vk::kReturn)}, 1, {{2, 2}},
       defaults()},
      {"enter only on the load page", 0, false, {keyPress(vk::kReturn)}, 0, {}, defaults()},
      {"a page that does not exist has no widgets", 7, false, click(kMainX, mainRow(0)), 7, {}, defaults()},
  };
  // Every case gets its own MainMenu, so selection, a held press or a drag cannot carry over into
  // the next case.
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    MainMenu menu(assets());
    // Without setSlots the load page shows ten "leer" rows. Cases that need a loadable slot must
    // therefore set the slots before choosing the page.
    if (c.withSlots) menu.setSlots(someSlots());
    menu.setPage(c.page);
    std::vector<MainMenuResult> results;
    for (const game::InputFrame& frame : c.frames) {
      const MainMenuResult result = menu.handleInput(frame);
      // Answers with action 0 mean "nothing" and are dropped, which is why wantResults lists only
      // the others.
      if (result.action != 0) results.push_back(result);
    }
    EXPECT_EQ(menu.page, c.wantPage);
    EXPECT_EQ(results, c.wantResults);
    EXPECT_EQ(menu.options, c.wantOptions);
  }
}

// The first button with the id wins. "(keine)" comes back when the current page has no such
// button, so a wrong page shows up as a mismatched caption.
std::string captionOf(const MainMenu& menu, std::int32_t id) {
  for (const MenuButton& button : menu.buttons) {
    if (button.id == id) return button.text;
  }
  return "(keine)";
}

// The caption starts at "Beides" and the first click gives mode 0 ("Text"), so the modes run 0, 1,
// 2 and wrap back to 0.
TEST_F(MainMenuInput, DialogueButtonCyclesTextSpeechBoth) {
  MainMenu menu(assets());
  menu.setPage(3);
  EXPECT_EQ(captionOf(menu, 13), "Beides");
  const struct {
    std::int32_t mode;
    const char* caption;
  } steps[] = {{0, "Text"}, {1, "Sprache"}, {2, "Beides"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.caption);
    // The press alone answers 0, and the change is reported on the release as {4, -1}.
    EXPECT_EQ(menu.handleInput(leftPress(kOptionX, prefsRow(3))).action, 0);
    EXPECT_EQ(menu.handleInput(leftRelease(kOptionX, prefsRow(3))), (MainMenuResult{4, -1}));
    EXPECT_EQ(menu.options.dialogMode, step.mode);
    EXPECT_EQ(captionOf(menu, 13), step.caption);
  }
}

TEST_F(MainMenuInput, CaptionsFollowTheOptionsAndKeysWithoutText) {
  MainMenu menu(assets());
  SettingsOptions options = flipped();
  // As the next steps show, -1 reads as "both", so the caption is "Beides" and the next click
  // gives 0.
  options.dialogMode = -1;  // wraps as the settings wrap it
  menu.setOptions(options);
  menu.setPage(3);
  EXPECT_EQ(captionOf(menu, 10), "An");
  EXPECT_EQ(captionOf(menu, 11), "Im Kampf");
  EXPECT_EQ(captionOf(menu, 12), "Aus");
  EXPECT_EQ(captionOf(menu, 13), "Beides");
  EXPECT_EQ(captionOf(menu, 14), "An");
  // The preferences page has one slider. The sound page has three, and its third label is expected
  // as the key string SPEC_VOL itself.
  EXPECT_EQ(menu.sliderLabels, (std::vector<std::string>{"Helligkeit"}));
  // The next click wraps from -1 as the settings would: -1 is "both", so
  // the next is "text".
  menu.handleInput(leftPress(kOptionX, prefsRow(3)));
  menu.handleInput(leftRelease(kOptionX, prefsRow(3)));
  EXPECT_EQ(menu.options.dialogMode, 0);

  menu.setPage(4);
  EXPECT_EQ(menu.sliderLabels, (std::vector<std::string>{"Effekte", "Musik", "SPEC_VOL"}));
  menu.setPage(2);
  // CON_KEY is likewise expected verbatim as the caption.
  EXPECT_EQ(captionOf(menu, 9), "CON_KEY");
  menu.setPage(1);
  // Before any slots are given, the load list holds ten "leer" rows numbered "1." to "10.".
  ASSERT_EQ(menu.list.items.size(), 10u);
  EXPECT_EQ(menu.list.items[0], "1.  leer");
  EXPECT_EQ(menu.list.items[9], "10.  leer");
  menu.setSlots(someSlots());
  // After setSlots the list has exactly as many rows as slots given (five here), and the selection
  // is cleared to -1.
  EXPECT_EQ(menu.list.items, (std::vector<std::string>{"1.  leer", "2.  leer", "3.  Am Hafen", "4.  leer", "5.  leer"}));
  EXPECT_EQ(menu.list.selected, -1);
}

// The owner hands every change back with setOptions, as the game mode
// does: the drag goes on to where the pointer stops.
TEST_F(MainMenuInput, OptionsHandedBackKeepADragGoing) {
  MainMenu menu(assets());
  menu.setPage(3);
  // Brightness: hit box (391, 111, 160, 20); 516 gives 80.
  const game::InputFrame frames[] = {leftPress(470, 120), pointerAt(490, 120, true), pointerAt(516, 120, true),
                                     leftRelease(516, 120)};
  // Each change is handed straight back through setOptions, as an owner would. Only action 4
  // counts here.
  int changes = 0;
  for (const game::InputFrame& frame : frames) {
    if (menu.handleInput(frame).action != 4) continue;
    ++changes;
    SettingsOptions back = menu.options;
    menu.setOptions(back);
  }
  // Of the four frames, two report a change, and brightness ends at 80 with the pointer at 516.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(menu.options.brightness, 80);
  // The release ends the drag even though the options were replaced in between.
  EXPECT_FALSE(menu.sliders.at(0).dragging);

  // Other options from outside rebuild the page: a drag in progress ends.
  menu.handleInput(leftPress(470, 120));
  ASSERT_TRUE(menu.sliders.at(0).dragging);
  SettingsOptions other = menu.options;
  other.musicVolume = 10;
  // Options that differ from the menu's own (music volume here) rebuild the page. The held slider
  // stops dragging and shows brightness again, still 50 because the press at 470 did not move it.
  menu.setOptions(other);
  EXPECT_FALSE(menu.sliders.at(0).dragging);
  EXPECT_EQ(menu.sliders.at(0).value, 50);
}

TEST_F(MainMenuInput, ARebuildDropsAClickInProgress) {
  MainMenu menu(assets());
  // Pressed over START; the sound page's BACK lies under the pointer once
  // the page changes, and the release clicks nothing there.
  menu.handleInput(leftPress(320, 350));
  // The page changes while the button is held, so the release lands on a rebuilt page.
  menu.setPage(4);
  // A click needs its press and release on the same page. Here no answer comes and the page stays
  // 4.
  EXPECT_EQ(menu.handleInput(leftRelease(320, 350)).action, 0);
  EXPECT_EQ(menu.page, 4);
}

}  // namespace
}  // namespace halvex::test

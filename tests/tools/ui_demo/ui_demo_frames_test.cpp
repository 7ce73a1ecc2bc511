// The UI demo's loop body driven with made frames, a table per mode: the
// frames, then what the screens show, whether the run goes on, and the log
// lines written meanwhile (in order).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/hud/ring_geometry.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_demo_talk.h"
#include "tests/tools/ui_demo/ui_demo_fixture.h"
#include "tests/ui/menu_input.h"
#include "tests/world/captured_log.h"

namespace halvex {
namespace {

using test::click;
using test::join;
using test::keyPress;
using test::leftPress;
using test::pointerAt;
using test::rightPress;
namespace vk = krv::platform::vk;

using Frames = std::vector<game::InputFrame>;

// One row of a mode's table. play builds a run from args, makes frames from the demo as set up,
// passes them all, and then checks running, expect and the log lines.
struct FrameCase {
  const char* name;
  std::vector<std::string> args;
  // Made from the demo as set up, where the screens' geometry counts.
  std::function<Frames(UiDemo&)> frames;
  bool running;  // after the last frame; the run must not end before it
  // Called on the demo after the last frame; anything adds no check.
  std::function<void(const UiDemo&)> expect;
  // Each must turn up in the captured log in this order; other lines may come between them.
  std::vector<std::string> lines;
};

// With no frames a case checks only the state that set-up leaves.
Frames none(UiDemo&) { return {}; }
void anything(const UiDemo&) {}

// The middle of the button of the menu's current page with that caption.
std::pair<int, int> buttonOf(const UiDemo& demo, const std::string& caption) {
  // Only the current page's buttons are searched, and the first caption that matches wins.
  for (const MenuButton& button : demo.mainMenu->buttons) {
    // Integer halves: a rect at x 100 with w 41 gives x 120.
    if (button.text == caption) return {button.rect.x + button.rect.w / 2, button.rect.y + button.rect.h / 2};
  }
  // The throw leaves play and fails the test, so a caption missing from the page is never silently
  // skipped.
  throw std::runtime_error("no button " + caption);
}

// The position is read from the menu as it is laid out now, so this must be called before the
// frames change the page.
Frames clickOn(const UiDemo& demo, const std::string& caption) {
  const auto [x, y] = buttonOf(demo, caption);
  return click(x, y);
}

// The middle of the ring menu's sector i.
std::pair<int, int> sectorOf(const UiDemo& demo, int i) {
  // The sector count comes from the ring menu for the current model, so the centre matches the
  // layout that ringSectorCentre gives for n sectors.
  const int n = static_cast<int>(demo.ringMenu->sectors(demo.model).size());
  const RingPoint point = ringSectorCentre(i, n);
  return {point.x, point.y};
}

// A point of the world map's place i on the screen: below its label's left
// end, above the dot.
std::pair<int, int> placeOf(const WorldMapScreen& map, std::size_t i) {
  // Map coordinates minus the scroll give screen coordinates; x is the label's left edge and y
  // sits three pixels above the place's y.
  return {map.labelRect(i).x - map.scrollX(), map.places()[i].y - map.scrollY() - 3};
}

void play(const FrameCase& c, bool tutorial = false) {
  SCOPED_TRACE(c.name);
  // Made before the run, so the lines logged while the mode is set up are checked too.
  const game::test::CapturedLog log;
  test::UiDemoRun run(c.args, tutorial);
  // The frames are made only after construction, so positions come from the page that set-up
  // chose.
  const Frames frames = c.frames(run.demo);
  // run.play stops at the first frame that ends the run, so this count equals the frame count only
  // if no earlier frame ended it.
  EXPECT_EQ(run.play(frames), frames.size()) << "the run ended early";
  EXPECT_EQ(run.running, c.running);
  c.expect(run.demo);
  const std::vector<std::string> lines = log.lines();
  auto at = lines.begin();
  for (const std::string& line : c.lines) {
    at = std::find(at, lines.end(), line);
    // ASSERT returns from play alone; the test's loop still goes on to the next case.
    ASSERT_NE(at, lines.end()) << "no line \"" << line << "\"";
  }
}

TEST(UiDemoFrames, Menu) {
  const FrameCase cases[] = {
      {"the quit page's yes ends the run",
       {"-menu", "-menu-page", "quit"},
       [](UiDemo& demo) {
         // A precondition: "-menu-page quit" must already show the quit page, or the button search
         // below would look on the wrong page.
         EXPECT_EQ(demo.mainMenu->page, kMainMenuPageQuit);
         // The caption comes from the game's text cache, so it matches whatever language the demo
         // game uses.
         return clickOn(demo, demo.context().cache.text("YES"));
       },
       false,
       anything,
       {}},
      {"Escape on the main page ends the run", {"-menu"}, [](UiDemo&) { return Frames{keyPress(vk::kEscape)}; },
       false, anything, {}},
      {"Escape on another page goes back a page",
       {"-menu", "-menu-page", "sound"},
       [](UiDemo&) { return Frames{keyPress(vk::kEscape)}; },
       true,
       [](const UiDemo& demo) { EXPECT_EQ(demo.mainMenu->page, kMainMenuPageOptions); },
       {}},
      {"an unknown page word leaves the main page", {"-menu", "-menu-page", "nix"}, none, true,
       [](const UiDemo& demo) { EXPECT_EQ(demo.mainMenu->page, kMainMenuPageMain); }, {}},
      {"the second made-up slot loads",
       {"-menu", "-menu-page", "load"},
       [](UiDemo& demo) {
         const Rect list = demo.mainMenu->list.rect;
         // One and a half rows below the list's top is the middle of the second row; with
         // rowHeight 20 that is list.y + 30.
         const int row = list.y + demo.mainMenu->list.rowHeight * 3 / 2;
         // The click selects the row and Return loads it, which the expected log line reports as
         // slot 1.
         return join({click(list.x + 10, row), {keyPress(vk::kReturn)}});
       },
       true,
       [](const UiDemo& demo) {
         // Ten slots: the first two are filled with made-up entries and the third is empty.
         ASSERT_EQ(demo.mainMenu->slots.size(), 10u);
         EXPECT_EQ(demo.mainMenu->slots[0].name, "Ovlen - " + demo.context().cache.text("REB_CAMP"));
         EXPECT_EQ(demo.mainMenu->slots[1].name, "Pyk - " + demo.context().cache.text("LIB_ENT"));
         EXPECT_TRUE(demo.mainMenu->slots[1].exists);
         EXPECT_FALSE(demo.mainMenu->slots[2].exists);
       },
       {"Menü: Laden Platz 1"}},
      {"start",
       {"-menu"},
       [](UiDemo& demo) { return clickOn(demo, demo.context().cache.text("START")); },
       true,
       anything,
       {"Menü: Neues Spiel"}},
  };
  // Each case gets its own run and its own captured log.
  for (const FrameCase& c : cases) play(c);
}

TEST(UiDemoFrames, HudViews) {
  // The category is checked only below the top level, because at kCategories no category is
  // chosen.
  const auto ringAt = [](const char* view, std::int32_t level, std::int32_t category) {
    return [=](const UiDemo& demo) {
      EXPECT_STREQ(demo.view(), view);
      EXPECT_EQ(demo.ringMenu->level(), level);
      if (level != RingMenu::kCategories) {
        EXPECT_EQ(demo.ringMenu->category(), category);
      }
    };
  };
  const FrameCase cases[] = {
      {"without a page: the ring menu, closed", {"-ui-demo"}, none, true, ringAt("pie", RingMenu::kCategories, 0), {}},
      {"an unknown page: the party bar, the ring menu closed", {"-ui-demo", "-ui-page", "nix"}, none, true,
       ringAt("hud", RingMenu::kCategories, 0), {}},
      {"orbs", {"-ui-demo", "-ui-page", "orbs"}, none, true, ringAt("orbs", RingMenu::kItems, 2), {}},
      {"backpack", {"-ui-demo", "-ui-page", "backpack"}, none, true,
       ringAt("backpack", RingMenu::kBackpack, RingMenu::kBackpackCategory), {}},
      {"Page Down from the map wraps to the party bar", {"-ui-demo", "-ui-page", "map"},
       [](UiDemo&) { return Frames{keyPress(vk::kPageDown)}; }, true, ringAt("hud", RingMenu::kCategories, 0), {}},
      {"Page Up from the party bar wraps to the map", {"-ui-demo", "-ui-page", "hud"},
       [](UiDemo&) { return Frames{keyPress(vk::kPageUp)}; }, true, ringAt("map", RingMenu::kCategories, 0), {}},
      {"Page Down from the orbs opens the backpack", {"-ui-demo", "-ui-page", "orbs"},
       [](UiDemo&) { return Frames{keyPress(vk::kPageDown)}; }, true,
       ringAt("backpack", RingMenu::kBackpack, RingMenu::kBackpackCategory), {}},
      {"the third portrait joins the group and becomes current",
       {"-ui-demo", "-ui-page", "hud"},
       [](UiDemo&) {
         // slotRect(2) is the third portrait; the press lands at its centre.
         const Rect slot = PartyBar::slotRect(2);
         return Frames{leftPress(slot.x + slot.w / 2, slot.y + slot.h / 2)};
       },
       true,
       [](const UiDemo& demo) {
         const auto& heroes = demo.model.heroes;
         // Only the third hero becomes current, while all three end up in the group.
         EXPECT_EQ(std::vector<int>({heroes[0].current, heroes[1].current, heroes[2].current}),
                   std::vector<int>({0, 0, 1}));
         EXPECT_EQ(std::vector<int>({heroes[0].inGroup, heroes[1].inGroup, heroes[2].inGroup}),
                   std::vector<int>({1, 1, 1}));
       },
       {}},
      {"over a portrait the pointer is the hand",
       {"-ui-demo", "-ui-page", "hud"},
       [](UiDemo&) {
         const Rect slot = PartyBar::slotRect(1);
         // The slot's top-left pixel already counts as over the portrait.
         return Frames{pointerAt(slot.x, slot.y)};
       },
       true, [](const UiDemo& demo) { EXPECT_EQ(demo.pointerImage, 22); }, {}},
      {"beside the portraits the pointer is the arrow", {"-ui-demo", "-ui-page", "hud"},
       [](UiDemo&) { return Frames{pointerAt(320, 240)}; }, true,
       [](const UiDemo& demo) { EXPECT_EQ(demo.pointerImage, 0); }, {}},
      {"the right button opens the ring menu", {"-ui-demo", "-ui-page", "hud"},
       [](UiDemo&) { return Frames{rightPress(320, 240)}; }, true, ringAt("pie", RingMenu::kCategories, 0), {}},
      {"M opens the map", {"-ui-demo", "-ui-page", "hud"}, [](UiDemo&) { return Frames{keyPress('M')}; }, true,
       ringAt("map", RingMenu::kCategories, 0), {}},
      {"Escape on the party bar ends the run", {"-ui-demo", "-ui-page", "hud"},
       [](UiDemo&) { return Frames{keyPress(vk::kEscape)}; }, false, anything, {}},
      {"Escape in the ring menu closes it", {"-ui-demo"}, [](UiDemo&) { return Frames{keyPress(vk::kEscape)}; },
       true, ringAt("hud", RingMenu::kCategories, 0), {}},
      {"the map's close goes back to the party bar", {"-ui-demo", "-ui-page", "map"},
       [](UiDemo&) { return Frames{rightPress(320, 240)}; }, true, ringAt("hud", RingMenu::kCategories, 0), {}},
      {"an orb used twice: equipped, then not; the others unequipped",
       {"-ui-demo", "-ui-page", "orbs"},
       [](UiDemo& demo) {
         const auto [x, y] = sectorOf(demo, 1);
         // Two clicks on sector 1 toggle the same orb on and then off, so every orb ends
         // unequipped and the use is logged twice.
         return join({click(x, y), click(x, y)});
       },
       true,
       [](const UiDemo& demo) {
         // List 2 is the one the orbs page opens, matching the category 2 that ringAt checks for
         // "orbs".
         for (const InventoryViewItem& orb : demo.model.itemLists[2]) EXPECT_EQ(orb.equipped, 0) << orb.itemId;
       },
       {"Kreismenü: benutze 21", "Kreismenü: benutze 21"}},
      {"an orb used once: it alone is equipped",
       {"-ui-demo", "-ui-page", "orbs"},
       [](UiDemo& demo) {
         const auto [x, y] = sectorOf(demo, 1);
         return click(x, y);
       },
       true,
       [](const UiDemo& demo) {
         for (const InventoryViewItem& orb : demo.model.itemLists[2]) {
           EXPECT_EQ(orb.equipped, orb.itemId == 21 ? 1 : 0) << orb.itemId;
         }
         // Equipping an orb must leave entries in other lists as they were.
         EXPECT_EQ(demo.model.itemLists[0][0].equipped, 1) << "another list keeps its entries";
       },
       {"Kreismenü: benutze 21"}},
      {"Tab in the ring menu shows the next hero", {"-ui-demo"},
       [](UiDemo&) { return Frames{keyPress(vk::kTab), keyPress(vk::kTab), keyPress(vk::kTab)}; }, true,
       [](const UiDemo& demo) { EXPECT_EQ(demo.model.selectedHero, 0); }, {}},
  };
  // The order of the cases does not matter, since play builds a fresh run each time.
  for (const FrameCase& c : cases) play(c);
}

TEST(UiDemoFrames, WorldMap) {
  const FrameCase cases[] = {
      {"the close action ends the run", {"-map"}, [](UiDemo&) { return Frames{rightPress(320, 240)}; }, false,
       anything, {}},
      {"M ends the run too", {"-map"}, [](UiDemo&) { return Frames{keyPress('M')}; }, false, anything, {}},
  };
  // Both cases expect running to be false, so the single frame must end the run.
  for (const FrameCase& c : cases) play(c);
}

// A click on a place shown on the screen is logged with its area and room
// as the map names them; the pointer is the hand over it.
TEST(UiDemoFrames, WorldMapTravel) {
  const game::test::CapturedLog log;
  test::UiDemoRun run({"-map"});
  // A reference into run.demo, valid while run lives.
  const WorldMapScreen& map = *run.demo.worldMap;
  std::size_t place = 0;
  int x = -1, y = -1;
  // The first place whose point lies on the 640×480 screen and whose hit test returns that same
  // place is used, since a label may lie off screen or under another place.
  for (; place < map.places().size(); ++place) {
    std::tie(x, y) = placeOf(map, place);
    if (x >= 0 && x < 640 && y >= 0 && y < 480 && map.placeAt(x, y) == static_cast<std::int32_t>(place)) break;
  }
  ASSERT_LT(place, map.places().size()) << "no place on the screen";
  // A single press that must not end the run.
  EXPECT_EQ(run.play({leftPress(x, y)}), 1u);
  EXPECT_TRUE(run.running);
  EXPECT_EQ(run.demo.pointerImage, 22);
  const std::vector<std::string> lines = log.lines();
  // The expected line is built from the chosen place's own area and room.
  const std::string travel = "Karte: Reise nach " + map.places()[place].area + "/" + map.places()[place].room;
  EXPECT_NE(std::find(lines.begin(), lines.end(), travel), lines.end()) << travel;
}

TEST(UiDemoFrames, Dialogue) {
  const kit::KitDemoTalk& talk = kit::kitDemoTalk();
  // Each check also needs the box to be open and the pointer to show image 9.
  const auto stepIs = [](std::uint32_t step, bool question) {
    return [=](const UiDemo& demo) {
      EXPECT_TRUE(demo.dialogueBox->isOpen());
      EXPECT_EQ(demo.dialogueBox->step(), step);
      EXPECT_EQ(demo.dialogueBox->questionPending(), question);
      EXPECT_EQ(demo.pointerImage, 9);
    };
  };
  const FrameCase cases[] = {
      {"only a room: its first event, topic 0",
       {"-dialog", "demo/halle"},
       [](UiDemo& demo) {
         // With only a room given, the topic takes the kit talk's first event and qualifier.
         EXPECT_EQ(demo.topic.event, kit::kitDemoTalk().event);
         EXPECT_EQ(demo.topic.qualifier, kit::kitDemoTalk().qualifier);
         // A pointer move does not advance, so the box stays at step 0; the expected lines are
         // logged during set-up.
         return Frames{pointerAt(320, 240)};
       },
       true,
       stepIs(0, false),
       {"  Ereignis " + talk.event + ":NULL", "  Ereignis " + talk.secondEvent + ":NULL",
        "  Antwort HALLO VEMUR: Sei gegrüßt in der Halle!", "  Aktion BREAK30 : ",
        "  Antwort ?FRAGE VEMUR: Bleibst du?"}},
      {"three steps in, the action skipped: the question", {"-dialog", "demo/halle", "-ui-steps", "3"},
       [](UiDemo&) { return Frames{pointerAt(320, 240)}; }, true,
       stepIs(3, true), {}},
      {"an answer is logged", {"-dialog", "demo/halle", "-ui-steps", "3"},
       [](UiDemo&) { return Frames{keyPress('J')}; }, true, stepIs(4, false), {"Dialog: Antwort ?FRAGE ja"}},
      {"after the end the topic starts again, the action logged as it comes",
       {"-dialog", "demo/halle:GRUSS", "-ui-steps", "3"},
       [](UiDemo&) {
         // N answers the pending question, the two presses step on past the topic's end, and the
         // pointer move does not advance; the case then expects step 2.
         return Frames{keyPress('N'), leftPress(320, 240), leftPress(320, 240), pointerAt(320, 240)};
       },
       true,
       stepIs(2, false),
       {"Dialog: Antwort ?FRAGE nein", "Dialog: Aktion BREAK30"}},
      {"a named event, qualifier and topic index",
       {"-dialog", "demo/halle:" + talk.secondEvent + ":NULL:5"},
       [](UiDemo& demo) {
         // "room:event:qualifier:index" with index 5 selects the topic named ABSCHIED_1.
         EXPECT_EQ(demo.topic.topic, "ABSCHIED_1");
         return Frames{leftPress(320, 240)};
       },
       true,
       stepIs(0, false),
       {}},
  };
  for (const FrameCase& c : cases) play(c);
}

// The font asked for comes first; one of the game's six is not listed
// twice, so every Page Down shows another font.
TEST(UiDemoFrames, FontPages) {
  const struct {
    const char* file;
    std::vector<std::string> cycle;
  } cases[] = {
      {"sprites/medfont.spr", {"medfont", "font", "systfont", "smalfont", "mapfont", "sysfont2"}},
      {"sprites/FONT.SPR", {"FONT", "systfont", "smalfont", "mapfont", "medfont", "sysfont2"}},
      {"sprites/font.spr", {"font", "systfont", "smalfont", "mapfont", "medfont", "sysfont2"}},
  };
  for (const auto& c : cases) {
    // A run is made from the file given with -font.
    SCOPED_TRACE(c.file);
    test::UiDemoRun run({"-font", c.file});
    // The cycle starts with the font as the file names it, so FONT.SPR and font.spr give different
    // first entries.
    EXPECT_EQ(run.demo.fonts, c.cycle);
    for (std::size_t i = 1; i <= c.cycle.size(); ++i) {
      run.play({keyPress(vk::kPageDown)});
      // i % size wraps after the last font: with six fonts, i = 6 expects cycle[0] again.
      EXPECT_EQ(run.demo.fonts[run.demo.fontIndex], c.cycle[i % c.cycle.size()]) << i;
    }
    run.play({keyPress(vk::kPageUp)});
    // After the full round the index is back at 0, and Page Up wraps back to the last font,
    // sysfont2 in every table.
    EXPECT_EQ(run.demo.fonts[run.demo.fontIndex], "sysfont2");
    EXPECT_TRUE(run.running);
  }
}

TEST(UiDemoFrames, SetUpFailuresEndTheMode) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"-font", "sprites/nix.spr"}, "nix"},
      {{"-dialog", "demo/nix"}, "nix.eng"},
      {{"-dialog", "demo/halle:NIX"}, "Dialog: Ereignis NIX fehlt"},
  };
  for (const auto& c : cases) {
    try {
      // Construction alone must throw; a run that is set up without error fails the case.
      test::UiDemoRun run(c.args);
      ADD_FAILURE() << c.args.back() << " set up";
    } catch (const std::exception& e) {
      // The message only needs to contain the expected fragment.
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace halvex

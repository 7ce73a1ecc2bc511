// The menu widgets' answers to input: the list box, the button, the slider
// and the pixel-exact sprite hit test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "engine/render/sprite_set.h"
#include "engine/ui/widgets/list_box.h"
#include "engine/ui/widgets/menu_button.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/sprite_hit_test.h"
#include "tests/kit/kit_menu.h"
#include "tests/ui/menu_input.h"

namespace halvex::test {
namespace {

// Builds count labels "Zeile 0" up to "Zeile count-1"; a count of zero or less gives an empty
// list, which the empty-list cases rely on.
std::vector<std::string> rows(int count) {
  std::vector<std::string> list;
  for (int i = 0; i < count; ++i) list.push_back("Zeile " + std::to_string(i));
  return list;
}

TEST(RectContains, EdgesBelongToTheLeftAndTopOnly) {
  struct Case {
    Rect rect;
    int x, y;
    bool inside;
  };
  // The rectangle is half-open: {10, 20, 30, 40} holds x 10..39 and y 20..59, so x 40 and y 60 lie
  // outside, and a zero width holds no point at all. The INT_MAX case only passes if contains does
  // not compute x + w in int.
  const Case cases[] = {
      {{10, 20, 30, 40}, 10, 20, true},   {{10, 20, 30, 40}, 39, 59, true},  {{10, 20, 30, 40}, 40, 30, false},
      {{10, 20, 30, 40}, 20, 60, false},  {{10, 20, 30, 40}, 9, 30, false},  {{10, 20, 30, 40}, 20, 19, false},
      {{-5, -5, 10, 10}, -5, 4, true},    {{10, 20, 0, 40}, 10, 20, false},
      // A rectangle reaching past the range of int still holds its points.
      {{INT_MAX - 5, 0, 100, 10}, INT_MAX, 5, true},
  };
  for (const Case& c : cases) {
    // The cases carry no names, so the message prints the origin and point to identify a failing
    // row.
    EXPECT_EQ(c.rect.contains(c.x, c.y), c.inside) << c.rect.x << "," << c.rect.y << " " << c.x << "," << c.y;
  }
}

// A list box of 22-pixel rows at (150, 110), `visible` rows high; steps of
// input, setItems and select, then the selection, top row and the last
// handleInput's answer.
struct ListCase {
  const char* name;
  int visible;
  int count;
  // -2 skips select() altogether, so the list keeps whatever selection setItems left.
  int selected;  // selected through select() before the steps, -2 for none
  std::vector<game::InputFrame> frames;
  int newCount;  // setItems with this many rows after the frames, -1 for none
  // -1 means no row is selected, as an empty list expects.
  int wantSelected;
  int wantTop;
  // -1 also stands for "handleInput never ran" because answer starts at -1.
  int wantAnswer;
};

constexpr int kWidgetListX = 150;
constexpr int kListY = 110;
constexpr int kRow = 22;

// A point 5 pixels into the given row: rowY(2) = 110 + 44 + 5 = 159, inside row 2's pixels
// 154..175. rowY(4) = 203 lies inside a 5-row box but below the items of a 3-row list.
int rowY(int row) { return kListY + row * kRow + 5; }

TEST(ListBoxInput, KeysClicksAndNewItems) {
  // Traces: with 5 visible rows, down from row 4 selects 5 and scrolls top to 1; select(20) with
  // 13 visible puts top at 20 - 13 + 1 = 8; after that, setItems with 10 rows clamps the selection
  // to 9 and top to 0; a click on screen row 0 with top 3 selects and answers item 3.
  const ListCase cases[] = {
      {"page down in a short list", 5, 3, 0, {keyPress(vk::kPageDown)}, -1, 2, 0, -1},
      {"up from the first row", 5, 3, 0, {keyPress(vk::kUp)}, -1, 0, 0, -1},
      {"down with nothing selected", 5, 3, -2, {keyPress(vk::kDown)}, -1, 0, 0, -1},
      {"up with nothing selected", 5, 3, -2, {keyPress(vk::kUp)}, -1, 0, 0, -1},
      {"down past the end", 5, 3, 2, {keyPress(vk::kDown)}, -1, 2, 0, -1},
      {"page up above the start", 13, 30, 5, {keyPress(vk::kPageUp)}, -1, 0, 0, -1},
      {"down scrolls the next row in", 5, 30, 4, {keyPress(vk::kDown)}, -1, 5, 1, -1},
      {"selection 7 and a list of 5", 5, 10, 7, {}, 5, 4, 0, -1},
      {"an empty list", 5, 10, 7, {}, 0, -1, 0, -1},
      {"an empty list ignores keys and clicks", 5, 0, -2,
       {keyPress(vk::kDown), leftPress(kWidgetListX + 10, rowY(0))}, -1, -1, 0, -1},
      {"row 20 of 13 visible rows", 13, 30, 20, {}, -1, 20, 8, -1},
      {"fewer rows move the top up", 13, 30, 20, {}, 10, 9, 0, -1},
      {"a click below the last row", 5, 3, 1, {leftPress(kWidgetListX + 10, rowY(4))}, -1, 1, 0, -1},
      {"a click on a row", 5, 3, 0, {leftPress(kWidgetListX + 10, rowY(2))}, -1, 2, 0, 2},
      {"a click on a scrolled list", 5, 30, 7, {leftPress(kWidgetListX + 10, rowY(0))}, -1, 3, 3, 3},
      {"a click beside the box", 5, 3, 0, {leftPress(kWidgetListX - 1, rowY(1))}, -1, 0, 0, -1},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The height is visible × kRow, so visibleRows equals the case's visible count.
    ListBox list(6, kWidgetListX, kListY, 340, c.visible * kRow, kRow);
    list.setItems(rows(c.count));
    if (c.selected != -2) list.select(c.selected);
    int answer = -1;
    // Only the last frame's answer is kept; earlier frames matter only through the state they
    // leave.
    for (const game::InputFrame& frame : c.frames) answer = list.handleInput(frame);
    // setItems runs after the input so the cases can check how a shorter list clamps selection and
    // top.
    if (c.newCount >= 0) list.setItems(rows(c.newCount));
    EXPECT_EQ(list.selected, c.wantSelected);
    EXPECT_EQ(list.top, c.wantTop);
    EXPECT_EQ(answer, c.wantAnswer);
  }
}

TEST(ListBoxInput, HoveredRowAndRowHeights) {
  ListBox list(1, kWidgetListX, kListY, 340, 5 * kRow, kRow);
  list.setItems(rows(3));
  // x + 339 is the box's last column (width 340), while x + 340 below is already outside.
  list.handleInput(pointerAt(kWidgetListX + 339, rowY(1)));
  EXPECT_EQ(list.hovered, 1);
  // rowY(3) is inside the 5-row box but past the three items, so no row is hovered.
  list.handleInput(pointerAt(kWidgetListX + 10, rowY(3)));
  EXPECT_EQ(list.hovered, -1) << "below the last row";
  list.handleInput(pointerAt(kWidgetListX + 340, rowY(1)));
  EXPECT_EQ(list.hovered, -1) << "right of the box";

  // A row height of 0 passed to the constructor becomes 1, so 50 pixels give 50 rows; 50 / 7 gives
  // 7.
  EXPECT_EQ(ListBox(1, 0, 0, 10, 50, 0).rowHeight, 1);
  EXPECT_EQ(ListBox(1, 0, 0, 10, 50, 0).visibleRows(), 50);
  EXPECT_EQ(ListBox(1, 0, 0, 10, 50, 7).visibleRows(), 7);
  ListBox broken(1, 0, 0, 10, 50, 7);
  // Zeroing rowHeight after construction must make visibleRows answer 0 rather than divide by
  // zero.
  broken.rowHeight = 0;
  EXPECT_EQ(broken.visibleRows(), 0);
}

// A button at (100, 100, 80, 20): each case a sequence of frames, the
// answers and whether it is left pressed.
TEST(MenuButtonInput, AClickIsAPressAndAReleaseOverTheButton) {
  // The button spans x 100..179 and y 100..119, so kIn and y 110 are inside and kOut is not.
  constexpr int kIn = 120;
  constexpr int kOut = 300;
  struct Case {
    const char* name;
    bool enabled;
    std::vector<game::InputFrame> frames;
    std::vector<bool> answers;
    bool pressedAfter;
  };
  // A click is answered only on the release frame, and only if the press also began over the
  // button; leaving and coming back while held still counts, and a frame without the button down
  // drops the pending press.
  const Case cases[] = {
      {"press and release over it", true, {leftPress(kIn, 110), leftRelease(kIn, 110)}, {false, true}, false},
      {"leave and return before the release",
       true,
       {leftPress(kIn, 110), pointerAt(kOut, 110, true), pointerAt(kIn, 110, true), leftRelease(kIn, 110)},
       {false, false, false, true},
       false},
      {"release outside", true, {leftPress(kIn, 110), leftRelease(kOut, 110)}, {false, false}, false},
      {"pressed elsewhere, released over it", true, {leftPress(kOut, 110), leftRelease(kIn, 110)}, {false, false},
       false},
      {"held over it", true, {leftPress(kIn, 110), pointerAt(kIn, 110, true)}, {false, false}, true},
      {"the release was missed", true, {leftPress(kIn, 110), pointerAt(kIn, 110)}, {false, false}, false},
      {"press and release in one tick", true, {[] {
         game::InputFrame f = leftPress(kIn, 110);
         // The frame keeps leftPress's press but clears leftDown and sets leftReleased, so press
         // and release arrive in one update and must answer true at once.
         f.leftDown = false;
         f.leftReleased = true;
         return f;
       }()},
       {true}, false},
      {"disabled", false, {leftPress(kIn, 110), leftRelease(kIn, 110)}, {false, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuButton button;
    button.id = 3;
    button.rect = Rect{100, 100, 80, 20};
    button.enabled = c.enabled;
    std::vector<bool> answers;
    for (const game::InputFrame& frame : c.frames) answers.push_back(button.update(frame));
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(button.pressed, c.pressedAfter);
    // hovered is expected only for an enabled button whose rectangle holds the last frame's
    // pointer.
    EXPECT_EQ(button.hovered, c.enabled && button.rect.contains(c.frames.back().mouseX, c.frames.back().mouseY));
  }
}

TEST(MenuButtonInput, ADisabledButtonKeepsAPendingPress) {
  MenuButton button;
  button.rect = Rect{0, 0, 50, 50};
  button.update(leftPress(10, 10));
  // Disabling after the press must not cancel it: the next update answers false and clears hovered
  // while pressed stays set.
  button.enabled = false;
  EXPECT_FALSE(button.update(pointerAt(10, 10, true)));
  EXPECT_TRUE(button.pressed);
  EXPECT_FALSE(button.hovered);
}

// A slider at (300, 100), max 100: its hit box is (221, 91, 160, 20).
TEST(SliderInput, ValueFollowsThePointer) {
  // The cases fit value = (t × max + 75) / 151 with t = px − 225 clamped to 0..151; hx + 80 gives
  // t = 76 and (7600 + 75) / 151 = 50, and hx + 155 gives t = 151 and 100.
  constexpr int kHx = 221;
  struct Case {
    const char* name;
    std::int32_t start;
    std::vector<game::InputFrame> frames;
    std::vector<bool> answers;
    std::int32_t value;
    bool dragging;
  };
  // An answer is true only when the value changed: a click on the value already held answers false
  // but still starts a drag. Once dragging, the value keeps following x even far outside the hit
  // box (y 300 in the left-end case) until a release or a frame without the button down ends the
  // drag; a press at y 111, one row below the box, starts nothing.
  const Case cases[] = {
      {"click at hx + 4", 50, {leftPress(kHx + 4, 100)}, {true}, 0, true},
      {"click at hx + 155", 50, {leftPress(kHx + 155, 100)}, {true}, 100, true},
      {"click at hx + 80", 0, {leftPress(kHx + 80, 100)}, {true}, 50, true},
      {"click on the value it has", 50, {leftPress(kHx + 80, 100)}, {false}, 50, true},
      {"dragged past the left end",
       70,
       {leftPress(kHx + 80, 100), pointerAt(kHx + 5, 100, true), pointerAt(kHx - 40, 100, true),
        pointerAt(kHx - 90, 300, true), leftRelease(kHx - 90, 300)},
       {true, true, true, false, false},
       0,
       false},
      {"dragged past the right end",
       0,
       {leftPress(kHx + 80, 100), pointerAt(kHx + 154, 100, true), pointerAt(kHx + 400, 50, true)},
       {true, true, true},
       100,
       true},
      {"a press outside the hit box", 30, {leftPress(kHx + 80, 111), pointerAt(kHx + 10, 100, true)}, {false, false},
       30, false},
      {"moving without a press", 30, {pointerAt(kHx + 10, 100)}, {false}, 30, false},
      {"the button let go", 30, {leftPress(kHx + 80, 100), pointerAt(kHx + 10, 100)}, {true, false}, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slider slider(1, 300, 100, 100, c.start);
    // ASSERT stops this case, since every expected value assumes this hit box.
    ASSERT_EQ(slider.hitBox, (Rect{kHx, 91, 160, 20}));
    std::vector<bool> answers;
    for (const game::InputFrame& frame : c.frames) answers.push_back(slider.update(frame));
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(slider.value, c.value);
    EXPECT_EQ(slider.dragging, c.dragging);
  }
}

TEST(SliderInput, ConstructionClampsMaxAndValue) {
  // A max of 0 is raised to 1 and the start value is clamped into 0..max.
  EXPECT_EQ(Slider(1, 0, 0, 0, 5).max, 1);
  EXPECT_EQ(Slider(1, 0, 0, 0, 5).value, 1);
  EXPECT_EQ(Slider(1, 0, 0, 100, -3).value, 0);
  EXPECT_EQ(Slider(1, 0, 0, 100, 300).value, 100);
  // A large max: the product of the pointer's travel and max stays exact.
  Slider wide(1, 300, 100, 2000000000, 0);
  wide.update(leftPress(221 + 80, 100));
  // 76 × 2,000,000,000 exceeds int32, so the expectation is computed in 64 bits; a 32-bit product
  // would give a different value.
  EXPECT_EQ(wide.value, (std::int64_t{76} * 2000000000 + 75) / 151);
}

// The kit's knob (7 × 12 at offset (−3, −6)) anchored at (100, 50): its
// rectangle is (97, 44, 7, 12) and its anchor pixel is transparent.
TEST(SpriteHitTest, OpaquePixelsOfThePlacedImageOnly) {
  // The set is built straight from the kit's bytes under the name "slider", with no asset folder.
  const SpriteSet set("slider", kit::kitSliderSet().bytes());
  struct Case {
    int image, px, py;
    bool hit;
  };
  // The knob covers x 97..103 and y 44..55, so the cases probe each just-outside neighbour as a
  // miss; images 3 and -1 miss everywhere. The track at anchor 100 covers x 24..175 and y 48..51,
  // so x 176 is the first column past it.
  const Case cases[] = {
      {1, 97, 44, true},   {1, 103, 55, true}, {1, 100, 50, false}, {1, 104, 50, false},
      {1, 96, 50, false},  {1, 100, 56, false}, {1, 100, 43, false}, {2, 101, 50, true},
      {3, 100, 50, false}, {-1, 100, 50, false},
      // The track, 152 × 4 at offset (−76, −2).
      {0, 24, 48, true},   {0, 175, 51, true},  {0, 176, 50, false},
  };
  for (const Case& c : cases) {
    // The arguments are the set, image index, anchor point, then the probe point.
    EXPECT_EQ(spriteHitTest(set, c.image, 100, 50, c.px, c.py), c.hit) << c.image << " " << c.px << "," << c.py;
  }
}

}  // namespace
}  // namespace halvex::test

// The dialogue box: how clicks and keys walk through a topic's steps and
// what they report, the pages of the kit's lines in fonts of three
// heights, and the box drawn at chosen pixels.
#include "engine/ui/conversation/dialogue_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/formats/eng_text.h"
#include "engine/render/text_colour.h"
#include "engine/render/surface.h"
#include "platform/virtual_keys.h"
#include "tests/kit/eng_file.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_sprites.h"
#include "tests/kit/temp_folder.h"
#include "tests/ui/menu_pixels.h"
#include "tests/ui/status_pixels.h"

namespace halvex::test {
namespace {

namespace vk = krv::platform::vk;
using game::InputFrame;

// Builds a text step. Its marker is the key's first character when that is '?', '+' or '$',
// otherwise 0: "?F" gives '?', while "A" or an empty key gives 0, and the empty check keeps key[0]
// in range.
DialogueStep line(const std::string& key, const std::string& text = "Ja.", const std::string& speaker = "KARO") {
  DialogueStep step;
  step.kind = kStepLine;
  step.key = key;
  step.speaker = speaker;
  step.text = text;
  step.marker = key.empty() || (key[0] != '?' && key[0] != '+' && key[0] != '$') ? 0 : key[0];
  return step;
}

// A step with only a key and no text; the box treats it as an action that waits and reports its
// key.
DialogueStep action(const std::string& key) {
  DialogueStep step;
  step.key = key;
  return step;
}

DialogueTopic topicOf(std::vector<DialogueStep> steps) { return DialogueTopic{"VMRKAR", "NULL", "T", std::move(steps)}; }

InputFrame keyFrame(int code) {
  InputFrame frame;
  // code must lie within keyPressed's range, since the index is not checked.
  frame.keyPressed[static_cast<std::size_t>(code)] = true;
  return frame;
}
InputFrame clickFrame(int x, int y) {
  InputFrame frame;
  frame.mouseX = x;
  frame.mouseY = y;
  // Both the press edge and the held state are set, as on the first frame of a click.
  frame.leftPressed = true;
  frame.leftDown = true;
  return frame;
}
const InputFrame kSpace = keyFrame(vk::kSpace);
// A frame without input shows what the box reports without being advanced.
const InputFrame kNothing{};

// The kit's topic of the box's lines.
DialogueTopic pagesTopic() {
  const kit::KitDialogue& d = kit::kitDialogue();
  // The kit's ENG text is written to bytes and parsed back, then the topic is resolved by the
  // kit's event and pages qualifier.
  const std::vector<std::uint8_t> bytes = kit::writeEng(kit::kitDocksideEng());
  return resolveDialogueTopic(parseEng(bytes.data(), bytes.size()), d.event, d.pagesQualifier, 0);
}

class DialogueBoxTest : public StatusAssetsTest {};

TEST_F(DialogueBoxTest, InputWalksTheStepsAndReportsWhatHappened) {
  // One input frame, the event it must produce, and the box's state after it.
  struct Step {
    InputFrame input;
    std::int32_t kind;  // of the event
    std::string text;
    std::uint8_t answer;
    // The box afterwards.
    bool open;
    std::uint32_t step;
    bool question;
    bool action;
  };
  struct Case {
    const char* what;
    std::vector<DialogueStep> steps;
    std::vector<Step> inputs;
  };
  // Worked: a '+' line reports nothing until Space, then reports companions and closes because no
  // step follows. A '$' line reports the trader but stays open because B follows. After A, the
  // action step is pending; the next frame reports BREAK5 even without input and closes the box.
  // After that, Space does nothing.
  const std::vector<Case> cases = {
      {"a topic without steps is closed at once", {}, {{kSpace, kBoxNothing, "", 0, false, 0, false, false}}},
      {"an empty text ends at the first advance",
       {line("A", ""), line("B")},
       {{kSpace, kBoxNothing, "", 0, true, 1, false, false}, {clickFrame(5, 5), kBoxTopicEnded, "", 0, false, 2, false, false}}},
      {"a '+' line that is the last step asks for the companions",
       {line("+MIT")},
       {{kNothing, kBoxNothing, "", 0, true, 0, false, false}, {kSpace, kBoxCompanions, "+MIT", 0, false, 1, false, false}}},
      {"a '$' line asks for the trader", {line("$WAREN"), line("B")}, {{kSpace, kBoxTrader, "$WAREN", 0, true, 1, false, false}}},
      {"a last step without text reports itself and no end",
       {line("A"), action("BREAK5")},
       {{kSpace, kBoxNothing, "", 0, true, 1, false, true},
        {kNothing, kBoxAction, "BREAK5", 0, false, 2, false, false},
        {kSpace, kBoxNothing, "", 0, false, 2, false, false}}},
      {"a question waits: Space, clicks beside the buttons and other keys do nothing",
       {line("?F"), line("B")},
       {{kSpace, kBoxNothing, "", 0, true, 0, true, false},
        {kSpace, kBoxNothing, "", 0, true, 0, true, false},
        {clickFrame(300, 400), kBoxNothing, "", 0, true, 0, true, false},
        {clickFrame(523, 449), kBoxNothing, "", 0, true, 0, true, false},
        {keyFrame('X'), kBoxNothing, "", 0, true, 0, true, false},
        {keyFrame('Y'), kBoxAnswer, "?F", 1, true, 1, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh box per case, so no state carries over.
    DialogueBox box(assets());
    box.open(topicOf(c.steps));
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
      const Step& s = c.inputs[i];
      SCOPED_TRACE(i);
      const DialogueBoxEvent event = box.handleInput(s.input);
      EXPECT_EQ(event.kind, s.kind);
      EXPECT_EQ(event.text, s.text);
      EXPECT_EQ(event.answer, s.answer);
      EXPECT_EQ(box.isOpen(), s.open);
      EXPECT_EQ(box.step(), s.step);
      EXPECT_EQ(box.questionPending(), s.question);
      EXPECT_EQ(box.actionPending(), s.action);
    }
  }
}

TEST_F(DialogueBoxTest, AQuestionIsAnsweredByItsButtonsAndKeys) {
  struct Case {
    const char* what;
    InputFrame input;
    std::uint8_t answer;
  };
  const std::vector<Case> cases = {
      {"yes button", clickFrame(524, 434), 1},  {"Enter", keyFrame(vk::kReturn), 1}, {"J", keyFrame('J'), 1},
      {"Y", keyFrame('Y'), 1},                  {"no button", clickFrame(603, 463), 0}, {"Escape", keyFrame(vk::kEscape), 0},
      {"N", keyFrame('N'), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogueBox box(assets());
    box.open(topicOf({line("?F")}));
    // No question is pending before advance, so answer does nothing yet.
    EXPECT_EQ(box.answer(true).kind, kBoxNothing);  // no question before its last page
    box.advance();
    const DialogueBoxEvent event = box.handleInput(c.input);
    EXPECT_EQ(event.kind, kBoxAnswer);
    EXPECT_EQ(event.text, "?F");
    EXPECT_EQ(event.answer, c.answer);
    // "?F" is the only step, so answering closes the box.
    EXPECT_FALSE(box.isOpen());
  }
}

TEST_F(DialogueBoxTest, TheKitsLinesArePagedByTextFormFeedAndParagraph) {
  DialogueBox box(assets());
  box.open(pagesTopic());
  // The long line: three pages of eight lines at most, paged by Space.
  ASSERT_EQ(box.pages().size(), 3u);
  EXPECT_EQ(box.pages()[0].size(), 8u);
  EXPECT_EQ(box.pages()[1].size(), 8u);
  // Space turns pages within step 0; only the Space on page 2 moves on to step 1.
  for (std::uint32_t page : {1u, 2u}) {
    EXPECT_EQ(box.handleInput(kSpace).kind, kBoxNothing);
    EXPECT_EQ(box.step(), 0u);
    EXPECT_EQ(box.page(), page);
  }
  box.handleInput(kSpace);
  EXPECT_EQ(box.step(), 1u);
  // Step 1 is split at a form feed into two pages, and the paragraph starts a second line on the
  // second page.
  const std::vector<std::vector<std::string>> paged = {{"Erste Seite."}, {"Zweite Seite,", "mit einem Absatz."}};
  EXPECT_EQ(box.pages(), paged);
  box.advance();
  box.advance();
  EXPECT_EQ(box.step(), 2u);  // the empty text, one page
  EXPECT_TRUE(box.onLastPage());
  box.advance();
  EXPECT_EQ(box.step(), 3u);
}

TEST(DialogueBoxFonts, APageHoldsWhatTheFontsHeightAllows) {
  std::size_t lines = 0;
  // Pairs of font height and lines per page: 11 gives 8, 30 gives 3, and 60 and 80 give 1.
  for (const auto& [height, perPage] : std::vector<std::pair<int, std::size_t>>{{11, 8}, {30, 3}, {60, 1}, {80, 1}}) {
    SCOPED_TRACE(height);
    kit::TempFolder folder;
    kit::writeMinimalGameFolder(folder.path());
    kit::writeFileAt(folder.path() + "/halvex/sprites/font.spr", kit::kitFontVariant(height).bytes());
    const DataRoot root(folder.path());
    AssetCache assets(root);
    // Makes sure the kit's font variant was really loaded with the wanted height.
    ASSERT_EQ(assets.font("font")->lineHeight(), height);
    DialogueBox box(assets);
    box.open(pagesTopic());
    std::size_t all = 0;
    for (const std::vector<std::string>& page : box.pages()) {
      EXPECT_LE(page.size(), perPage);
      all += page.size();
    }
    EXPECT_EQ(box.pages().front().size(), perPage);
    // lines keeps the first font's total, so the later fonts must wrap the text into the same
    // number of lines.
    if (lines == 0) lines = all;
    EXPECT_EQ(all, lines);  // the same words on the same lines
  }
}

class DialogueBoxDrawingTest : public DialogueBoxTest {
 protected:
  static Surface drawn(const DialogueBox& box) {
    Surface surface(640, 480);
    // Untouched pixels keep kBehind, so the box's shading, kBehind shaded by 170, can be told
    // apart from them.
    surface.clear(kBehind);
    box.draw(surface);
    return surface;
  }
  // The kit's colour of image n of the "bigports" set.
  static std::uint32_t portraitColour(int image) { return colour(kit::kitStatusColour("bigports", image)); }
};

TEST_F(DialogueBoxDrawingTest, BoxPortraitTextAndArrowOnTheFirstPage) {
  DialogueBox box(assets());
  box.open(pagesTopic());
  const Surface surface = drawn(box);
  // The box's outline starts at x 20 and its top edge lies at y 340; x 19 is outside, and x 21 and
  // y 466 are inside.
  EXPECT_EQ(surface.pixel(19, 400), kBehind);
  EXPECT_EQ(surface.pixel(20, 400), colour(5));   // the outline
  EXPECT_EQ(surface.pixel(300, 340), colour(5));
  EXPECT_EQ(surface.pixel(21, 400), shaded(kBehind, 170));
  EXPECT_EQ(surface.pixel(300, 466), shaded(kBehind, 170));
  // KESTROP's portrait 14 in its frame, image 0.
  EXPECT_EQ(surface.pixel(50, 404), portraitColour(14));
  EXPECT_EQ(surface.pixel(32, 382), portraitColour(14));
  // Column 32 is in portrait 14, and column 31 and the point 68,426 belong to the frame.
  EXPECT_EQ(surface.pixel(31, 382), portraitColour(0));
  EXPECT_EQ(surface.pixel(68, 426), portraitColour(0));
  // The page's lines in GREEN, the arrow.
  const Font& font = *assets().font("font");
  int greenId = 0;
  ASSERT_TRUE(textColourByName("GREEN", greenId));
  const Palette& green = *assets().tintedPalette(greenId);
  for (std::size_t i = 0; i < box.pages()[0].size(); ++i) {
    // Lines start at x 86, y 352, and are 13 pixels apart.
    EXPECT_TRUE(textDrawnAt(surface, font, green, 86, 352 + 13 * static_cast<int>(i), box.pages()[0][i])) << i;
  }
  // The arrow shows because more pages follow; the shaded point at 542,449 shows that no buttons
  // are drawn.
  EXPECT_EQ(surface.pixel(604, 452), colour(kit::kFontArrowInk));
  EXPECT_EQ(surface.pixel(542, 449), shaded(kBehind, 170));  // no buttons
}

TEST_F(DialogueBoxDrawingTest, PortraitsByNameTheButtonsAndNoArrowAtTheEnd) {
  const kit::KitDialogue& d = kit::kitDialogue();
  struct Case {
    const char* what;
    std::string speaker;
    int portrait;  // -1 none
  };
  // Speaker names match in any case ("vemur"). A speaker mapped to image 0, a speaker without an
  // entry and FERN's image 46, beyond the set, all draw no portrait; addPortrait replaces
  // QUENALIA's image with 45.
  const std::vector<Case> cases = {{"in lower case", "vemur", 1},
                                   {"mapped to image 0", d.shadowSpeaker, -1},
                                   {"without an entry", "WANDERER", -1},
                                   {"past the set's images", "FERN", -1},
                                   {"replaced", "QUENALIA", 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogueBox box(assets());
    box.addPortrait(d.shadowSpeaker, 0);
    box.addPortrait("FERN", 46);
    box.addPortrait("QUENALIA", 45);
    box.open(topicOf({line("A", "Hallo", c.speaker), line("B")}));
    const Surface surface = drawn(box);
    EXPECT_EQ(surface.pixel(50, 404), c.portrait < 0 ? shaded(kBehind, 170) : portraitColour(c.portrait));
    // The arrow shows because step B follows.
    EXPECT_EQ(surface.pixel(604, 452), colour(kit::kFontArrowInk));
  }

  DialogueBox box(assets());
  box.open(topicOf({line("?F", "Kommst du?")}));
  // On the last page of the last step no arrow is drawn.
  EXPECT_EQ(drawn(box).pixel(604, 452), shaded(kBehind, 170));  // the last page of the last step
  box.advance();
  const Surface asking = drawn(box);
  // Once the question is pending, the yes and no buttons show in their inks, still without an
  // arrow.
  EXPECT_EQ(asking.pixel(542, 449), colour(kit::kFontYesInk));
  EXPECT_EQ(asking.pixel(586, 449), colour(kit::kFontNoInk));
  EXPECT_EQ(asking.pixel(604, 452), shaded(kBehind, 170));

  // Opening replaces the topic; a topic starting with an action or with no steps draws nothing.
  box.open(topicOf({action("INTERUP"), line("B")}));
  EXPECT_EQ(drawn(box).pixel(300, 400), kBehind);  // an action waits: nothing drawn
  box.open(topicOf({}));
  EXPECT_EQ(drawn(box).pixel(300, 400), kBehind);
}

}  // namespace
}  // namespace halvex::test

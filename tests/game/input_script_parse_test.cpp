/*
 * Tests parseInputScript, which turns a script of semicolon-separated commands into InputEvents
 * with ticks, together with inputKeyCode and readInputScriptText. describe prints every field of
 * an event into one line, so whole event lists compare as strings and a failure shows which field
 * differs. at and the with helpers build the expected events, leaving other fields at their
 * defaults. The cases trace how commands advance the tick, how waits round and saturate, and the
 * exact error messages.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "engine/game/input_script.h"
#include "tests/kit/input_sequences.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex::game {
namespace {

// Waits too large for the tick counter end at this value instead of overflowing.
constexpr std::int64_t kTickMax = std::numeric_limits<std::int64_t>::max();
// var numbers beyond 32 bits clamp to these bounds.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

std::string describe(const InputEvent& e) {
  char line[256];
  // The cast to long long matches %lld; %g prints positions to six significant digits, enough for
  // these cases.
  std::snprintf(line, sizeof line, "T%lld K%d x%d y%d p%d%s '%s' (%g %g %g)", static_cast<long long>(e.tick), e.kind,
                e.x, e.y, e.param, e.ctrl ? " ctrl" : "", e.text.c_str(), e.position.x, e.position.y, e.position.z);
  return line;
}

std::vector<std::string> describe(const std::vector<InputEvent>& events) {
  std::vector<std::string> lines;
  for (const InputEvent& e : events) lines.push_back(describe(e));
  return lines;
}

InputEvent at(std::int64_t tick, std::int32_t kind, std::int32_t x = 0, std::int32_t y = 0) {
  InputEvent e;
  e.tick = tick;
  e.kind = kind;
  e.x = x;
  e.y = y;
  return e;
}

InputEvent withParam(InputEvent e, std::int32_t param) {
  e.param = param;
  return e;
}

InputEvent withText(InputEvent e, std::string text) {
  e.text = std::move(text);
  return e;
}

InputEvent withCtrl(InputEvent e) {
  e.ctrl = true;
  return e;
}

InputEvent withPosition(InputEvent e, Vec3 position) {
  e.position = position;
  return e;
}

// Most commands take one tick; a click takes two, down at t and up at t + 1, so the next starts at
// t + 2. Hold, release, ctrl and shift take none: in "ticks,5;key,a;ticks,-6;key,b;ctrl;shift,0"
// key a sits at 5, ticks,-6 steps back to 0, key b takes 0, ctrl and shift share 1, and sorting
// puts A last.
TEST(InputScriptParse, TextGivesTheseEvents) {
  struct Case {
    std::string text;
    std::vector<InputEvent> events;
  };
  // Waits count 30 ticks a second, and -1.5 ticks become -2: after the up at 34 the counter is 35,
  // wait,-0.05 brings it to 33 and ticks,5 to 38. The last case adds 2147483647 twice and 3e18 for
  // 3000000004294967294; a larger or non-finite wait ends at kTickMax, where quit no longer
  // advances.
  const std::vector<Case> cases = {
      // The second click is two ticks after the first: a double click.
      {"click,10,20;click,10,20",
       {at(0, kInputLeftDown, 10, 20), at(1, kInputLeftUp), at(2, kInputLeftDown, 10, 20), at(3, kInputLeftUp)}},
      {"ctrlclick,5,6;rclick,1,2", {withCtrl(at(0, kInputLeftDown, 5, 6)), at(1, kInputLeftUp),
                                     at(2, kInputRightDown, 1, 2), at(3, kInputRightUp)}},
      {"dclick,3,4;move,1,2;drag,3,4;down,5,6;rdown,7,8;up;rup",
       {at(0, kInputLeftDown, 3, 4), at(1, kInputLeftUp), at(2, kInputLeftDown, 3, 4), at(3, kInputLeftUp),
        at(4, kInputMove, 1, 2), at(5, kInputMove, 3, 4), at(6, kInputLeftDown, 5, 6), at(7, kInputRightDown, 7, 8),
        at(8, kInputLeftUp), at(9, kInputRightUp)}},
      // Waits: 1.5 ticks become 2, a bare wait is a second, no number is 0.
      {"wait,0.05;up;wait;up;wait,x;up;wait,-0.05;ticks,5;up",
       {at(2, kInputLeftUp), at(33, kInputLeftUp), at(34, kInputLeftUp), at(38, kInputLeftUp)}},
      // Hold and release take no tick.
      {"hold,w;wait,1;release,w", {withParam(at(0, kInputHold), 'W'), withParam(at(30, kInputRelease), 'W')}},
      {"type,a,b;type;key,a;key,f10;key,F1;key,pgdn",
       {withText(at(0, kInputType), "a,b"), withText(at(1, kInputType), ""), withParam(at(2, kInputKey), 65),
        withParam(at(3, kInputKey), 121), withParam(at(4, kInputKey), 112), withParam(at(5, kInputKey), 34)}},
      // Events of one tick keep the order of the text; the rest are sorted.
      {"hold,a;key,b", {withParam(at(0, kInputHold), 'A'), withParam(at(0, kInputKey), 'B')}},
      {"ticks,5;key,a;ticks,-6;key,b;ctrl;shift,0",
       {withParam(at(0, kInputKey), 'B'), withParam(at(1, kInputCtrl), 1), withParam(at(1, kInputShift), 0),
        withParam(at(5, kInputKey), 'A')}},
      {"var,5,-3;var,+4,2x;var,99999999999,-99999999999;orb,2,-1;orb,3;clickzone,7",
       {at(0, kInputVar, 5, -3), at(1, kInputVar, 4, 2), at(2, kInputVar, kIntMax, kIntMin), at(3, kInputOrb, 2, -1),
        at(4, kInputOrb, 3, -1), at(5, kInputClickZone, 7)}},
      {"goto,tessival/markt,2;goto,ovlen/h_camptp;goto",
       {withText(at(0, kInputGoto, 2), "tessival/markt"), withText(at(1, kInputGoto), "ovlen/h_camptp"),
        at(2, kInputGoto)}},
      {"exit,3;exit,tessival/m;exit",
       {withText(at(0, kInputExit, 3), "3"), withText(at(1, kInputExit, -1), "tessival/m"), at(2, kInputExit, -1)}},
      {"walk,1.5,2,-3;walk, 4,5e1,6x",
       {withPosition(at(0, kInputWalk), {1.5f, 2.0f, -3.0f}), withPosition(at(1, kInputWalk), {4.0f, 50.0f, 6.0f})}},
      {"shot;shot,a.bmp;snapshot;snapshot,b.sav;die;end;chronicler;quit",
       {withText(at(0, kInputShot), "shot.bmp"), withText(at(1, kInputShot), "a.bmp"),
        withText(at(2, kInputSnapshot), "snapshot.sav"), withText(at(3, kInputSnapshot), "b.sav"), at(4, kInputDie),
        at(5, kInputEnd), at(6, kInputChronicler), at(7, kInputQuit)}},
      // Blanks and line ends before a command go, empty commands are skipped.
      {" \r\n\tquit;;  ;\n", {at(0, kInputQuit)}},
      // Ticks stop at the limit of 64 bits instead of running over.
      {"wait,1e300;ticks,5;quit;wait,nan;wait,inf;quit",
       {at(kTickMax, kInputQuit), at(kTickMax, kInputQuit)}},
      {"ticks,2147483647;wait,1e17;ticks,2147483647;quit", {at(3000000004294967294, kInputQuit)}},
  };
  // Both sides go through describe, so a failure prints the lines with the script text.
  for (const Case& c : cases) EXPECT_EQ(describe(parseInputScript(c.text)), describe(c.events)) << c.text;
}

TEST(InputScriptParse, Errors) {
  // Each message starts with "-input: " and quotes the command with leading blanks dropped, while
  // a trailing blank or a capital letter makes an unknown command.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"var,5", "-input: Wert fehlt in var,5"},
      {"  click,1", "-input: Wert fehlt in click,1"},
      {"quit;orb", "-input: Wert fehlt in orb"},
      {"key,pgdown", "-input: unbekannte Taste pgdown"},
      {"key", "-input: unbekannte Taste "},
      {"hold,ab", "-input: unbekannte Taste ab"},
      // Function keys beyond the key arrays.
      {"key,f200", "-input: unbekannte Taste f200"},
      {"release,f99999999999", "-input: unbekannte Taste f99999999999"},
      {"walk,1,2", "-input: walk,x,y,z erwartet: walk,1,2"},
      {"walk,1;2,3", "-input: walk,x,y,z erwartet: walk,1"},
      {"walk,,1,2,3", "-input: walk,x,y,z erwartet: walk,,1,2,3"},
      {"Quit", "-input: unbekannter Befehl Quit"},
      {"quit ", "-input: unbekannter Befehl quit "},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { parseInputScript(text); }), message) << text;
  }
}

TEST(InputScriptParse, KeyNames) {
  // Named keys are lower case, while f and F both work: fN gives 111 + N from f0 to f144, so f145
  // fails; text after the number is ignored, as in f1x, but fx has no number. A single letter
  // gives its capital's code, another single byte its own value.
  const std::vector<std::pair<std::string, std::int32_t>> known = {
      {"esc", 27},  {"return", 13}, {"space", 32}, {"tab", 9}, {"back", 8},   {"del", 46},  {"up", 38},
      {"down", 40}, {"pgup", 33},   {"pgdn", 34},  {"quote", 222}, {"f1", 112}, {"F12", 123}, {"f0", 111},
      {"f144", 255}, {"f1x", 112},  {"a", 65},     {"Z", 90},  {"7", 55},     {",", 44},    {"\xe4", 0xe4},
  };
  for (const auto& [name, code] : known) EXPECT_EQ(inputKeyCode(name), code) << name;
  // Each message ends with the name as given, even when it is empty.
  for (const std::string name : {"f145", "Esc", "fx", ""}) {
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { inputKeyCode(name); }), "-input: unbekannte Taste " + name);
  }
  // Code 0 is no key.
  EXPECT_THROW(inputKeyCode(std::string(1, '\0')), std::runtime_error);
}

TEST(InputScriptText, FileLinesBecomeCommands) {
  kit::TempFolder folder;
  kit::writeInputSequences(folder.path());
  std::string expected;
  // Only lines marked as commands make up the expected text, each followed by ';'.
  for (const kit::KitInputLine& line : kit::kitInputOddLines()) {
    if (line.command) expected += line.text + ";";
  }
  // A leading '@' makes the argument a file path.
  const std::string text = readInputScriptText("@" + folder.file(kit::kInputOddFile));
  EXPECT_EQ(text, expected);
  // The '#' later in the click line is part of its last word, which still
  // reads as 1.
  const std::vector<InputEvent> events = parseInputScript(text);
  ASSERT_FALSE(events.empty());
  // The first event is the click at (1, 1) despite the '#' after it.
  EXPECT_EQ(describe(events[0]), describe(at(0, kInputLeftDown, 1, 1)));

  // Without '@' the argument is the text; a missing file gives readFile's error.
  EXPECT_EQ(readInputScriptText("click,1,1;quit"), "click,1,1;quit");
  // A missing file gives readFile's error with the path.
  EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { readInputScriptText("@" + folder.file("fehlt.txt")); }),
            "Datei nicht lesbar: " + folder.file("fehlt.txt"));
}

TEST(InputScriptText, KitSequencesParse) {
  kit::TempFolder folder;
  kit::writeInputSequences(folder.path());
  for (const kit::KitInputSequence& sequence : kit::kitInputSequences()) {
    // Each kit sequence file must parse to the same events as its inline text and end in quit.
    const std::vector<InputEvent> fromFile =
        parseInputScript(readInputScriptText("@" + folder.file(sequence.name + ".txt")));
    EXPECT_EQ(describe(fromFile), describe(parseInputScript(sequence.inlineText()))) << sequence.name;
    ASSERT_FALSE(fromFile.empty()) << sequence.name;
    EXPECT_EQ(fromFile.back().kind, kInputQuit) << sequence.name;
  }
}

}  // namespace
}  // namespace halvex::game

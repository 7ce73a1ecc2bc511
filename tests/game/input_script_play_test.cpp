#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/game/input_script.h"

namespace halvex::game {
namespace {

// One tick's frame, typed text and passed events in a line: the pointer,
// "L" and "R" with their edges (+ pressed, - released), "ctrl", "shift",
// "alt", the keys pressed and held, the text in quotes and the passed
// kinds.
std::string describe(const InputFrame& f, const std::string& typed, const std::vector<InputEvent>& passed) {
  std::string line = std::to_string(f.mouseX) + "," + std::to_string(f.mouseY);
  if (f.leftDown || f.leftPressed || f.leftReleased) {
    line += std::string(" L") + (f.leftDown ? "" : "^") + (f.leftPressed ? "+" : "") + (f.leftReleased ? "-" : "");
  }
  if (f.rightDown || f.rightPressed || f.rightReleased) {
    line += std::string(" R") + (f.rightDown ? "" : "^") + (f.rightPressed ? "+" : "") + (f.rightReleased ? "-" : "");
  }
  if (f.ctrl) line += " ctrl";
  if (f.shift) line += " shift";
  if (f.alt) line += " alt";
  std::string pressed;
  std::string held;
  for (int k = 0; k < kKeyCodes; ++k) {
    if (f.keyPressed[k]) pressed += " " + std::to_string(k);
    if (f.keyDown[k]) held += " " + std::to_string(k);
  }
  if (!pressed.empty()) line += " pressed" + pressed;
  if (!held.empty()) line += " held" + held;
  if (!typed.empty()) line += " '" + typed + "'";
  for (const InputEvent& e : passed) line += " >" + std::to_string(e.kind);
  return line;
}

TEST(InputScriptPlay, TickByTick) {
  InputScript script(parseInputScript(
      "hold,a;ctrlclick,10,20;key,b;rclick,30,40;shift;key,7;key,space;key,f1;type,Hi!;release,a;ctrl;"
      "goto,tessival/markt;var,1,2;quit;ticks,3;move,5,6;ctrl,0;shift,0;down,1,1;up"));
  // Edges only in the tick of the change; Ctrl of a ctrl-click for one tick
  // only; letters, digits and the space bar type, other keys do not.
  const std::vector<std::string> expected = {
      /* 0 */ "10,20 L+ ctrl pressed 65 held 65",
      /* 1 */ "10,20 L^- held 65",
      /* 2 */ "10,20 pressed 66 held 65 'b'",
      /* 3 */ "30,40 R+ held 65",
      /* 4 */ "30,40 R^- held 65",
      /* 5 */ "30,40 shift pressed 55 held 65 '7'",
      /* 6 */ "30,40 shift pressed 32 held 65 ' '",
      /* 7 */ "30,40 shift pressed 112 held 65",
      /* 8 */ "30,40 shift held 65 'Hi!'",
      /* 9 */ "30,40 ctrl shift >11",
      /* 10 */ "30,40 ctrl shift >12",
      /* 11 */ "30,40 ctrl shift >23",
      /* 12 */ "30,40 ctrl shift",
      /* 13 */ "30,40 ctrl shift",
      /* 14 */ "30,40 ctrl shift",
      /* 15 */ "5,6 ctrl shift",
      /* 16 */ "1,1 L+",
      /* 17 */ "1,1 L^-",
      /* 18 */ "1,1",
  };
  for (std::int64_t tick = 0; tick < static_cast<std::int64_t>(expected.size()); ++tick) {
    InputFrame frame;
    frame.alt = true;  // never set by a sequence
    std::string typed;
    std::vector<InputEvent> passed;
    script.playTick(tick, frame, typed, passed);
    EXPECT_EQ(describe(frame, typed, passed), expected[static_cast<std::size_t>(tick)]) << "Takt " << tick;
  }
}

TEST(InputScriptPlay, LateTickPlaysEverythingDueInOrder) {
  InputScript script(parseInputScript("key,a;map;click,3,4;orb,1;key,2;exit,1;snapshot;hold,x;release,x"));
  InputFrame frame;
  std::string typed = "vorher ";
  std::vector<InputEvent> passed;
  script.playTick(100, frame, typed, passed);
  // Down and up in one call: no edge; held and let go: pressed, not held.
  EXPECT_EQ(describe(frame, typed, passed), "3,4 pressed 50 65 88 'vorher a2' >13 >14 >15 >19");
  EXPECT_EQ(script.next, script.events.size());

  // Nothing more to play: the held state stays, edges do not.
  frame = InputFrame();
  typed.clear();
  passed.clear();
  script.playTick(101, frame, typed, passed);
  EXPECT_EQ(describe(frame, typed, passed), "3,4");
}

// A sequence has played once its last event is played and the run has
// reached the end of its text: waits after the last event count, holds
// and Ctrl or Shift changes take no time.
TEST(InputScriptPlay, PlayedOnceTheWaitsAfterTheLastEventAreOver) {
  struct Case {
    const char* text;
    std::int64_t endTick;      // the first tick by which it has played
  };
  const Case cases[] = {
      {"wait,2;click,320,300;wait,1", 92},  // events at 60 and 61
      {"wait,0.3;move,100,100", 10},
      {"click,1,1", 2},
      {"hold,w;wait,1;release,w", 30},
      {"wait,1", 30},
      {"hold,w", 0},
  };
  for (const Case& c : cases) {
    std::int64_t endTick = -1;
    std::vector<InputEvent> events = parseInputScript(c.text, endTick);
    InputScript script(std::move(events), endTick);
    EXPECT_EQ(endTick, c.endTick) << c.text;
    InputFrame frame;
    std::string typed;
    std::vector<InputEvent> passed;
    for (std::int64_t tick = 0; tick < c.endTick; ++tick) {
      EXPECT_FALSE(script.played(tick)) << c.text << " at tick " << tick;
      script.playTick(tick, frame, typed, passed);
    }
    script.playTick(c.endTick, frame, typed, passed);
    EXPECT_TRUE(script.played(c.endTick)) << c.text;
  }
}

TEST(InputScriptPlay, StartsAtTheViewCentreWithNothingHeld) {
  InputScript script(parseInputScript("wait,1;key,a"));
  InputFrame frame;
  std::string typed;
  std::vector<InputEvent> passed;
  script.playTick(0, frame, typed, passed);
  EXPECT_EQ(describe(frame, typed, passed), "320,240");
}

TEST(InputFrame, DefaultIsEmptyWithTheGameView) {
  const InputFrame frame;
  EXPECT_EQ(describe(frame, "", {}), "0,0");
  EXPECT_EQ(frame.time, 0.0);
  EXPECT_EQ(frame.viewWidth, 640);
  EXPECT_EQ(frame.viewHeight, 480);
}

}  // namespace
}  // namespace halvex::game

// The input of a tick from the window's own mouse and keys.

#include "engine/game/live_input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/virtual_keys.h"

namespace {

using halvex::game::InputFrame;
using halvex::game::LiveInputEdges;
using halvex::game::LiveWindowInput;
using halvex::game::readLiveInput;
namespace vk = krv::platform::vk;

// The frames of one frame's iterations at that speed.
std::vector<InputFrame> iterations(const LiveWindowInput& window, int speed, LiveInputEdges& edges,
                                   bool leftHanded = false) {
  std::vector<InputFrame> frames;
  for (int i = 0; i < speed; ++i) {
    InputFrame frame;
    std::string typed;
    readLiveInput(window, leftHanded, i == 0, edges, frame, typed);
    frames.push_back(frame);
  }
  return frames;
}

TEST(LiveInput, EdgesComeInTheFirstIterationOnly) {
  LiveWindowInput window;
  window.leftButton = true;
  window.keys['W'] = true;
  window.keys[vk::kShift] = true;
  LiveInputEdges edges;
  const std::vector<InputFrame> first = iterations(window, 4, edges);
  EXPECT_TRUE(first[0].leftPressed);
  EXPECT_TRUE(first[0].keyPressed['W']);
  for (int i = 1; i < 4; ++i) {
    EXPECT_TRUE(first[i].leftDown && first[i].keyDown['W'] && first[i].shift) << "held in iteration " << i;
    EXPECT_FALSE(first[i].leftPressed || first[i].keyPressed['W']) << "no edge in iteration " << i;
  }

  // Still held in the next frame: no new edge. Let go: released once.
  EXPECT_FALSE(iterations(window, 1, edges)[0].leftPressed);
  window.leftButton = false;
  window.keys['W'] = false;
  const std::vector<InputFrame> released = iterations(window, 2, edges);
  EXPECT_TRUE(released[0].leftReleased);
  EXPECT_FALSE(released[1].leftReleased);
  EXPECT_FALSE(released[0].keyDown['W']);
}

// A tap that went down and up between two frames: the window's edges give
// the frame its press and release though nothing is held, once, in the
// first iteration; a left-handed player gets them on the other button.
TEST(LiveInput, TapBetweenFramesGivesBothEdgesOnce) {
  struct Case {
    bool leftHanded;
    bool windowLeft;  // the tap on the window's left button, else its right one
    bool frameLeft;   // the frame's button that gets it
  };
  for (const Case c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, false},
                       Case{true, false, true}}) {
    LiveWindowInput window;
    (c.windowLeft ? window.leftPressed : window.rightPressed) = true;
    (c.windowLeft ? window.leftReleased : window.rightReleased) = true;
    window.keysPressed['W'] = true;
    LiveInputEdges edges;
    const std::vector<InputFrame> frames = iterations(window, 2, edges, c.leftHanded);
    const std::string name = std::string(c.leftHanded ? "left-handed, " : "") + (c.windowLeft ? "left" : "right");
    EXPECT_EQ(frames[0].leftPressed && frames[0].leftReleased, c.frameLeft) << name;
    EXPECT_EQ(frames[0].rightPressed && frames[0].rightReleased, !c.frameLeft) << name;
    EXPECT_FALSE(frames[0].leftDown || frames[0].rightDown) << name;
    EXPECT_TRUE(frames[0].keyPressed['W'] && !frames[0].keyDown['W']) << name;
    EXPECT_FALSE(frames[1].leftPressed || frames[1].rightPressed || frames[1].leftReleased ||
                 frames[1].rightReleased || frames[1].keyPressed['W'])
        << name << ": second iteration";
  }
}

TEST(LiveInput, TypedTextInTheFirstIterationOnly) {
  LiveWindowInput window;
  window.keys['A'] = true;
  window.keys[vk::kShift] = true;
  LiveInputEdges edges;
  std::string typed;
  InputFrame frame;
  readLiveInput(window, false, true, edges, frame, typed);
  EXPECT_EQ(typed, "A");
  typed.clear();
  readLiveInput(window, false, false, edges, frame, typed);
  EXPECT_EQ(typed, "");
}

// "zwei" typed quickly, all four keys between two frames: the text keeps
// the order of typing.
TEST(LiveInput, TypedTextKeepsTheOrderOfTyping) {
  LiveWindowInput window;
  for (const std::uint8_t key : {'Z', 'W', 'E', 'I'}) {
    window.keysPressed[key] = true;
    window.keyPressOrder.push_back(key);
  }
  LiveInputEdges edges;
  std::string typed;
  InputFrame frame;
  readLiveInput(window, false, true, edges, frame, typed);
  EXPECT_EQ(typed, "zwei");
}

TEST(LiveInput, LeftHandedPlayerSwapsTheButtons) {
  LiveWindowInput window;
  window.leftButton = true;
  LiveInputEdges edges;
  const InputFrame frame = iterations(window, 1, edges, true)[0];
  EXPECT_TRUE(frame.rightDown && frame.rightPressed);
  EXPECT_FALSE(frame.leftDown || frame.leftPressed);
}

TEST(LiveInput, MouseIsInTheMiddleUntilTheWindowHasSeenIt) {
  LiveWindowInput window;
  window.mouseX = 17;
  window.mouseY = 400;
  LiveInputEdges edges;
  InputFrame frame = iterations(window, 1, edges)[0];
  EXPECT_EQ(frame.mouseX, 320);
  EXPECT_EQ(frame.mouseY, 240);
  window.mouseSeen = true;
  frame = iterations(window, 1, edges)[0];
  EXPECT_EQ(frame.mouseX, 17);
  EXPECT_EQ(frame.mouseY, 400);
}

}  // namespace

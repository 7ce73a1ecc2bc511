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

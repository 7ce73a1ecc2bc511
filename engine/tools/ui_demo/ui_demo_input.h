#pragma once
// The UI demo's input: each frame's InputFrame from the window's mouse and
// keys, with their edges against the previous frame.

#include "engine/game/live_input.h"
#include "engine/tools/ui_demo/ui_demo_options.h"
#include "engine/window/game_window.h"
#include "engine/world/input_frame.h"

namespace halvex {

// The buttons and keys held at the previous frame; all up at start.
using DemoInputState = game::LiveInputEdges;

// Refills the frame for a screen of width × height at the time: the
// pointer from the window once it has seen the mouse, else at "-mouse"
// (the middle of the screen for a negative coordinate); the buttons and
// keys held, and their pressed and released edges (key code 0 never).
void makeDemoInput(DemoInputState& state, game::InputFrame& frame, const GameWindow& window, int width, int height,
                   const UiDemoOptions& options, double seconds);

}  // namespace halvex

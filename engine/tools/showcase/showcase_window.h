#pragma once
// The showcase's window: placed where -showcase-window says, else at the
// top left with the largest whole multiple of the frame that fits the
// desktop. Frames are fitted to the client area with their aspect ratio.

#include <memory>

#include "engine/tools/showcase/showcase_options.h"
#include "platform/window_backend.h"

namespace halvex {

class GameWindow;

// The window's outer rectangle: the one given, else (0, 0) and the client
// area of factor × 640 by factor × 480 grown by the frame's insets.
krv::platform::ScreenRect showcaseWindowRect(const ShowcaseOptions& options, int factor,
                                             const krv::platform::ScreenRect& frameInsets);

// Opens the window "Halvex (korvel) Schaufenster" on the backend, at the
// rectangle above with factor largestWindowFactor(640, 480); the window's
// errors pass on.
std::unique_ptr<GameWindow> openShowcaseWindow(const ShowcaseOptions& options,
                                               std::unique_ptr<krv::platform::WindowBackend> backend);

}  // namespace halvex

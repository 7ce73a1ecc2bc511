#pragma once
// The desktop outside any window: whether a display can be reached, its
// work area, and the frames around windows.

#include <optional>

#include "platform/window_backend.h"

namespace krv::platform {

// A display can be reached: DISPLAY or WAYLAND_DISPLAY is set and not empty.
bool displayAvailable();

// The primary display's work area (the desktop without panels and task
// bars); nothing when no display can be reached. With offscreen the
// offscreen driver's display is asked (background runs).
std::optional<ScreenRect> desktopWorkArea(bool offscreen);

// The frame that a window of the style has around its client area.
ScreenRect windowFrameInsets(WindowStyle style);

}  // namespace krv::platform

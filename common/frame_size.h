#pragma once
// The game's frame: what every mode draws and a window shows, scaled. The
// drawing, the World's view, the windows, the launcher's window factors and
// the settings' default resolution all take its size from here.

namespace halvex {

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;

}  // namespace halvex

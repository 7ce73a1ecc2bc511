#pragma once
// The input of one tick: where the mouse is, which buttons and keys are
// held and which of them went down or up since the previous frame, the game
// time and the size of the view. The game mode makes one every tick, from
// the window or from an input sequence, and hands it to the menus or the
// running game; it is a plain value, copied freely.
//
// Keys are Windows virtual-key codes; entry 0 of both key arrays stays
// false. The text typed in a tick travels beside the frame.

#include <array>
#include <cstdint>

#include "common/frame_size.h"

namespace halvex::game {

inline constexpr std::int32_t kKeyCodes = 256;

// The key that opens the world map, from the game and from the status
// screen, and closes it again.
inline constexpr std::int32_t kMapKey = 'M';

struct InputFrame {
  std::int32_t mouseX = 0;  // frame pixels, 0..639
  std::int32_t mouseY = 0;  // 0..479
  bool leftDown = false;
  bool rightDown = false;
  bool leftPressed = false;  // went down since the previous frame
  bool rightPressed = false;
  bool leftReleased = false;  // went up since the previous frame
  bool rightReleased = false;
  std::array<bool, kKeyCodes> keyPressed{};  // went down since the previous frame
  double time = 0.0;                         // game time in seconds: tick / 30
  bool alt = false;                          // key 18 held
  bool ctrl = false;                         // key 17 held
  bool shift = false;                        // key 16 held
  // Whether the key (a virtual-key number below kKeyCodes) went down.
  bool pressed(std::int32_t key) const { return keyPressed[static_cast<std::size_t>(key)]; }

  std::int32_t viewWidth = kFrameWidth;
  std::int32_t viewHeight = kFrameHeight;
  std::array<bool, kKeyCodes> keyDown{};  // held
};

}  // namespace halvex::game

#pragma once
// The World's input modes (World::inputMode, the input system that scripts
// read and set): normal play, set at every room entry; a cut scene; a
// running conversation, which puts the mode it found back when it pauses
// or ends. Scripts may set other numbers, which hold nothing.

#include <cstdint>

namespace halvex::game {

inline constexpr std::int32_t kInputModeNormal = 1;
inline constexpr std::int32_t kInputModeCutScene = 2;
inline constexpr std::int32_t kInputModeDialogue = 4;

// A cut scene and a conversation hold the figures without a target (their
// fighting rests) and keep the enemies from casting.
constexpr bool inputModeHoldsFigures(std::int32_t mode) {
  return mode == kInputModeCutScene || mode == kInputModeDialogue;
}

}  // namespace halvex::game

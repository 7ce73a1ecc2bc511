#pragma once
// The tinted palettes (AssetCache::tintedPalette) and the frame colour the
// menus and pages draw with.

#include <cstdint>

namespace halvex::menu_colours {

inline constexpr int kGrey = 0;     // normal text
inline constexpr int kRed = 1;      // errors and the defeat title
inline constexpr int kBrown = 2;    // titles and highlighted text
inline constexpr int kPurple1 = 6;  // disabled buttons
// The index in the base palette of the frames around boxes and lists.
inline constexpr std::uint8_t kFrameColour = 9;
// Pixels between a list and its frame.
inline constexpr int kListFrame = 4;
// The index in the base palette of the outline of the conversation's boxes.
inline constexpr std::uint8_t kConversationOutline = 5;

}  // namespace halvex::menu_colours

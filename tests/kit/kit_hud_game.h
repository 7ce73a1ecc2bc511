#pragma once
// The kit game for runs of the party bar: the demo game whose dockside
// script (kit_room_scripts.h) has one errand more. Once its data word
// kitHudErrandWord() is set to 1 (an input sequence's "var"), the tick
// script gives the selected member the acid orb (the kit's first orb that
// can be equipped) and the hero the shield, both equipped
// (add_item_to_char; one member cannot hold both), shows the notice of the
// hall key for kKitHudNoticeTicks (fn_248) and starts the level-up timer
// (fn_308); the word then reads 2.

#include <cstdint>
#include <string>

namespace kit {

inline constexpr std::int32_t kKitHudNoticeItem = 4;  // the hall key: c_items 1
inline constexpr std::int32_t kKitHudNoticeTicks = 900;

// The data word of the errand in dockside's script.
std::uint32_t kitHudErrandWord();

// Writes the demo game into the folder with dockside's script replaced;
// with the fault, fireorb.spr has no timeline.
void writeKitHudGame(const std::string& folder, bool fireOrbWithoutTimeline = false);

}  // namespace kit

#pragma once
// The session state: the versioned block of a saved game that holds
// everything of a running World a load must give back. writeSessionState
// always writes version 22; loadSessionState reads versions 1 to 22 in two
// phases: the whole block is read and checked (the parts by their owners,
// the room and its script loaded aside) without touching the World, and
// only then are the sounds stopped, the World reset and filled. A block
// that fails its checks leaves the World as it was (only the animation
// store may have cached the sets it looked up). The caller's checked hook
// runs once the block has passed its checks, before the World is touched:
// the game mode stops the sound device there, so that a load that fails
// leaves the running game's sound playing.
//
// Every fault is a runtime error beginning "Spielstand: " (or a part's own
// prefix), or the byte views' out-of-range error.

#include <cstdint>
#include <functional>
#include <vector>

namespace halvex::game {

class World;

inline constexpr std::uint32_t kSessionStateVersion = 22;

// Throws when the World cannot be saved now: no room, a room script in the
// middle of a run, a conversation, or a film, the game's end or a room
// change pending.
std::vector<std::uint8_t> writeSessionState(World& world);
void loadSessionState(World& world, const std::uint8_t* data, std::uint32_t length,
                      const std::function<void()>& checked = {});
// loadSessionState's work.
void parseSessionState(World& world, const std::uint8_t* data, std::uint32_t length,
                       const std::function<void()>& checked = {});

}  // namespace halvex::game

#pragma once
// Small records the World keeps for its room and its scripts: room
// animations, teleport zones, positions remembered by scripts and looping
// sounds started by scripts.

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec3.h"

namespace halvex::game {

// A room animation's typed word (owner: its handle) that keeps the script's
// repeat value; its bit 0x40000000 pauses the film.
inline constexpr std::uint32_t kRoomAnimationWordKind = 11;
inline constexpr std::uint32_t kRoomAnimationWordIndex = 8;
inline constexpr std::int32_t kRoomAnimationPaused = 0x40000000;

// A 2D film played in the room picture. A room script may give it a play
// word: word 0 holds the film while 0 and is set to -1 when a film that
// does not loop has ended; word 1 receives the frame shown.
struct RoomAnimation {
  std::int32_t id = 0;
  std::string name;
  std::string path;            // data path of the film
  std::int32_t x = 0;          // in the room picture
  std::int32_t y = 0;
  std::int32_t ownerKey = 0;   // owner of its typed words
  std::uint8_t loop = 0;
  std::int64_t startTick = 0;  // moves on with the tick while the film is held
  std::int32_t frameCount = 0;
  double msPerFrame = 100.0;
  std::int32_t playWordAddress = 0;  // script data address, 0 none
  std::uint8_t playWordWasZero = 0;  // word 0 of the play word was 0 when the film started
  std::uint8_t stopped = 0;
  std::int64_t lastFrameChangeTick = 0;

  // The frame number at a tick, counted from 1; a film that does not loop
  // stays on its last frame.
  std::int64_t frameAt(std::int64_t tick) const;
};

// A sphere that moves party members who step into it to its targets in turn.
struct TeleportZone {
  Vec3 centre;
  float radius = 0.0f;
  std::vector<Vec3> targets;
  std::uint32_t cursor = 0;
};

// Positions remembered by scripts, keyed by room and character id.
struct RememberedPositionKey {
  std::string room;
  std::int32_t id = 0;
  auto operator<=>(const RememberedPositionKey&) const = default;
};

struct RememberedPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
};

// A looping sound a script started, kept under its handle.
struct LoopingSound {
  std::int32_t soundSet = 0;
  std::int32_t soundNumber = 0;
  std::uint8_t hasPosition = 0;
  Vec3 position;
};

// The room-clearance check's counters: probes run every 32nd tick.
struct RoomClearance {
  std::int32_t probeCount = 0;
  std::int32_t probeIndex = 0;
  std::int32_t unreachableCount = 0;
  std::uint8_t cleared = 0;
};

// A scroll of the view forced by a script.
struct ForcedScroll {
  std::uint8_t active = 0;
  std::int32_t targetX = 0;  // top-left corner in room-picture pixels
  std::int32_t targetY = 0;
  std::int32_t speed = 0;     // 16.16 fixed-point pixels per tick, 0 the default step
  std::int32_t followId = 0;  // character aimed at anew each tick, 0 none
};

}  // namespace halvex::game

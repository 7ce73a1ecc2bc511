#pragma once
// A small room for room loading, arrivals and projectiles, its numbers
// worked out by hand. Floors lie at y 0; faces listed corner by corner.
//
// Picture 400 × 300 (smaller than the 640 × 480 view in both directions);
// the default camera of CameraSection.
//
// Faces:
//   0 floor 0, west: x −200..0, z −100..100 (40,000 square units)
//   1 floor 1, east: x 0..300, z −100..100 (60,000: the largest floor,
//     centre (150, 0, 0)); a transition joins the two across x = 0
//   2 exit 3 in the north wall, facing −z (into the room):
//     (200,0,100) (100,0,100) (100,100,100) (200,100,100); door set 1
//   3 exit 5 in the east wall, facing −x: (300,0,−50) (300,0,50)
//     (300,100,50) (300,100,−50); door set 0
//   4 exit 7 in the west wall, facing +x: (−200,0,50) (−200,0,−50)
//     (−200,100,−50) (−200,100,50); door set 4, which the room lacks
//   5 wall (kind 2) facing −z: (−50,0,−50) (−150,0,−50) (−150,100,−50)
//     (−50,100,−50)
//   6 collision zone 20 facing −z: (−50,0,50) (−150,0,50) (−150,100,50)
//     (−50,100,50)
// Every exit leads to area 2, room 0, exit 1. The exit numbers are packed
// into the param words only (bits 24 to 27); the kind words are 3.
//
// Door sets: set 0 (exit 5) A (300,50,0) B (280,0,0) C (240,0,0)
//   D (295,0,0); set 1 (exit 3) A (150,50,100) B (150,0,80) C (150,0,40)
//   D (150,0,95).
//
// Segments: (−100,50,−100) → (−100,50,100) crosses the wall at t 0.25 in
// (−100,50,−50) and the zone at t 0.75 in (−100,50,50), both from their
// front; (250,50,0) → (350,50,0) crosses exit 5 at t 0.5 in (300,50,0)
// from its front.

#include <cstdint>

#include "tests/kit/room_writer.h"

namespace kit {

inline constexpr std::uint32_t kHallWallKind = 2;
inline constexpr std::uint8_t kHallZone = 20;

RoomSpec hallRoomSpec();

}  // namespace kit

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

// A small room for what lies under the pointer, its projections worked out
// by hand. Picture 320 × 240; the default camera of CameraSection, so a
// point (x, y, z) has depth d = 0.8 (z + 400) − 0.6 (y − 300) and lands at
// picture x 160 + 250 x / d, y 120 − 250 (0.8 (y − 300) + 0.6 (z + 400)) / d.
//
// Faces:
//   0 floor 0: x −200..200, z −200..100 at y 0 (picture rows 94 to 208
//     along x = 0)
//   1 exit 3, the gate, facing −z: (50,0,100) (−50,0,100) (−50,100,100)
//     (50,100,100), in the picture (181.6, 94.1) (138.4, 94.1) (136.0, 52.7)
//     (184.0, 52.7); its centre (0,50,100) at depth 550
//   2 exit 4, a low door in front of the gate, facing −z: (30,0,50)
//     (−30,0,50) (−30,60,50) (30,60,50), in the picture (173.9, 106.1)
//     (146.1, 106.1) (145.1, 81.3) (174.9, 81.3); its centre (0,30,50) at
//     depth 522, nearer than the gate's
//   3 exit 5 with an outline of two points: (100,0,−50) (100,100,−50), in
//     the picture (214.3, 136.3) (222.5, 88.8)
//   4 collision zone 20, a board facing −z: (−90,0,−120) (−150,0,−120)
//     (−150,80,−120) (−90,80,−120), in the picture (104.3, 164.6)
//     (67.2, 164.6) (54.7, 125.6) (96.8, 125.6)
// Every exit leads to tessival/markt (area 2, room 1), exit 1; none has a
// door set.
//
// Hand-worked boxes: a character standing at (0,0,0) has its foot at
// (160, 120), depth 500; 220 units above it at (160, 0.4); 230 above at
// (160, −7.1); 100 above at (160, 74.5). One at (0,0,−50) has its foot at
// (160, 136.3), depth 460, and 230 above at (160, 0.4).
inline constexpr std::uint8_t kGateExit = 3;
inline constexpr std::uint8_t kGateLowDoor = 4;
inline constexpr std::uint8_t kGateLineExit = 5;
inline constexpr std::uint8_t kGateBoardZone = 20;

RoomSpec gateRoomSpec();

// A small room whose camera is turned by 30 degrees about the vertical, so
// that the directions of the picture are not those of the world's axes.
// Picture 320 × 240, focal 250 pixels, principal point (160, 120).
// Camera: eye (−200, 150, −200√3), target (0, 0, 0): 400 units from the
// target in the ground plane, 150 above it. Forward in the ground plane is
// f = (sin 30°, cos 30°) = (0.5, 0.8660) (x, z); the camera's right axis is
// (−f.z, 0, f.x) = (−0.8660, 0, 0.5), which points to the picture's left,
// so the picture's right is (0.8660, 0, −0.5). The horizon lies at picture
// row 120 − 250 × 150 / 400 = 26.25: rows above it look at the sky.
//
// Faces:
//   0 floor 0: x −300..300, z −200..400 at y 0
//   1 exit 3, facing −z: (100,0,300) (0,0,300) (0,100,300) (100,100,300);
//     no door set, so its walking target is its centre (50, 50, 300)
//   2 collision zone 20, a board facing −z: (−40,0,80) (−140,0,80)
//     (−140,120,80) (−40,120,80), in the picture about (120.6, 110.9)
//     (65.5, 120.1) (55.1, 47.1) (116.7, 44.8); its centre (−90,60,80) at
//     (91.2, 82.3)
// The exit leads to tessival/markt (area 2, room 1), exit 1.
//
// Hand-worked points: (0,0,0) lands at (160, 120), depth 427.2; 120 units
// above it at (160.0, 47.1).
inline constexpr std::uint8_t kTurnedExit = 3;
inline constexpr std::uint8_t kTurnedBoardZone = 20;

RoomSpec turnedRoomSpec();

}  // namespace kit

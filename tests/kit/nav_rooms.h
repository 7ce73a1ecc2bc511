#pragma once
// Rooms for the navigation: small ones whose paths are worked out by hand,
// grid rooms of any size, and a floor outline that is hard to triangulate.
// All floors lie at y 0 unless said otherwise; x runs to the right and z
// upwards on the plan, so "north" is +z.

#include <cstdint>
#include <vector>

#include "tests/kit/room_writer.h"

namespace kit {

// An L-shaped corridor of three floors:
//   floor 0, the leg: x 0..100, z 0..300
//   floor 1, the corner: x 0..100, z 300..400
//   floor 2, the arm: x 100..400, z 300..400
// Transitions 0–1 across z = 300 and 1–2 across x = 100. The way from
// (50, 0, 50) to (350, 0, 350) bends once, at the inner corner
// (100, 0, 300): two legs of √65,000 each.
RoomSpec cornerCorridorSpec();

// Floors joined only by a step, an island and a steep floor:
//   floor 0, low: x 0..100, z 0..100 at y 0; ear clipping makes it the
//     triangles (0,100) (0,0) (100,0) and (100,0) (100,100) (0,100)
//   floor 1, high: x 50..300, z 100..200 at y 20. A step joins its edge
//     along z = 100 with floor 0's edge from (100, 0, 100) to (0, 0, 100);
//     the link runs along the part under floor 1, (100, 0, 100) to
//     (50, 0, 100). The way from (25, 0, 25) to (250, 20, 150) bends at
//     (100, 20, 100), at the height of the higher floor.
//   floor 2, the island: x 500..600, z 0..100, linked to nothing
//   floor 3, steep: x 700..800, rising from y 0 at z 0 to y 100 at z 4
//     (normal (0, 0.04, −0.9992), so |normal.y| is 0.04)
// Areas: floors 0 and 1 are area 0, the island 1, the steep floor 2.
RoomSpec stepRoomSpec();

// One U-shaped floor open to the north, corners (0,0) (300,0) (300,300)
// (200,300) (200,100) (100,100) (100,300) (0,300). The way from
// (50, 0, 250) to (250, 0, 250) rounds the notch at (100, 0, 100) and
// (200, 0, 100).
RoomSpec uFloorSpec();

// One square floor x 0..100, z 0..100 whose first corner (50, 0) lies on
// the line between its neighbours (0, 0) and (100, 0): corners (50,0)
// (100,0) (100,100) (0,100) (0,0).
RoomSpec collinearFloorSpec();

// Twelve triangular floors around a square hole (x and z −100..100),
// mirror images across z = 0 and across x = 0:
//   start S (−200,0) (−100,100) (−100,−100); end E (200,0) (100,100)
//   (100,−100); their sides towards the hole are walls;
//   the north way from S to E: (−200,0) (−200,200) (−100,100);
//   (−200,200) (0,200) (−100,100); (−100,100) (0,200) (100,100);
//   (0,200) (200,200) (100,100); (200,200) (200,0) (100,100);
//   the south way: the same with z negated.
// Floor 0 is S; then one way's five floors, then E (floor 6), then the
// other way's five; southFirst puts the south way first. The transitions
// list the north way's links first either way. The ways from (−150, 0, 0)
// to (150, 0, 0) over (−100, ±100) and (100, ±100) cost the same, and the
// straight line runs into the hole.
RoomSpec ringRoomSpec(bool southFirst);

// A link of a grid room between square (column, row) and its neighbour to
// the east (column + 1) or, with north set, to the north (row + 1).
struct GridLink {
  std::uint32_t column = 0;
  std::uint32_t row = 0;
  bool north = false;
};

// columns × rows floor squares of 100 × 100: square (column, row) covers x
// 100 column .. 100 (column + 1) and z 100 row .. 100 (row + 1) and is
// floor row × columns + column. Square by square, each is joined to its
// east and then its north neighbour by a transition, except across the
// links listed in walls.
RoomSpec gridRoomSpec(std::uint32_t columns, std::uint32_t rows, const std::vector<GridLink>& walls);

// One floor of the given even number of corners (at least 4): a band 2
// units thick that zigzags between z 0 and z 1,000 in steps of 10 along
// x. Its outline runs east along the upper edge U (corner i at (10 i,
// 1,000 (i mod 2))), then west along the lower edge, 2 units below.
// Ear clipping suffers: every peak of U is convex, and the only corner in
// its triangle is the one 2 below it, far down the outline; so a round
// tests about n² / 5 corners before it finds an ear.
RoomSpec zigzagBandSpec(std::uint32_t corners);

}  // namespace kit

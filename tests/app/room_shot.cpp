/*
 * Finds where a kit room's picture lies in a 640x480 screenshot and turns a room film's frames
 * into screen colours. roomScrollOf slides the shot along the room, counts sampled pixels matching
 * the room's palette colour there and keeps the best scroll; filmColours maps each frame's palette
 * indices through the room palette.
 */
#include "tests/app/room_shot.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "tests/kit/kit_rooms.h"

namespace {

constexpr int kShotWidth = 640;
constexpr int kShotHeight = 480;

}  // namespace

int roomScrollOf(const kit::BmpPicture& shot, const kit::KitRoom& room) {
  const kit::RoomSpec& spec = kit::kitRoomSpec(room.name);
  const auto roomColour = [&](int x, int y) {
    const std::size_t i = 3u * spec.pixels[static_cast<std::size_t>(y) * room.width + static_cast<std::size_t>(x)];
    return (std::uint32_t{spec.palette[i]} << 16) | (std::uint32_t{spec.palette[i + 1]} << 8) | spec.palette[i + 2];
  };
  int best = -1;
  int bestEqual = -1;
  // Scrolls run from 0 to the room's width minus 640; a room narrower than the shot tries none,
  // and the result stays -1.
  for (int scroll = 0; scroll + kShotWidth <= static_cast<int>(room.width); ++scroll) {
    int equal = 0;
    for (int y = 0; y < kShotHeight; y += 8) {
      for (int x = 0; x < kShotWidth; x += 8) equal += shot.at(x, y) == roomColour(x + scroll, y) ? 1 : 0;
    }
    if (equal > bestEqual) {
      best = scroll;
      bestEqual = equal;
    }
  }
  // Sampling every 8th pixel each way gives 80 by 60 = 4800 samples, so more than 2400 must match.
  EXPECT_GT(bestEqual, (kShotWidth / 8) * (kShotHeight / 8) / 2) << "the room's picture does not show";
  return best;
}

std::vector<std::vector<std::uint32_t>> filmColours(const kit::KitRoomFilm& film, const halvex::Palette& roomPalette) {
  std::vector<std::vector<std::uint32_t>> frames;
  for (int frame = 1; frame <= static_cast<int>(film.film.frames.size()); ++frame) {
    std::vector<std::uint32_t> colours;
    for (const std::uint8_t index : kit::filmRoomPicture(film, frame)) colours.push_back(roomPalette.colour(index));
    frames.push_back(std::move(colours));
  }
  return frames;
}

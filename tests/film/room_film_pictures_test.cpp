// The market's room animations, decoded by korvel, are pictures a player
// reads (a flag, pigeons, a fountain): each frame painted in a few colours
// of large even areas, each frame after the first changing only the part
// that moves. A film of test patterns (a drifting grain of many colours,
// new everywhere on every frame) looks like static on the screen.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/film/smacker_decoder.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_films.h"

namespace halvex {
namespace {

TEST(RoomFilmPictures, EachFrameIsAPictureOfFewColoursThatChangesWhereItMoves) {
  for (const kit::KitRoomFilm& film : kit::kitRoomFilms(kit::kKitMarket)) {
    SCOPED_TRACE(film.name);
    const std::vector<std::uint8_t> bytes = film.film.bytes();
    SmackerDecoder decoder(bytes.data(), bytes.size());
    std::vector<std::uint8_t> before;
    while (decoder.nextFrame(false)) {
      SCOPED_TRACE(decoder.currentFrame());
      const std::vector<std::uint8_t>& pixels = decoder.image().pixels;
      const std::set<std::uint8_t> colours(pixels.begin(), pixels.end());
      EXPECT_LE(colours.size(), 8u);
      // Of the 4 × 4 blocks, a third or more are of one colour.
      const std::uint32_t width = decoder.image().width;
      const std::uint32_t blocks = width / 4 * (decoder.image().height / 4);
      std::uint32_t even = 0;
      for (std::uint32_t k = 0; k < blocks; ++k) {
        const std::size_t corner = std::size_t(k / (width / 4) * 4) * width + k % (width / 4) * 4;
        bool same = true;
        for (std::uint32_t i = 0; i < 16; ++i) same = same && pixels[corner + i / 4 * width + i % 4] == pixels[corner];
        even += same ? 1 : 0;
      }
      EXPECT_GE(3 * even, blocks);
      if (!before.empty()) {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) changed += pixels[i] != before[i] ? 1 : 0;
        EXPECT_LT(2 * changed, pixels.size());
      }
      before = pixels;
    }
  }
}

}  // namespace
}  // namespace halvex

// A hidden game run in tessival/markt takes its picture at tick 10: the
// market's flag, a looping Smacker film of 100 ms a frame started when the
// room is entered, shows the frame for that time through the room's colour
// cube.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/formats/pak_room.h"
#include "tests/app/korvel_run.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_films.h"
#include "tests/kit/pak_writer.h"

namespace {

// The screen colour of pixel (x, y) of the film's picture after its frame
// `frame`, shown in the room's palette.
std::uint32_t filmColour(const kit::KitRoomFilm& film, const halvex::Palette& roomPalette, int frame, int x,
                         int y) {
  return roomPalette.colour(kit::filmRoomIndex(film, frame, x, y));
}

TEST(FilmShot, TheMarketsFlagShowsTheFrameOfTheShotsTick) {
  const KorvelRun run([](const std::string& folder) { kit::writeDemoGame(folder + "/spiel"); },
                      {"-data", "spiel", "-game", kit::kKitMarket, "-shot-tick", "10", "-shot", "a.bmp"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << run.log;
  const kit::BmpPicture shot = kit::readBmp(run.fileBytes("a.bmp"));
  const halvex::Palette palette = halvex::parseUnpackedPak(kit::pakUnpacked(kit::demoRoomParts())).picture.palette;

  // Started on entering and shot 9 to 11 ticks later (300 to 367 ms): the
  // flag is at its fourth frame whichever of those ticks it began on.
  const kit::KitRoomFilm& flag = kit::kitRoomFilms(kit::kKitMarket).at(0);
  const int width = static_cast<int>(flag.film.width);
  const int height = static_cast<int>(flag.film.height) * (flag.film.doubled ? 2 : 1);
  const std::vector<std::pair<int, int>> points = {
      {0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}, {width / 2, height / 2 + 1}};
  // The room is wider than the screen: the frame is looked for at every
  // scroll position the flag can be seen at.
  auto showsFrame = [&](int frame, int scrollX) {
    for (const auto& [x, y] : points) {
      const int sx = flag.x + x - scrollX;
      if (sx < 0 || sx >= shot.width) return false;
      if (shot.at(sx, flag.y + y) != filmColour(flag, palette, frame, x, y)) return false;
    }
    return true;
  };
  std::vector<int> frames;
  for (int scrollX = 0; scrollX <= static_cast<int>(kit::kDemoRoomWidth) - shot.width; ++scrollX) {
    for (int frame = 1; frame <= 9; ++frame) {
      if (showsFrame(frame, scrollX)) frames.push_back(frame);
    }
  }
  EXPECT_EQ(frames, std::vector<int>{4});
}

}  // namespace

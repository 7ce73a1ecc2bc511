// A hidden game run in tessival/markt takes its picture at tick 10: the
// market's flag, a looping Smacker film of 100 ms a frame started when the
// room is entered, shows the frame for that time through the room's colour
// cube.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/formats/pak_room.h"
#include "tests/app/korvel_run.h"
#include "tests/app/room_shot.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_films.h"
#include "tests/kit/pak_writer.h"

namespace {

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
  const std::vector<std::vector<std::uint32_t>> colours = filmColours(flag, palette);
  // How many pixels of the frame the screen shows at a scroll position;
  // the rain covers some.
  auto shown = [&](int frame, int scrollX) {
    int matches = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int sx = flag.x + x - scrollX;
        if (sx < 0 || sx >= shot.width) continue;
        matches += shot.at(sx, flag.y + y) == colours[std::size_t(frame - 1)][std::size_t(y * width + x)] ? 1 : 0;
      }
    }
    return matches;
  };
  // The room is wider than the screen: the frame is looked for at every
  // scroll position the flag can be seen at; the frame shown best is the
  // fourth, and most of its picture shows.
  std::vector<int> frames;
  int most = -1;
  for (int scrollX = 0; scrollX <= static_cast<int>(kit::kDemoRoomWidth) - shot.width; ++scrollX) {
    for (int frame = 1; frame <= static_cast<int>(colours.size()); ++frame) {
      const int matches = shown(frame, scrollX);
      if (matches > most) frames.clear();
      if (matches >= most) frames.push_back(frame);
      most = std::max(most, matches);
    }
  }
  EXPECT_EQ(frames, std::vector<int>{4});
  EXPECT_GE(10 * most, 8 * width * height);
}

}  // namespace

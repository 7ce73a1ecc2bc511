// A headless run of the kit game into tessival/markt, drawn by a Scene: the
// figures, their blob shadows, the board that hides what stands behind it,
// and the market's room animations, real Smacker films, at their frame for
// the tick through the room's colour cube.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/scene.h"
#include "tests/game/scene_support.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_market_script.h"
#include "tests/kit/kit_room_films.h"

namespace halvex::game::test {
namespace {

class SceneMarketTest : public SceneTest {
 public:
  // The colour the frame shows for pixel (x, y) of a film's picture after
  // its frame number `frame` (from 1): the film's colour matched in the
  // room's colour cube, shown in the room's palette.
  std::uint32_t filmColour(const kit::KitRoomFilm& film, int frame, int x, int y) const {
    return scene.pakRoom()->picture.palette.colour(kit::filmRoomIndex(film, frame, x, y));
  }

  void expectFilmFrame(const kit::KitRoomFilm& film, int frame) {
    SCOPED_TRACE(film.name + " frame " + std::to_string(frame));
    const int width = static_cast<int>(film.film.width);
    const int height = static_cast<int>(film.film.height) * (film.film.doubled ? 2 : 1);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}, {width / 2, height / 2 + 1}}) {
      EXPECT_EQ(target.pixel(film.x + x - world.scrollX, film.y + y - world.scrollY), filmColour(film, frame, x, y))
          << x << " " << y;
    }
  }
};

TEST_F(SceneMarketTest, AHeadlessRunIntoTheMarketShowsFiguresShadowsTheBoardAndTheFilms) {
  // The hero waits for the dockside's exit to open, then runs into the
  // market, where it arrives at tick 44.
  HeadlessRun run;
  run.commands = {{0, exitCommand(1)}, {40, exitCommand(1, true)}};
  run.ticks = 60;
  runHeadless(world, run);
  ASSERT_EQ(world.room->name, kit::kKitMarket);
  // What the room script's play_2d_anim calls start on entering.
  startKitRoomFilms(world);
  ASSERT_EQ(world.roomAnimations.size(), 3u);

  // The market's board (its collision zone) stands from x 80 to 200 at
  // z −40, 100 high.
  const float boardX = 140.0f;
  const float frontX = boardX - 40.0f;  // not in the way of the one behind
  const std::int32_t front = world.createCharacter(game().hero.name, {frontX, 0, -120}, 0.0f, -1)->id;
  const std::int32_t behind = world.createCharacter(game().hero.name, {boardX, 0, 40}, 0.0f, -1)->id;
  runTicks(world, {}, 10);
  ASSERT_EQ(world.tickCount, 70);

  const Surface room = drawRoomAloneThenAll();
  // The hero, the two at the board, the trader and the maid, and markt's
  // enemies with a model: the one on the island and the wandering ones.
  EXPECT_EQ(scene.instances().size(), 6u + kit::kitMarketGenerators().wanderPoints.size());
  int x = 0, y = 0;
  const Character& hero = *world.selectedCharacter();
  ASSERT_TRUE(screenPoint({hero.position.x, 140, hero.position.z}, x, y));
  EXPECT_NE(target.pixel(x, y), room.pixel(x, y)) << "the hero";
  // The two at the board alone, so that no one else stands in the way.
  for (auto& [id, character] : world.characters) hide(character, id != front && id != behind);
  draw();
  expectFiguresAtTheBoard(room, {frontX, 0, -120}, {boardX, 0, 40});
  for (auto& [id, character] : world.characters) hide(character, false);
  draw();

  // Started at tick 60, at tick 70 (333 ms): the flag (100 ms a frame) at
  // its frame 4; the pigeons (66 ms a frame, 6 frames, played once) at
  // their last frame, rows doubled.
  const std::vector<kit::KitRoomFilm>& films = kit::kitRoomFilms(kit::kKitMarket);
  expectFilmFrame(films.at(0), 4);
  expectFilmFrame(films.at(1), 6);

  // At tick 80 (667 ms) the flag shows frame 7; the pigeons stay.
  runTicks(world, {}, 10);
  draw();
  expectFilmFrame(films.at(0), 7);
  expectFilmFrame(films.at(1), 6);
  // At tick 84 (800 ms) its ninth frame is the ring frame (frame 1's
  // picture again); at tick 87 (900 ms) the loop goes on with the film's
  // second frame.
  runTicks(world, {}, 4);
  draw();
  expectFilmFrame(films.at(0), 9);
  runTicks(world, {}, 3);
  draw();
  expectFilmFrame(films.at(0), 2);
}

}  // namespace
}  // namespace halvex::game::test

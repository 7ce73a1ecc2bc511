#include "tests/kit/demo_game.h"

#include <cmath>

#include "tests/kit/chr_writer.h"
#include "tests/kit/demo_data_scripts.h"
#include "tests/kit/demo_films.h"
#include "tests/kit/demo_room_script.h"
#include "tests/kit/kit_figure.h"
#include "tests/kit/room_writer.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

// A turn about the engine's z axis. The file's quaternion axes lie
// differently: the engine's (x, y, z) are the file's (-q0, -q2, q1).
AnmRotationKey aboutZ(std::uint32_t time, double degrees) {
  const double half = degrees * 3.14159265358979323846 / 360.0;
  AnmRotationKey key;
  key.time = time;
  key.q = {0.0f, static_cast<float>(std::sin(half)), 0.0f, static_cast<float>(std::cos(half))};
  return key;
}

// The sample room at screen size with a calm picture: a warm wall above
// the floor's horizon, a tiled floor below it.
RoomSpec demoRoomSpec() {
  RoomSpec spec = sampleRoomSpec();
  spec.width = 640;
  spec.height = 480;
  spec.palette.resize(768);
  for (int i = 0; i < 256; ++i) {
    spec.palette[3 * i] = static_cast<std::uint8_t>(i);
    spec.palette[3 * i + 1] = static_cast<std::uint8_t>(i * 4 / 5);
    spec.palette[3 * i + 2] = static_cast<std::uint8_t>(i * 3 / 5);
  }
  spec.pixels.resize(640 * 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool floor = y >= 200;
      const int tile = ((x / 40) + (y / 20)) % 2;
      spec.pixels[static_cast<std::size_t>(y) * 640 + x] =
          static_cast<std::uint8_t>(floor ? 90 + 30 * tile + (y - 200) / 8 : 150 + y / 10);
    }
  }
  return spec;
}

}  // namespace

AnmAnimation wavingAnimation() {
  AnmAnimation animation;
  animation.lastFrame = 29;
  animation.loop = 1;
  AnmVectorTrack pelvis;
  pelvis.node = 0;
  pelvis.keys = {{0, 0.0f, 0.0f, 0.0f}, {15, 10.0f, 4.0f, 0.0f}, {29, 0.0f, 0.0f, 0.0f}};
  animation.translation.push_back(pelvis);
  AnmRotationTrack arm;
  arm.node = 3;
  arm.keys = {aboutZ(0, 0.0), aboutZ(15, 60.0), aboutZ(29, 0.0)};
  animation.rotation.push_back(arm);
  return animation;
}

MinimalGameFolder writeDemoGame(const std::string& folder) {
  MinimalGameFolder game = writeMinimalGameFolder(folder);
  writeRoom(folder, kDemoRoom, demoRoomSpec());
  writeFileAt(folder + "/halvex/" + kDemoFigure, writeChr(figureModel()));
  writeFileAt(folder + "/halvex/" + kDemoAnimation, writeAnm(wavingAnimation()));
  game.files.push_back(std::string("halvex/levels/") + kDemoRoom + "/halle.pak");
  game.files.push_back(std::string("halvex/") + kDemoFigure);
  game.files.push_back(std::string("halvex/") + kDemoAnimation);
  addDemoRoomScript(game);
  addDemoFilms(game);
  addDemoLevels(game);
  addDemoSoundDefs(game);
  return game;
}

}  // namespace kit

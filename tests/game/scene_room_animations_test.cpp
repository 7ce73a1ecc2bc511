// The Scene's room animations with a scripted film decoder in a small room
// whose colour cube is chosen here: frames decoded up to the tick's frame
// and painted once, colours through the cube, clipping at the picture's
// edge, rebuilding on a new entry, and films that fail.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/film/film_frame_decoder.h"
#include "engine/game/scene.h"
#include "tests/game/scene_support.h"
#include "tests/kit/room_writer.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

// The probe room: 64 × 48, every pixel index 3. Its colour cube sends the
// film colour (4f, 0, 4i) to index 32f + i, (200, 100, 40) to 77 and
// (3, 255, 252) to 78; every other colour to 0.
constexpr const char* kProbeRoom = "probe/bild";
constexpr int kRoomWidth = 64;
constexpr int kRoomHeight = 48;
constexpr std::uint8_t kBackground = 3;

// The scripted films: 8 × 4, pixel (x, y) of every frame is 8y + x;
// frame f (from 1) has the palette entry i = (4f, 0, 4i).
constexpr int kFilmWidth = 8;
constexpr int kFilmHeight = 4;

std::uint8_t filmIndex(int x, int y) { return static_cast<std::uint8_t>(kFilmWidth * y + x); }
std::uint8_t painted(int frame, int x, int y) { return static_cast<std::uint8_t>(32 * frame + filmIndex(x, y)); }

std::string writeProbeRoom(const std::string& gameFolder) {
  kit::RoomSpec spec;
  spec.width = kRoomWidth;
  spec.height = kRoomHeight;
  spec.pixels.assign(kRoomWidth * kRoomHeight, kBackground);
  kit::Bytes cube(262144, 0);
  for (int f = 1; f < 8; ++f) {
    for (int i = 0; i < 32; ++i) cube[f * 4096 + i] = static_cast<std::uint8_t>(32 * f + i);
  }
  cube[(200 / 4) * 4096 + (100 / 4) * 64 + 40 / 4] = 77;
  cube[(3 / 4) * 4096 + (255 / 4) * 64 + 252 / 4] = 78;
  return kit::writeRoom(gameFolder, kProbeRoom, kit::roomParts(kit::roomSections(spec, cube)));
}

// What the scene did with the scripted films.
struct FilmCounts {
  int opened = 0;
  int decoded = 0;
  int shown = 0;  // pictures taken: one per paint
};

struct FilmScript {
  int frames = 5;
  int throwAt = 0;                        // the frame whose decoding throws; 0 none
  std::vector<std::uint8_t> palette;      // replaces the frame palettes when given (768 bytes)
};

class ScriptedDecoder : public FilmFrameDecoder {
 public:
  ScriptedDecoder(const FilmScript& script, FilmCounts& counts) : script_(script), counts_(counts) {
    pixels_.assign(kFilmWidth * kFilmHeight, 0);
  }

  bool nextFrame(bool loop) override {
    int next = frame_ + 1;
    if (next > script_.frames) {
      if (!loop) return false;
      next = 1;
    }
    if (next == script_.throwAt) throw std::runtime_error("Smacker: Bild kaputt");
    frame_ = next;
    ++counts_.decoded;
    for (int y = 0; y < kFilmHeight; ++y) {
      for (int x = 0; x < kFilmWidth; ++x) pixels_[y * kFilmWidth + x] = filmIndex(x, y);
    }
    for (int i = 0; i < 256; ++i) {
      palette_.rgb[3 * i] = static_cast<std::uint8_t>(4 * frame_);
      palette_.rgb[3 * i + 1] = 0;
      palette_.rgb[3 * i + 2] = static_cast<std::uint8_t>(4 * (i % 64));
    }
    if (!script_.palette.empty()) std::copy(script_.palette.begin(), script_.palette.end(), palette_.rgb.begin());
    return true;
  }
  const Palette& palette() const override { return palette_; }
  IndexedImage shownImage() const override {
    ++counts_.shown;
    return IndexedImage{kFilmWidth, kFilmHeight, pixels_.data()};
  }

 private:
  FilmScript script_;
  FilmCounts& counts_;
  int frame_ = 0;
  std::vector<std::uint8_t> pixels_;
  Palette palette_;
};

class SceneFilmTest : public SceneTest {
 public:
  SceneFilmTest() {
    static const std::string written = writeProbeRoom(root().gameFolder());
    world.room = std::make_unique<Room>();
    world.room->name = kProbeRoom;
    world.room->pakPath = root().roomPakPath(kProbeRoom);
    scene.setFilmOpener([this](const std::uint8_t*, std::size_t) -> std::unique_ptr<FilmFrameDecoder> {
      ++counts.opened;
      if (openFails) throw std::runtime_error("Smacker: keine Smacker-Datei");
      return std::make_unique<ScriptedDecoder>(script, counts);
    });
  }

  // A film of the probe room (any file there will do for the scripted
  // decoder) at (x, y), 100 ms a frame from tick 0.
  RoomAnimation film(std::int32_t id, std::int32_t x, std::int32_t y, bool loop = true,
                     const std::string& file = "halle.smk") {
    const std::string path = std::string("levels/") + kProbeRoom + "/" + file;
    if (file == "halle.smk") kit::writeFileAt(root().path(path), {1, 2, 3, 4});
    RoomAnimation animation;
    animation.id = id;
    animation.path = path;
    animation.x = x;
    animation.y = y;
    animation.loop = loop ? 1 : 0;
    animation.frameCount = script.frames;
    return animation;
  }

  std::uint8_t background(int x, int y) const { return scene.pakRoom()->picture.pixels[y * kRoomWidth + x]; }

  // The background's pixels that the films changed, row by row.
  int changedPixels() const {
    int changed = 0;
    for (const std::uint8_t p : scene.pakRoom()->picture.pixels) changed += p != kBackground ? 1 : 0;
    return changed;
  }

  FilmScript script;
  FilmCounts counts;
  bool openFails = false;
};

TEST_F(SceneFilmTest, AJumpOfThreeFramesDecodesThreeAndPaintsOnce) {
  world.roomAnimations = {film(1, 10, 20)};
  draw();  // tick 0: frame 1
  EXPECT_EQ(counts.opened, 1);
  EXPECT_EQ(counts.decoded, 1);
  EXPECT_EQ(counts.shown, 1);
  EXPECT_EQ(background(10, 20), painted(1, 0, 0));

  world.tickCount = 10;  // 333 ms: frame 4
  draw();
  EXPECT_EQ(counts.decoded, 4);
  EXPECT_EQ(counts.shown, 2);
  EXPECT_EQ(background(10, 20), painted(4, 0, 0));
  EXPECT_EQ(background(17, 23), painted(4, 7, 3));
  // The frame drawn over the background: its palette's colour of the
  // painted index.
  EXPECT_EQ(target.pixel(17 - world.scrollX, 23 - world.scrollY),
            scene.pakRoom()->picture.palette.colour(painted(4, 7, 3)));

  world.tickCount = 11;  // still frame 4: nothing decoded, nothing painted
  draw();
  EXPECT_EQ(counts.decoded, 4);
  EXPECT_EQ(counts.shown, 2);
  EXPECT_EQ(counts.opened, 1);
}

TEST_F(SceneFilmTest, FilmColoursGoThroughTheRoomsColourCube) {
  // Colour 1 (the film's second pixel) is (200, 100, 40): cube entry
  // 50·4096 + 25·64 + 10 = 206410, which holds 77. Colour 2 is (3, 255,
  // 252): 0·4096 + 63·64 + 63 = 4095, which holds 78.
  script.palette.assign(768, 0);
  script.palette[3] = 200;
  script.palette[4] = 100;
  script.palette[5] = 40;
  script.palette[6] = 3;
  script.palette[7] = 255;
  script.palette[8] = 252;
  world.roomAnimations = {film(1, 0, 0)};
  draw();
  EXPECT_EQ(background(1, 0), 77);
  EXPECT_EQ(background(2, 0), 78);
  EXPECT_EQ(background(0, 0), 0);  // colour 0, (0, 0, 0): entry 0
}

struct ClipCase {
  std::int32_t x;
  std::int32_t y;
  int changed;  // pixels painted
};

TEST_F(SceneFilmTest, AFilmIsClippedPixelByPixelAtThePicturesEdge) {
  const std::vector<ClipCase> cases = {
      {-2, -1, 6 * 3},
      {60, 46, 4 * 2},
      {-7, 47, 1},
      {-8, 0, 0},
      {64, 0, 0},
      {0, 48, 0},
      {INT32_MAX, INT32_MAX, 0},
      {INT32_MIN, INT32_MIN, 0},
      {INT32_MAX - 3, 0, 0},
  };
  for (const ClipCase& row : cases) {
    SCOPED_TRACE(std::to_string(row.x) + ", " + std::to_string(row.y));
    world.roomAnimations = {film(1, row.x, row.y)};
    ++world.roomChangeCount;  // a fresh background each time
    draw();
    EXPECT_EQ(changedPixels(), row.changed);
    for (int y = 0; y < kRoomHeight; ++y) {
      for (int x = 0; x < kRoomWidth; ++x) {
        const std::int64_t fx = std::int64_t{x} - row.x;
        const std::int64_t fy = std::int64_t{y} - row.y;
        if (fx < 0 || fy < 0 || fx >= kFilmWidth || fy >= kFilmHeight) continue;
        ASSERT_EQ(background(x, y), painted(1, static_cast<int>(fx), static_cast<int>(fy))) << x << " " << y;
      }
    }
  }
}

TEST_F(SceneFilmTest, ARoomEnteredAgainIsRebuiltAndRepaintedAtTheTicksFrame) {
  world.roomAnimations = {film(1, 0, 0), film(2, 30, 30)};
  draw();
  EXPECT_EQ(counts.opened, 2);
  EXPECT_EQ(background(30, 30), painted(1, 0, 0));

  // The same entry: nothing is opened again.
  world.tickCount = 3;
  draw();
  EXPECT_EQ(counts.opened, 2);

  // Left and entered again at tick 20 with only the first film: the
  // background is read anew (the second film's paint is gone) and the
  // first film starts again from its first frame, up to its frame at the
  // tick: 667 ms, frame 7, which the looping film of 5 frames shows as its
  // frame 2.
  world.roomAnimations = {film(1, 0, 0)};
  ++world.roomChangeCount;
  world.tickCount = 20;
  counts = {};
  draw();
  EXPECT_EQ(counts.opened, 1);
  EXPECT_EQ(counts.decoded, 7);
  EXPECT_EQ(counts.shown, 1);
  EXPECT_EQ(background(0, 0), painted(2, 0, 0));
  EXPECT_EQ(background(30, 30), kBackground);
}

TEST_F(SceneFilmTest, ARoomFileThatCannotBeReadFailsTheDrawAndIsReadAgainNextTime) {
  const std::string good = world.room->pakPath;
  world.room->pakPath = root().path("levels/probe/fehlt/fehlt.pak");
  try {
    draw();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Datei nicht lesbar: " + world.room->pakPath);
  }
  EXPECT_EQ(scene.roomView(), nullptr);
  world.room->pakPath = good;
  draw();
  ASSERT_NE(scene.roomView(), nullptr);
  EXPECT_EQ(scene.roomView()->width(), kRoomWidth);
}

TEST_F(SceneFilmTest, AFilmThatFailsIsTriedEveryFrameAndLoggedOnce) {
  CapturedLog log;
  const RoomAnimation missing = film(1, 0, 0, true, "fehlt.smk");
  const RoomAnimation refused = film(2, 20, 0, true, "halle.smk");
  world.roomAnimations = {missing};
  openFails = true;
  for (int frame = 0; frame < 3; ++frame) draw();
  EXPECT_EQ(counts.opened, 0);  // no file to open

  world.roomAnimations = {missing, refused};
  for (int frame = 0; frame < 3; ++frame) draw();
  EXPECT_EQ(counts.opened, 3);  // tried every frame
  EXPECT_EQ(changedPixels(), 0);

  // Once the film can be read it plays.
  kit::writeFileAt(root().path(missing.path), {1});
  openFails = false;
  draw();
  EXPECT_EQ(counts.opened, 5);
  EXPECT_EQ(background(0, 0), painted(1, 0, 0));
  EXPECT_EQ(background(20, 0), painted(1, 0, 0));

  EXPECT_EQ(log.lines(), (Lines{"Raumanimation levels/probe/bild/fehlt.smk: Datei nicht lesbar: " +
                                    root().path(missing.path),
                                "Raumanimation levels/probe/bild/halle.smk: Smacker: keine Smacker-Datei"}));
  std::remove(root().path(missing.path).c_str());
}

TEST_F(SceneFilmTest, AFrameThatFailsKeepsWhatWasDecodedAndIsLoggedOnce) {
  script.throwAt = 3;
  world.roomAnimations = {film(1, 0, 0)};
  CapturedLog log;
  world.tickCount = 10;  // frame 4 wanted: frames 1 and 2 decode, 3 throws
  draw();
  EXPECT_EQ(counts.decoded, 2);
  EXPECT_EQ(counts.shown, 1);
  EXPECT_EQ(background(0, 0), painted(2, 0, 0));
  world.tickCount = 13;  // tried again, nothing new to paint
  draw();
  EXPECT_EQ(counts.decoded, 2);
  EXPECT_EQ(counts.shown, 1);
  EXPECT_EQ(log.lines(), (Lines{"Raumanimation levels/probe/bild/halle.smk: Smacker: Bild kaputt"}));

  // A film that does not loop stops at its end without painting again.
  script.throwAt = 0;
  world.roomAnimations = {film(2, 0, 0, false)};
  world.tickCount = 300;
  counts = {};
  draw();
  draw();
  EXPECT_EQ(counts.decoded, 5);
  EXPECT_EQ(counts.shown, 1);
  EXPECT_EQ(background(0, 0), painted(5, 0, 0));
}

}  // namespace
}  // namespace halvex::game::test

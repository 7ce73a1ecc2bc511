/*
 * Exercises the room scene viewer, which reads figure specs as colon-separated text, stands each
 * figure on the room's floors and draws the room with the figures, optionally hidden behind the
 * picture's occluders. SceneFolder writes the demo game plus two copies of the kit's sample room
 * into a temporary folder: one of window size and one larger. It builds viewers while capturing
 * their stderr log. The tests cover the text helpers, where figures stand, actor field parsing and
 * errors, scroll centring and clamping, and Tab as an edge-triggered occlusion toggle. DemoScene
 * then compares whole frames with and without occlusion, before and after scrolling, and checks
 * that a warm frame makes no allocation.
 */
#include "engine/tools/viewers/room_scene_viewer.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/formats/allocation_probe.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/room_picture.h"
#include "tests/window/fake_window_backend.h"
#include "tests/kit/messages.h"
#include "tests/kit/room_writer.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

// The sample room at screen size: its hall's centre (0, 0, -100) is the
// stand point, its dais lies at height 20.
constexpr const char* kSampleRoom = "demo/probe";

// Both rooms come from the kit's sample spec with only their size changed. "demo/weit" at 1200 ×
// 900 is larger than the 640 × 480 window, so its scroll can move in both directions.
struct SceneFolder {
  kit::TempFolder folder;
  DataRoot root{folder.path()};
  SceneFolder() {
    kit::writeDemoGame(folder.path());
    kit::RoomSpec screen = kit::sampleRoomSpec();
    screen.width = 640;
    screen.height = 480;
    kit::writeRoom(folder.path(), kSampleRoom, screen);
    kit::RoomSpec wide = kit::sampleRoomSpec();
    wide.width = 1200;
    wide.height = 900;
    kit::writeRoom(folder.path(), "demo/weit", wide);
  }

  // Builds a viewer while capturing stderr. If the constructor throws, the capture is ended before
  // rethrowing, so a later capture in the same test does not start while one is still open.
  std::unique_ptr<RoomSceneViewer> scene(const std::vector<std::string>& actors, const std::string& room,
                                         int scrollX = 0, int scrollY = 0, std::string* log = nullptr) {
    testing::internal::CaptureStderr();
    std::unique_ptr<RoomSceneViewer> viewer;
    try {
      viewer = std::make_unique<RoomSceneViewer>(root, room, actors, scrollX, scrollY);
    } catch (...) {
      testing::internal::GetCapturedStderr();
      throw;
    }
    const std::string text = testing::internal::GetCapturedStderr();
    if (log != nullptr) *log = text;
    return viewer;
  }
};

// splitText keeps every empty field, including a trailing one, and turns empty input into a single
// empty field. folderPart keeps everything up to and including the last '/' or '\\', and gives ""
// when there is none.
TEST(RoomSceneViewer, SplitAndFolderPart) {
  using V = std::vector<std::string>;
  EXPECT_EQ(splitText("", ':'), V{""});
  EXPECT_EQ(splitText("a::b", ':'), (V{"a", "", "b"}));
  EXPECT_EQ(splitText("a:", ':'), (V{"a", ""}));
  EXPECT_EQ(folderPart("chars/held/held.chr"), "chars/held/");
  EXPECT_EQ(folderPart("chars\\held.chr"), "chars\\");
  EXPECT_EQ(folderPart("held.chr"), "");
}

TEST(RoomSceneViewer, FigureOnTheStandPoint) {
  SceneFolder game;
  std::string log;
  const auto viewer = game.scene({kit::kDemoFigure}, kSampleRoom, 0, 0, &log);
  ASSERT_EQ(viewer->figures().size(), 1u);
  const SceneFigure& figure = viewer->figures()[0];
  EXPECT_FALSE(figure.hasAnimation);
  EXPECT_EQ(figure.instance.yaw, 0.0f);
  // The hall is the largest floor; its centre (0, 0, -100) is the stand point.
  EXPECT_EQ(figure.instance.position.x, 0.0f);
  EXPECT_EQ(figure.instance.position.y, 0.0f);
  EXPECT_EQ(figure.instance.position.z, -100.0f);
  EXPECT_NE(log.find("Raumszene demo/probe: 640x480, Brennweite "), std::string::npos) << log;
  EXPECT_NE(log.find("Standplatz ohne Angabe 0 0 -100\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Figur chars/held/held.chr bei 0 0 -100, Blick 0 Grad: Höhe 199 Einheiten"),
            std::string::npos)
      << log;
}

// The fields are model:animation:x,z:yaw:attachment[@node], and any field may be empty. The height
// comes from the floor under x,z, so (-100, 50) on the dais gets y 20. An attachment without "@"
// hangs at node 39, and "@3" picks node 3.
TEST(RoomSceneViewer, ActorFields) {
  SceneFolder game;
  std::string log;
  const std::string figure = kit::kDemoFigure;
  const auto viewer = game.scene({figure + ":winken.anm:-100,50:45", figure + "::100,-150::" + figure,
                                  figure + ":::::" , figure + ":::0:" + figure + "@3"},
                                 kSampleRoom, 0, 0, &log);
  const auto& f = viewer->figures();
  ASSERT_EQ(f.size(), 4u);
  EXPECT_TRUE(f[0].hasAnimation);  // found beside the model
  EXPECT_EQ(f[0].instance.position.y, 20.0f);  // on the dais
  EXPECT_EQ(f[0].instance.yaw, 45.0f);
  EXPECT_FALSE(f[1].hasAnimation);  // empty field: no animation
  EXPECT_EQ(f[1].instance.position.x, 100.0f);
  EXPECT_EQ(f[1].instance.position.z, -150.0f);
  ASSERT_EQ(f[1].instance.attachments.size(), 1u);
  EXPECT_EQ(f[1].instance.attachments[0].node, 39);  // no at sign: node 39
  EXPECT_EQ(f[3].instance.attachments[0].node, 3);
  // Equal model pointers show that the viewer keeps one loaded model per file and shares it
  // between figures and attachments.
  EXPECT_EQ(f[0].model, f[1].model);  // one model file, read once
  EXPECT_EQ(f[1].instance.attachments[0].model, f[0].model);
}

// A position without a comma throws with the whole actor text in the message. A position above no
// floor is only logged, and the figure gets height 0.
TEST(RoomSceneViewer, PositionErrorAndMissingFloor) {
  SceneFolder game;
  const std::string actor = std::string(kit::kDemoFigure) + "::100;200";
  EXPECT_EQ(kit::messageOf([&] { game.scene({actor}, kSampleRoom); }),
            "-actor: Lage als x,z erwartet: " + actor);
  std::string log;
  const auto viewer = game.scene({std::string(kit::kDemoFigure) + "::900,900"}, kSampleRoom, 0, 0, &log);
  EXPECT_NE(log.find("Figur chars/held/held.chr: keine Bodenfläche unter 900,900, Höhe 0\n"), std::string::npos)
      << log;
}

// Without a given scroll, the view centres on the first figure inside the wide picture. A given
// scroll is clamped to picture minus window (5000 becomes 1200 − 640 = 560). A picture of window
// size always stays at 0.
TEST(RoomSceneViewer, ScrollCentresOnTheFirstFigureUnlessGiven) {
  SceneFolder game;
  const auto centred = game.scene({kit::kDemoFigure}, "demo/weit");
  EXPECT_GT(centred->scrollX(), 0);
  EXPECT_GT(centred->scrollY(), 0);
  const auto given = game.scene({kit::kDemoFigure}, "demo/weit", 5000, 16);
  EXPECT_EQ(given->scrollX(), 1200 - 640);  // clamped
  EXPECT_EQ(given->scrollY(), 16);
  const auto small = game.scene({kit::kDemoFigure}, kSampleRoom);
  EXPECT_EQ(small->scrollX(), 0);
  EXPECT_EQ(small->scrollY(), 0);
}

// Tab toggles occlusion only on the update where it becomes pressed: held over two updates it
// toggles once, and after a release a new press toggles back. draw logs its scene statistics only
// on the first call.
TEST(RoomSceneViewer, TabTogglesOcclusionAndDrawLogsOnce) {
  SceneFolder game;
  auto viewer = game.scene({std::string(kit::kDemoFigure) + ":winken.anm"}, kSampleRoom);
  GameWindow window(std::make_unique<fake::FakeWindowBackend>(), "t", 640, 480);
  window.keys[vk::kTab] = true;
  viewer->update(&window, 0.0);
  EXPECT_FALSE(viewer->options().occlusion);
  viewer->update(&window, 0.1);  // held: no second toggle
  EXPECT_FALSE(viewer->options().occlusion);
  window.keys[vk::kTab] = false;
  viewer->update(&window, 0.2);
  window.keys[vk::kTab] = true;
  viewer->update(&window, 0.3);  // the second press
  EXPECT_TRUE(viewer->options().occlusion);

  Surface surface(640, 480);
  testing::internal::CaptureStderr();
  viewer->draw(surface);
  viewer->draw(surface);
  const std::string log = testing::internal::GetCapturedStderr();
  // find == 0 means the log starts with this line; finding no "Szene: " from offset 1 on means the
  // second draw logged nothing.
  EXPECT_EQ(log.find("Szene: 1008 Flächen, "), 0u) << log;
  EXPECT_EQ(log.find("Szene: ", 1), std::string::npos) << log;
}

// The demo room as the run script shows it: the figure without a position,
// animated, in a window of the screen's size.
struct DemoScene {
  SceneFolder game;
  // game is declared before viewer, so the folder is written before the viewer initialiser reads
  // from it.
  std::unique_ptr<RoomSceneViewer> viewer = game.scene({std::string(kit::kDemoFigure) + ":winken.anm"}, kit::kDemoRoom);
  GameWindow window{std::make_unique<fake::FakeWindowBackend>(), "t", 640, 480};
  Surface frame{640, 480};

  // One pass of the viewer loop with these keys held.
  const Surface& pass(std::initializer_list<int> keysHeld, double seconds = 0.5) {
    // Clearing every key first means a key held in one pass is released in the next, which is what
    // makes a later press of the same key count as new.
    window.keys.fill(false);
    for (const int key : keysHeld) window.keys[static_cast<std::size_t>(key)] = true;
    viewer->update(&window, seconds);
    testing::internal::CaptureStderr();
    // The draw log is dropped, and the same frame object is returned every time. Callers that keep
    // a result copy it into their own Surface before the next pass overwrites it.
    viewer->draw(frame);
    testing::internal::GetCapturedStderr();
    return frame;
  }
};

// Reads the palette index of picture pixel (x, y) and packs its three palette bytes as 0xRRGGBB,
// the layout the frames are compared in; .at throws on a pixel outside the picture.
std::uint32_t pictureColour(const kit::RoomSpec& spec, int x, int y) {
  const std::size_t i = spec.pixels.at(static_cast<std::size_t>(y) * spec.width + static_cast<std::size_t>(x));
  return (std::uint32_t{spec.palette[3 * i]} << 16) | (std::uint32_t{spec.palette[3 * i + 1]} << 8) |
         spec.palette[3 * i + 2];
}

TEST(DemoScene, FigureStandsOnTheHallPartlyBehindThePillar) {
  DemoScene demo;
  const kit::RoomSpec& spec = kit::demoRoomSpec();
  const SceneFigure& figure = demo.viewer->figures().at(0);
  const int scrollX = demo.viewer->scrollX();
  const int scrollY = demo.viewer->scrollY();
  EXPECT_GT(scrollX, 0);  // centred on the figure in the wider picture

  // The picture under its feet is the hall's floor (the first material).
  const kit::KitCamera camera(spec.camera, spec.width, spec.height);
  const kit::Point3 foot{figure.instance.position.x, figure.instance.position.y, figure.instance.position.z};
  double footX = 0, footY = 0, depth = 0;
  ASSERT_TRUE(camera.project(foot, footX, footY, depth));
  EXPECT_EQ(figure.instance.position.y, 0.0f);
  EXPECT_EQ(spec.pixels.at(static_cast<std::size_t>(footY - 3) * spec.width + static_cast<std::size_t>(footX)) / 32,
            1);

  // Occlusion starts on, so the first pass draws the figure with the pillar in front; Tab held in
  // the second pass switches it off for the whole frame.
  const Surface occluded = demo.pass({});
  const Surface whole = demo.pass({vk::kTab});  // occlusion off
  ASSERT_FALSE(demo.viewer->options().occlusion);
  // The scroll must not change between the two passes, or the frames would show different parts of
  // the picture and every pixel could differ.
  ASSERT_EQ(demo.viewer->scrollX(), scrollX);

  // Every pixel that occlusion hides lies on the pillar; the figure is
  // hidden in part, not whole.
  ASSERT_FALSE(spec.occluders.empty());
  const kit::Occluder& pillar = spec.occluders[0];
  // A pixel is on the pillar when it lies in the occluder's rectangle and the occluder holds a
  // finite depth there; infinity marks rectangle pixels the pillar does not cover.
  auto onPillar = [&](int x, int y) {
    return x >= pillar.x0 && x < pillar.x1 && y >= pillar.y0 && y < pillar.y1 &&
           pillar.depths[static_cast<std::size_t>(y - pillar.y0) * (pillar.x1 - pillar.x0) + (x - pillar.x0)] !=
               std::numeric_limits<float>::infinity();
  };
  int hidden = 0, hiddenOffPillar = 0, figurePixels = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Frame pixels map to picture pixels by adding the scroll.
      const int px = x + scrollX, py = y + scrollY;
      // Figure pixels are counted as those where the unoccluded frame differs from the bare
      // picture.
      figurePixels += whole.row(y)[x] != pictureColour(spec, px, py);
      if (occluded.row(y)[x] == whole.row(y)[x]) continue;
      ++hidden;
      hiddenOffPillar += !onPillar(px, py);
    }
  }
  // More than 200 hidden pixels shows occlusion acts, fewer than half the figure shows it hides
  // only part, and none off the pillar shows nothing else hides it.
  EXPECT_GT(hidden, 200);
  EXPECT_LT(hidden, figurePixels / 2);
  EXPECT_EQ(hiddenOffPillar, 0);
}

// Each pass with an arrow key held moves the scroll 8 pixels. The check compares frame column x +
// 8 before with column x after, over the 632 columns both frames share. Sixty further passes reach
// the clamps on each side.
TEST(DemoScene, ArrowKeysScrollTheWiderPicture) {
  DemoScene demo;
  const int start = demo.viewer->scrollX();
  const Surface before = demo.pass({});
  const Surface scrolled = demo.pass({vk::kRight});
  EXPECT_EQ(demo.viewer->scrollX(), start + 8);
  // The whole scene moved 8 pixels to the left.
  int changed = 0, notShifted = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) changed += before.row(y)[x] != scrolled.row(y)[x];
    for (int x = 0; x < 632; ++x) notShifted += before.row(y)[x + 8] != scrolled.row(y)[x];
  }
  EXPECT_GT(changed, 640 * 480 / 10);
  EXPECT_EQ(notShifted, 0);
  for (int i = 0; i < 60; ++i) demo.pass({vk::kRight, vk::kDown});
  EXPECT_EQ(demo.viewer->scrollX(), static_cast<int>(kit::kDemoRoomWidth) - 640);
  EXPECT_EQ(demo.viewer->scrollY(), 0);  // as high as the screen
  for (int i = 0; i < 60; ++i) demo.pass({vk::kLeft});
  EXPECT_EQ(demo.viewer->scrollX(), 0);
}

// Three warm-up passes with present let every buffer reach its working size. The probe then
// records the largest allocation made during one update, draw and present, and 0 means there was
// none.
TEST(DemoScene, AWarmFrameAllocatesNothing) {
  DemoScene demo;
  for (int i = 0; i < 3; ++i) {
    demo.pass({}, 0.1 * i);
    demo.window.present(demo.frame);
  }
  std::size_t largest = 0;
  {
    test::AllocationProbe probe;
    demo.viewer->update(&demo.window, 0.37);
    demo.viewer->draw(demo.frame);
    demo.window.present(demo.frame);
    largest = probe.largest();
  }
  EXPECT_EQ(largest, 0u);
}

}  // namespace
}  // namespace halvex

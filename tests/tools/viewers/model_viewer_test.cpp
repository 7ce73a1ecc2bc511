/*
 * Checks the model viewer on the kit's demo figure and on a one-triangle model written for the
 * test: what loading logs, how the figure is framed, how held keys and the passing clock turn it
 * and play its animation, and what a draw logs and fills. Each test writes a game into a temporary
 * folder and captures standard error around the viewer's construction, where the load log goes.
 * The clock passed to update is a time in seconds, not a step, so each check depends on the times
 * passed before it.
 */
#include "engine/tools/viewers/model_viewer.h"

#include <gtest/gtest.h>

#include "tests/window/fake_window_backend.h"
#include "tests/kit/chr_writer.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

struct DemoFolder {
  // Declared before root, so the folder exists when root is built from its path.
  kit::TempFolder folder;
  DataRoot root{folder.path()};
  DemoFolder() { kit::writeDemoGame(folder.path()); }
};

// A model whose box is far smaller than one unit: one triangle.
kit::ChrModel tinyModel() {
  kit::ChrModel model;
  model.materials = {0};
  kit::ChrMesh mesh;
  // The identity matrix, so vertices stay where they are written.
  mesh.matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Three vertices reaching 0.1 along x and 0.2 along y: a box far under one unit.
  mesh.vertices = {0.0f, 0.0f, 0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0.2f, 0.0f};
  kit::ChrFace face;
  // The corners point at vertices 0, 1 and 2.
  face.corners = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}};
  mesh.faces = {face};
  model.meshes = {mesh};
  model.texture.pixels.assign(8, 5);
  model.nodes = {kit::ChrNode{}};
  model.groups = {kit::ChrGroup{1, {0}}};
  return model;
}

TEST(ModelViewer, LoadsFramesAndLogs) {
  DemoFolder game;
  testing::internal::CaptureStderr();
  ModelViewer viewer(game.root, kit::kDemoFigure, kit::kDemoAnimation, 90.0f);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Animation chars/held/winken.anm: letzte Bildnummer 29, Schleife 1, Spuren 1/1/0\n"),
            std::string::npos) << log;
  EXPECT_NE(log.find("Modell chars/held/held.chr: 7 Netze, 7 Knoten, Textur 64x64, Hülle "), std::string::npos)
      << log;
  // 90 degrees in radians, through float pi.
  EXPECT_EQ(viewer.yaw(), 90.0f * 3.1415927f / 180.0f);
  EXPECT_EQ(viewer.pitch(), 0.15f);
  // The figure stands on y = 0 and is about 200 units tall.
  EXPECT_NEAR(viewer.size(), 200.0f, 2.0f);
  EXPECT_NEAR(viewer.centre().y, 100.0f, 1.0f);
}

TEST(ModelViewer, TinyModelIsFramedAsOneUnit) {
  kit::TempFolder folder;
  kit::writeMinimalGameFolder(folder.path());
  folder.write("halvex/chars/klein.chr", kit::writeChr(tinyModel()));
  testing::internal::CaptureStderr();
  ModelViewer viewer(DataRoot(folder.path()), "chars/klein.chr", "", 0.0f);
  testing::internal::GetCapturedStderr();
  // The 0.2 box is framed as if it were one unit.
  EXPECT_EQ(viewer.size(), 1.0f);
}

TEST(ModelViewer, KeysTurnAndTimePlaysTheLoop) {
  DemoFolder game;
  testing::internal::CaptureStderr();
  ModelViewer viewer(game.root, kit::kDemoFigure, kit::kDemoAnimation, 0.0f);
  ModelViewer still(game.root, kit::kDemoFigure, "", 0.0f);
  testing::internal::GetCapturedStderr();
  GameWindow window(std::make_unique<fake::FakeWindowBackend>(), "t", 640, 480);

  window.keys[vk::kLeft] = window.keys[vk::kRight] = true;
  viewer.update(&window, 0.5);
  // Left and right cancel, so after the clock reaches 0.5 the yaw stays 0.
  EXPECT_EQ(viewer.yaw(), 0.0f);  // both held: no turn
  window.keys = {};
  window.keys[vk::kRight] = true;
  window.keys[vk::kUp] = true;
  // Half a second after the last update: yaw 1.5 × 0.5 = 0.75, pitch 0.15 + 1 × 0.5 = 0.65.
  viewer.update(&window, 1.0);
  EXPECT_FLOAT_EQ(viewer.yaw(), 0.75f);    // 1.5 radians a second
  EXPECT_FLOAT_EQ(viewer.pitch(), 0.65f);  // 1 radian a second
  viewer.update(nullptr, 1.2);             // 36 frames: the 30-frame loop's frame 6
  EXPECT_NEAR(viewer.frame(), 6.0, 1e-9);

  still.update(nullptr, 3.0);
  // Without an animation the frame stays 0 whatever the time.
  EXPECT_EQ(still.frame(), 0.0);
}

TEST(ModelViewer, DrawsCentredAndLogsOnce) {
  DemoFolder game;
  testing::internal::CaptureStderr();
  ModelViewer viewer(game.root, kit::kDemoFigure, kit::kDemoAnimation, 0.0f);
  Surface surface(640, 480);
  viewer.draw(surface);
  viewer.draw(surface);
  const std::string log = testing::internal::GetCapturedStderr();
  // The first and last "Gezeichnet: " fall at the same place, so two draws log only once.
  EXPECT_EQ(log.find("Gezeichnet: 1008 Flächen"), log.rfind("Gezeichnet: "));
  EXPECT_NE(log.find("Gezeichnet: 1008 Flächen"), std::string::npos) << log;
  // The corners keep the background colour.
  EXPECT_EQ(surface.pixel(0, 0), 0x28283Cu);
  EXPECT_EQ(surface.pixel(639, 479), 0x28283Cu);
  EXPECT_NE(surface.pixel(320, 240), 0x28283Cu);  // the torso at the frame's middle
  // f = 480 / (2 tan 0.35) = 657.5 and the distance 200 f / 384 + 100 =
  // 442.4, so the 200 units stand about 200 f / 442.4 = 297 rows tall.
  int top = 480, bottom = -1;
  // Finds the top and bottom rows that hold any pixel other than the background; their span must
  // lie around the estimated 297.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (surface.pixel(x, y) != 0x28283Cu) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  EXPECT_GT(bottom - top, 285);
  EXPECT_LT(bottom - top, 310);
}

}  // namespace
}  // namespace halvex

// The navigation viewer in the process, on the kit's demo game: input
// passes, room changes, the room without a start and names from the game's
// data in the log. What it logs and draws in a whole run is tested end to
// end with the program (tests/app/nav_program_test.cpp).

#include "engine/tools/viewers/nav_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/kit/demo_data_scripts.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/demo_side_rooms.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"
#include "tests/window/fake_window_backend.h"

namespace halvex {
namespace {

// Frame pixels of the demo room without scroll: a point of the hall's floor,
// one of the dais's and one of a wall above every floor.
constexpr int kHallX = 300, kHallY = 400;
constexpr int kDaisX = 343, kDaisY = 224;
constexpr int kWallX = 5, kWallY = 5;

struct DemoViewer {
  kit::TempFolder folder;
  kit::MinimalGameFolder game = kit::writeDemoGame(folder.path());
  DataRoot root{folder.path()};
  std::unique_ptr<NavViewer> viewer;
  GameWindow window{std::make_unique<fake::FakeWindowBackend>(), "t", 640, 480};

  // The viewer on the demo room; the log of loading it is dropped.
  DemoViewer() {
    testing::internal::CaptureStderr();
    viewer = std::make_unique<NavViewer>(root, loadAreaTable(root));
    viewer->loadRoom(kit::kDemoRoom, -1);
    testing::internal::GetCapturedStderr();
    viewer->setScroll(0, 0);  // as a run without -scroll has it
    window.mouseSeen = true;
  }

  // One input pass with the mouse at frame pixel (x, y); its log lines.
  std::string pass(bool left, bool right, int x = kHallX, int y = kHallY, bool* redraw = nullptr) {
    window.mouseX = x;
    window.mouseY = y;
    window.leftButton = left;
    window.rightButton = right;
    testing::internal::CaptureStderr();
    const bool changed = viewer->handleInput(window);
    if (redraw != nullptr) *redraw = changed;
    return testing::internal::GetCapturedStderr();
  }
};

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(NavViewerInput, AHeldLeftButtonClicksOnce) {
  DemoViewer demo;
  const bool presses[] = {true, true, true, false, false, true};
  const bool redraws[] = {true, false, false, false, false, true};
  std::string log;
  for (std::size_t i = 0; i < std::size(presses); ++i) {
    bool redraw = false;
    log += demo.pass(presses[i], false, kHallX, kHallY, &redraw);
    EXPECT_EQ(redraw, redraws[i]) << "pass " << i;
  }
  EXPECT_EQ(count(log, "Klick 300,400 (Hintergrund 300,400): Boden 0 bei"), 2u) << log;
  EXPECT_EQ(count(log, "  Weg: "), 2u) << log;
  EXPECT_TRUE(demo.viewer->hasGoal);
}

TEST(NavViewerInput, ARightClickMovesTheStartAndRecomputesOnlyWithAGoal) {
  DemoViewer demo;
  const Vec3 exitStart = demo.viewer->start;

  bool redraw = false;
  std::string log = demo.pass(false, true, kWallX, kWallY, &redraw);  // beside every floor
  EXPECT_TRUE(redraw);
  EXPECT_EQ(log, "");
  EXPECT_EQ(demo.viewer->start.z, exitStart.z);

  demo.pass(false, false);
  log = demo.pass(false, true, kHallX, kHallY, &redraw);
  EXPECT_TRUE(redraw);
  EXPECT_EQ(log, "");  // no goal: no path, nothing logged
  EXPECT_TRUE(demo.viewer->hasStart);
  EXPECT_FALSE(demo.viewer->startFromExit);
  EXPECT_LT(demo.viewer->start.z, 0.0f);  // on the hall, in front of the dais
  EXPECT_FALSE(demo.viewer->path.found);

  demo.pass(false, false);
  log = demo.pass(true, false, kDaisX, kDaisY);
  EXPECT_NE(log.find("Klick 343,224 (Hintergrund 343,224): Boden 2 bei"), std::string::npos) << log;
  EXPECT_TRUE(demo.viewer->path.found);
  const Vec3 goal = demo.viewer->goal;

  demo.pass(false, false);
  log = demo.pass(false, true, kHallX + 40, kHallY);
  EXPECT_EQ(log.find("Klick"), std::string::npos) << log;
  EXPECT_NE(log.find("  Weg: "), std::string::npos) << log;
  ASSERT_TRUE(demo.viewer->path.found);
  EXPECT_EQ(demo.viewer->path.points.front().x, demo.viewer->start.x);
  EXPECT_EQ(demo.viewer->path.points.back().z, goal.z);
}

TEST(NavViewerInput, KeysScrollToggleTheOverlayAndEnterGoesThroughTheChosenExit) {
  DemoViewer demo;
  NavViewer& viewer = *demo.viewer;
  GameWindow& window = demo.window;
  viewer.setScroll(0, 0);

  window.keys[vk::kLeft] = true;  // already at the left edge
  EXPECT_FALSE(viewer.handleInput(window));
  window.keys[vk::kLeft] = false;
  window.keys[vk::kRight] = true;
  window.keys[vk::kDown] = true;  // the picture is as high as the view
  EXPECT_TRUE(viewer.handleInput(window));
  EXPECT_EQ(viewer.scrollX, 8);
  EXPECT_EQ(viewer.scrollY, 0);
  window.keys = {};

  window.keys[vk::kTab] = true;
  EXPECT_TRUE(viewer.handleInput(window));
  EXPECT_FALSE(viewer.overlay);
  EXPECT_FALSE(viewer.handleInput(window));  // still held
  window.keys[vk::kTab] = false;
  EXPECT_FALSE(viewer.handleInput(window));
  EXPECT_FALSE(viewer.overlay);

  window.keys[vk::kReturn] = true;  // no exit chosen yet
  testing::internal::CaptureStderr();
  EXPECT_FALSE(viewer.handleInput(window));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  window.keys[vk::kReturn] = false;
  viewer.handleInput(window);

  // The aisle's door lies at picture x 850 or so.
  viewer.setScroll(320, 0);
  std::string log = demo.pass(true, false, 850 - 320, 260);
  // The path's lines first, the click's line last.
  EXPECT_EQ(log.find("  Weg: 3 Punkte"), 0u) << log;
  const std::string clickLine = "Klick 530,260 auf Ausgang 1 -> demo/gang\n";
  EXPECT_EQ(log.rfind(clickLine), log.size() - clickLine.size()) << log;
  EXPECT_EQ(count(log, "Klick "), 1u) << log;
  EXPECT_EQ(viewer.selectedExit, 1);
  demo.pass(false, false);

  window.keys[vk::kReturn] = true;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(viewer.handleInput(window));
  EXPECT_FALSE(viewer.handleInput(window));  // held: no second change
  log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count(log, "Raumwechsel "), 1u) << log;
  EXPECT_NE(log.find("Raumwechsel demo/halle Ausgang 1 -> demo/gang Ausgang 0\nNavigation demo/gang: "),
            std::string::npos)
      << log;
  EXPECT_EQ(viewer.navRoom->name, kit::kDemoCorridor);
  EXPECT_TRUE(viewer.startFromExit);
  EXPECT_EQ(viewer.exitPose.doorSet, 0);
  EXPECT_EQ(viewer.selectedExit, -1);
  EXPECT_FALSE(viewer.hasGoal);
  EXPECT_EQ(viewer.scrollX, 0);  // the corridor's picture is no wider than the view
}

// A target room whose file is gone, an exit without a target room (the
// line names the target as it is, empty) and a door the room lacks.
TEST(NavViewer, ARoomChangeToAMissingRoomIsRefused) {
  struct Case {
    const char* room;
    int door;
    const char* log;
  };
  const Case cases[] = {
      {kit::kDemoRoom, 1, "Ausgang 1: Zielraum demo/gang fehlt\n"},
      {kit::kDemoCorridor, 2, "Ausgang 2: Zielraum  fehlt\n"},
      {kit::kDemoRoom, 4, "Ausgang 4 gibt es in demo/halle nicht\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.door));
    DemoViewer demo;
    testing::internal::CaptureStderr();
    demo.viewer->loadRoom(c.room, -1);
    testing::internal::GetCapturedStderr();
    std::filesystem::remove(demo.folder.file("halvex/levels/demo/gang/gang.pak"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(demo.viewer->goThroughExit(c.door));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.log);
    EXPECT_EQ(demo.viewer->navRoom->name, c.room);
  }
}

TEST(NavViewer, ARoomWithoutExitsOrAFloorToStandOnHasNoStart) {
  DemoViewer demo;
  demo.viewer->setScroll(320, 0);
  testing::internal::CaptureStderr();
  demo.viewer->loadRoom(kit::kDemoStairs, -1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(demo.viewer->hasStart);
  EXPECT_EQ(demo.viewer->scrollX, 0);
  EXPECT_EQ(demo.viewer->scrollY, 0);
  EXPECT_EQ(log.find("Startpunkt"), std::string::npos) << log;

  // A goal alone gives no path.
  const std::string click = demo.pass(true, false, 320, 200);
  EXPECT_NE(click.find("Klick 320,200 (Hintergrund 320,200): Boden 0 bei"), std::string::npos) << click;
  EXPECT_EQ(click.find("Weg"), std::string::npos) << click;
}

TEST(NavViewer, NamesFromTheGameDataAreLatin1) {
  kit::TempFolder folder;
  kit::MinimalGameFolder game = kit::writeDemoGame(folder.path());
  // The area "Demo" spelled with an É (0xC9): its rooms are "d\xC9mo/...".
  std::string levels = kit::demoLevelsText();
  levels.replace(levels.find("\"Demo\""), 6, "\"D\\xC9mo\"");
  kit::writeFileAt(folder.file("halvex/levels/levels.sct"), kit::sctBytes(levels, kit::scriptNames()));
  std::filesystem::create_directories(folder.file("halvex/levels/d\xC9mo/gang"));
  std::filesystem::copy_file(folder.file("halvex/levels/demo/gang/gang.pak"),
                             folder.file("halvex/levels/d\xC9mo/gang/gang.pak"));

  const DataRoot root(folder.path());
  NavViewer viewer(root, loadAreaTable(root));
  testing::internal::CaptureStderr();
  viewer.loadRoom(kit::kDemoRoom, -1);
  EXPECT_TRUE(viewer.goThroughExit(1));
  EXPECT_FALSE(viewer.goThroughExit(5));
  const std::string log = testing::internal::GetCapturedStderr();
  for (const char* line : {"  Ausgang 1 (Fläche 4, Türsatz 0) -> d\xC3\x89mo/gang Ausgang 0, ",
                           "Raumwechsel demo/halle Ausgang 1 -> d\xC3\x89mo/gang Ausgang 0\n",
                           "Navigation d\xC3\x89mo/gang: 2 Böden",
                           "  Ausgang 0 (Fläche 2, Türsatz 0) -> d\xC3\x89mo/halle Ausgang 1, ",
                           "Ausgang 5 gibt es in d\xC3\x89mo/gang nicht\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  EXPECT_EQ(viewer.navRoom->name, "d\xC9mo/gang");  // as the files are found
}

}  // namespace
}  // namespace halvex

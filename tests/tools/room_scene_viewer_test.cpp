#include "engine/tools/room_scene_viewer.h"

#include <gtest/gtest.h>

#include "tests/window/fake_window_backend.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/messages.h"
#include "tests/kit/room_writer.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

// Builds the demo game in a fresh temporary folder for each test, plus the room "demo/weit" at
// 1200x900. The 640x480 window can scroll there, while the demo room cannot. folder is declared
// before root because members initialise in declaration order and root reads folder.path().
struct SceneFolder {
  kit::TempFolder folder;
  DataRoot root{folder.path()};
  SceneFolder() {
    kit::writeDemoGame(folder.path());
    kit::RoomSpec wide = kit::sampleRoomSpec();
    wide.width = 1200;
    wide.height = 900;
    kit::writeRoom(folder.path(), "demo/weit", wide);
  }

  // Captures stderr while constructing the viewer so its log can be returned. On an exception it
  // still ends the capture before rethrowing, so stderr is not left captured when a test expects
  // the error.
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

// splitText keeps every field, even empty and trailing ones: "a:" gives two and "" gives one.
// folderPart keeps everything up to the last '/' or '\\' and gives "" when there is none.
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
  // A bare model path has no animation, no yaw and no position fields, so the figure gets yaw 0
  // and stands on the room's stand point.
  const auto viewer = game.scene({kit::kDemoFigure}, kit::kDemoRoom, 0, 0, &log);
  ASSERT_EQ(viewer->figures().size(), 1u);
  const SceneFigure& figure = viewer->figures()[0];
  EXPECT_FALSE(figure.hasAnimation);
  EXPECT_EQ(figure.instance.yaw, 0.0f);
  // The hall is the largest floor; its centre (0, 0, -100) is the stand point.
  EXPECT_EQ(figure.instance.position.x, 0.0f);
  EXPECT_EQ(figure.instance.position.y, 0.0f);
  EXPECT_EQ(figure.instance.position.z, -100.0f);
  EXPECT_NE(log.find("Raumszene demo/halle: 640x480, Brennweite "), std::string::npos) << log;
  EXPECT_NE(log.find("Standplatz ohne Angabe 0 0 -100\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Figur chars/held/held.chr bei 0 0 -100, Blick 0 Grad: Höhe 199 Einheiten"),
            std::string::npos)
      << log;
}

TEST(RoomSceneViewer, ActorFields) {
  SceneFolder game;
  std::string log;
  const std::string figure = kit::kDemoFigure;
  // Actor fields are split on ':' as model, animation, x,z, yaw, then an attachment model with an
  // optional "@node". The second actor leaves animation and yaw empty and attaches the figure
  // itself. The third leaves every field empty; the fourth sets yaw 0 and attaches at node 3.
  const auto viewer = game.scene({figure + ":winken.anm:-100,50:45", figure + "::100,-150::" + figure,
                                  figure + ":::::" , figure + ":::0:" + figure + "@3"},
                                 kit::kDemoRoom, 0, 0, &log);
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
  EXPECT_EQ(f[0].model, f[1].model);  // one model file, read once
  EXPECT_EQ(f[1].instance.attachments[0].model, f[0].model);
}

TEST(RoomSceneViewer, PositionErrorAndMissingFloor) {
  SceneFolder game;
  // A position with ';' instead of ',' is rejected, and the message repeats the whole actor text.
  const std::string actor = std::string(kit::kDemoFigure) + "::100;200";
  EXPECT_EQ(kit::messageOf([&] { game.scene({actor}, kit::kDemoRoom); }),
            "-actor: Lage als x,z erwartet: " + actor);
  std::string log;
  // At 900,900 no floor lies under the figure. The viewer still places it, at height 0, and logs
  // that instead of failing.
  const auto viewer = game.scene({std::string(kit::kDemoFigure) + "::900,900"}, kit::kDemoRoom, 0, 0, &log);
  EXPECT_NE(log.find("Figur chars/held/held.chr: keine Bodenfläche unter 900,900, Höhe 0\n"), std::string::npos)
      << log;
}

TEST(RoomSceneViewer, ScrollCentresOnTheFirstFigureUnlessGiven) {
  SceneFolder game;
  // With no scroll given, the wide room is scrolled toward the first figure, so both offsets move
  // above 0.
  const auto centred = game.scene({kit::kDemoFigure}, "demo/weit");
  EXPECT_GT(centred->scrollX(), 0);
  EXPECT_GT(centred->scrollY(), 0);
  // Given offsets are clamped to the room minus the view. x 5000 becomes 1200 - 640 = 560, and y
  // 16 already lies within 900 - 480.
  const auto given = game.scene({kit::kDemoFigure}, "demo/weit", 5000, 16);
  EXPECT_EQ(given->scrollX(), 1200 - 640);  // clamped
  EXPECT_EQ(given->scrollY(), 16);
  // The demo room is no larger than the 640x480 view, so nothing can scroll and both offsets stay
  // 0.
  const auto small = game.scene({kit::kDemoFigure}, kit::kDemoRoom);
  EXPECT_EQ(small->scrollX(), 0);
  EXPECT_EQ(small->scrollY(), 0);
}

TEST(RoomSceneViewer, TabTogglesOcclusionAndDrawLogsOnce) {
  SceneFolder game;
  auto viewer = game.scene({std::string(kit::kDemoFigure) + ":winken.anm"}, kit::kDemoRoom);
  GameWindow window(std::make_unique<fake::FakeWindowBackend>(), "t", 640, 480);
  // Occlusion starts on and flips only when Tab goes from up to down between updates. The press at
  // 0.0 turns it off, holding it at 0.1 changes nothing, and the new press at 0.3 turns it back
  // on.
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
  // Drawing twice must log the scene's statistics only once. The first "Szene: " line starts at
  // offset 0, and no second one appears after it.
  viewer->draw(surface);
  viewer->draw(surface);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("Szene: 1008 Flächen, "), 0u) << log;
  EXPECT_EQ(log.find("Szene: ", 1), std::string::npos) << log;
}

}  // namespace
}  // namespace halvex

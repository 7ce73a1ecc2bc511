// korvel's window on a real X server (Xvfb), as a user would see it: the
// client area shows the frame scaled. Skipped without Xvfb.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/data_root.h"
#include "engine/render/surface.h"
#include "engine/tools/ui_demo/ui_demo_pictures.h"
#include "tests/app/korvel_run.h"
#include "tests/app/screen_capture.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_tutorial.h"
#include "tests/kit/virtual_display.h"

namespace {

bool tool(const char* path) { return ::access(path, X_OK) == 0; }

// An X server of its own (Xvfb) with a 1600 × 1200 screen, on a display
// number no other server holds; skipReason says why when there is none.
struct VirtualDisplay : kit::VirtualDisplay {
  VirtualDisplay() : kit::VirtualDisplay({"/usr/bin/xwd", "/usr/bin/convert"}) {}

  // korvel started on this display from a private copy, with the demo game
  // in "spiel".
  kit::RunningProgram startKorvel(const std::vector<std::string>& args) {
    const std::string program = kit::copyProgram(KORVEL_PROGRAM, folder.path());
    kit::writeDemoGame(folder.file("spiel"));
    return kit::startProgram(program, args, folder.path(),
                             {"DISPLAY=" + display, std::string("LSAN_OPTIONS=suppressions=") + KORVEL_X11_LEAKS},
                             {"HALVEX_BACKGROUND", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  }

  // Waits up to 120 s for the frame scaled by two to show on the screen.
  bool waitForScaledFrame(const kit::RunningProgram& korvel, const Picture& frame) {
    int x = 0, y = 0;
    for (int attempt = 0; attempt < 240 && korvel.running(); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      if (findScaledFrame(captureScreen(display, folder.path()), frame, 2, x, y)) return true;
    }
    return false;
  }
};

// Whether the screen shows the frame scaled by two with at least the share
// of its pixels the same, somewhere: places where that share of a sample
// grid matches are compared whole, each given up once too many differ.
bool showsScaledFrameMostly(const Picture& screen, const Picture& frame, double share) {
  const int w = 2 * frame.width;
  const int h = 2 * frame.height;
  std::vector<std::pair<int, int>> samples;
  for (int j = 0; j < 12; ++j) {
    for (int i = 0; i < 16; ++i) samples.emplace_back((2 * i + 1) * frame.width / 32, (2 * j + 1) * frame.height / 24);
  }
  const auto allowed = static_cast<long>((1.0 - share) * w * h);
  for (int y = 0; y + h <= screen.height; ++y) {
    for (int x = 0; x + w <= screen.width; ++x) {
      std::size_t hits = 0;
      for (const auto& [fx, fy] : samples) hits += screen.at(x + 2 * fx, y + 2 * fy) == frame.at(fx, fy);
      if (static_cast<double>(hits) < share * static_cast<double>(samples.size())) continue;
      long wrong = 0;
      for (int j = 0; j < h && wrong <= allowed; ++j) {
        for (int i = 0; i < w; ++i) wrong += screen.at(x + i, y + j) != frame.at(i / 2, j / 2);
      }
      if (wrong <= allowed) return true;
    }
  }
  return false;
}

// A run whose window was looked at, then ended with SIGTERM.
struct WindowRun {
  bool found = false;         // the frame showed, mostly
  bool stillRunning = false;  // until the end
  kit::ProgramResult result;
  std::string log;
};

// Waits up to 120 s for most of the frame scaled by two to show, then ends
// korvel with SIGTERM.
WindowRun showThenTerminate(VirtualDisplay& screen, kit::RunningProgram& korvel, const Picture& frame) {
  WindowRun run;
  for (int attempt = 0; attempt < 240 && korvel.running() && !run.found; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    run.found = showsScaledFrameMostly(captureScreen(screen.display, screen.folder.path()), frame, 0.9);
  }
  run.stillRunning = korvel.running();
  run.result = korvel.stop(SIGTERM);
  run.log = kit::readText(screen.folder.file("halvex.log"));
  return run;
}

// The menu picture as the viewer draws it: through its own palette.
Picture menuFrame(const std::string& rawPath) {
  const std::string raw = kit::readText(rawPath);
  Picture frame;
  frame.width = 640;
  frame.height = 480;
  frame.pixels.resize(640 * 480);
  for (int i = 0; i < 640 * 480; ++i) {
    const auto index = static_cast<std::uint8_t>(raw[812 + i]);
    const auto c = [&](int k) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(raw[44 + 3 * index + k])); };
    frame.pixels[i] = (c(0) << 16) | (c(1) << 8) | c(2);
  }
  return frame;
}

// The title menu's main page over the menu picture: the box (180, 330,
// 280, 128) darkened at alpha 110; its captions and the cursor are the few
// pixels that may differ.
Picture titleMenuFrame(const std::string& rawPath) {
  Picture frame = menuFrame(rawPath);
  for (int y = 330; y < 330 + 128; ++y) {
    for (int x = 180; x < 180 + 280; ++x) {
      std::uint32_t& pixel = frame.pixels[static_cast<std::size_t>(y) * 640 + x];
      std::uint32_t shaded = 0;
      for (int shift : {16, 8, 0}) shaded |= ((((pixel >> shift) & 0xFFu) * (256u - 110u)) >> 8) << shift;
      pixel = shaded;
    }
  }
  return frame;
}

TEST(VisibleWindow, ClientAreaShowsTheFrameScaledByTwo) {
  VirtualDisplay screen;
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  kit::RunningProgram korvel = screen.startKorvel({"-data", "spiel", "-raw", "levels/menu.raw", "-scale", "2"});
  const bool found = screen.waitForScaledFrame(korvel, menuFrame(screen.folder.file("spiel/halvex/levels/menu.raw")));
  const bool stillRunning = korvel.running();
  const kit::ProgramResult result = korvel.stop(SIGTERM);
  EXPECT_TRUE(stillRunning) << result.standardError;
  EXPECT_TRUE(found) << "the scaled frame is not on the screen; " << result.standardError;
  EXPECT_EQ(result.exitCode, 0) << "SIGTERM ends the viewer as closing its window does";
}

// A scale far too large for the screen is lowered to the largest that fits
// (2 on 1600 × 1200); the frames then take a fixed, small amount of memory.
TEST(VisibleWindow, OversizedScaleFitsTheScreen) {
  VirtualDisplay screen;
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  kit::RunningProgram korvel = screen.startKorvel({"-data", "spiel", "-raw", "levels/menu.raw", "-scale", "99"});
  const bool found = screen.waitForScaledFrame(korvel, menuFrame(screen.folder.file("spiel/halvex/levels/menu.raw")));
  const long warm = kit::peakResidentKiB(korvel.pid);
  std::this_thread::sleep_for(std::chrono::seconds(2));  // a hundred frames more
  const long later = kit::peakResidentKiB(korvel.pid);
  const kit::ProgramResult result = korvel.stop(SIGTERM);
  EXPECT_TRUE(found) << "the scaled frame is not on the screen; " << result.standardError;
  EXPECT_GT(warm, 0);
  // Far below one frame of scale 99; most of it is the sanitized program
  // and its libraries (FLTK's for the error box among them).
  EXPECT_LT(later, 176 * 1024);
  EXPECT_LT(later - warm, 4 * 1024) << "the frames keep allocating";
  EXPECT_NE(kit::readText(screen.folder.file("halvex.log"))
                .find("Maßstab 99 passt nicht auf die Anzeige (1600x1200), Fenster mit Maßstab 2: 1280x960\n"),
            std::string::npos);
}

// The game plays in its window: the room with its figures shows scaled by
// two, the figures walking; SIGTERM ends the run as closing the window does.
TEST(VisibleWindow, GameShowsTheRoomAndEndsOnSigterm) {
  VirtualDisplay screen;
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  kit::RunningProgram korvel =
      screen.startKorvel({"-data", "spiel", "-game", "tessival/dockside", "-scale", "2"});
  // The room at its first tick, as a run without a window draws it.
  const kit::ProgramResult first = kit::runProgram(
      kit::copyProgram(KORVEL_PROGRAM, screen.folder.makeFolder("erstes")),
      {"-data", "../spiel", "-game", "tessival/dockside", "-headless", "-quit-tick", "0", "-shot-tick", "0", "-shot",
       "erstes.bmp"},
      screen.folder.file("erstes"));
  ASSERT_EQ(first.exitCode, 0) << first.standardError;
  const kit::BmpPicture bmp = kit::readBmp(
      [&] {
        const std::string text = kit::readText(screen.folder.file("erstes/erstes.bmp"));
        return std::vector<std::uint8_t>(text.begin(), text.end());
      }());
  const Picture frame{bmp.width, bmp.height, bmp.pixels};

  // The figures walk meanwhile: most of the picture is the same.
  const WindowRun run = showThenTerminate(screen, korvel, frame);
  EXPECT_TRUE(run.stillRunning) << run.result.standardError;
  EXPECT_TRUE(run.found) << "the room is not on the screen; " << run.result.standardError;
  EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError;
  EXPECT_NE(run.log.find("Neues Spiel in tessival/dockside\n"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find(" Takte)\nEnde nach "), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("\nAblauf beendet in Spiel\n"), std::string::npos) << run.log;
}

// Without a mode switch korvel plays the intro film (which cannot open
// yet) and shows the title menu: the menu picture with the main page's
// box and captions, the cursor over it.
// SIGTERM ends the run as closing the window does.
TEST(VisibleWindow, TitleMenuShowsAfterTheFilmAndEndsOnSigterm) {
  VirtualDisplay screen;
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  // Scaled by two, the largest window that fits the 1600 × 1200 screen.
  kit::RunningProgram korvel = screen.startKorvel({"-data", "spiel"});
  const WindowRun run =
      showThenTerminate(screen, korvel, titleMenuFrame(screen.folder.file("spiel/halvex/levels/menu.raw")));
  EXPECT_TRUE(run.stillRunning) << run.result.standardError;
  EXPECT_TRUE(run.found) << "the title menu is not on the screen; " << run.result.standardError;
  EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError;
  EXPECT_NE(run.log.find("Ablauf: Hauptmenü (Takt "), std::string::npos) << run.log;
  EXPECT_NE(run.log.find(" Takte)\nAblauf beendet in Hauptmenü\n"), std::string::npos) << run.log;
}

// The UI demo's HUD view on the tutorial game: the house's picture centred
// in the window scaled by two, under the party bar and the demo's own
// pointer; SIGTERM ends it as closing the window does.
TEST(VisibleWindow, UiDemoShowsTheRoomPictureAndEndsWhenClosed) {
  VirtualDisplay screen;
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  const std::string game = screen.folder.file("lehre");
  kit::writeDemoGame(game, true);
  kit::RunningProgram korvel = screen.startKorvel({"-data", "lehre", "-ui-demo", "-ui-page", "hud", "-scale", "2"});
  const halvex::DataRoot root(game);
  halvex::RawImage room;
  ASSERT_TRUE(halvex::loadRoomPicture(root, kit::kKitTutorialHouse, room));
  halvex::Surface surface(640, 480);
  halvex::drawCentredPicture(surface, room);
  const Picture frame{640, 480, std::vector<std::uint32_t>(surface.pixels(), surface.pixels() + 640 * 480)};

  const WindowRun run = showThenTerminate(screen, korvel, frame);
  EXPECT_TRUE(run.stillRunning) << run.result.standardError;
  EXPECT_TRUE(run.found) << "the room is not on the screen; " << run.result.standardError;
  EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError;
  EXPECT_NE(run.log.find("halvex.exe Oberfläche (demo), Daten: lehre\n"), std::string::npos) << run.log;
}

// A press and release shorter than a frame, as a touchpad tap or xdotool
// sends them (both in one go, so that they arrive between two frames):
// the title menu takes a tapped click on START and starts the game, and a
// tapped Escape on the options page (opened by a tapped click on OPTIONS)
// leads back to the title. The window is scaled by two: frame pixel (x, y)
// is window pixel (2x, 2y).
TEST(VisibleWindow, TapBetweenTwoFramesIsRegistered) {
  const bool haveXdotool = tool("/usr/bin/xdotool");
  const std::vector<std::string> clickTap = {"mousedown", "1", "mouseup", "1"};
  struct Case {
    const char* name;
    std::vector<std::string> tap;  // over START, or after OPTIONS was tapped
    bool escape;
  };
  const Case cases[] = {{"click", clickTap, false}, {"Escape", {"keydown", "Escape", "keyup", "Escape"}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualDisplay screen;
    if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
    if (!haveXdotool) GTEST_SKIP() << "xdotool missing";
    kit::RunningProgram korvel = screen.startKorvel({"-data", "spiel"});
    const std::string log = screen.folder.file("halvex.log");
    ASSERT_TRUE(kit::waitForText(korvel, log, "Ablauf: Hauptmenü (Takt ")) << kit::readText(log);
    const auto xdotool = [&](const std::string& x, const std::string& y, const std::vector<std::string>& tap) {
      std::vector<std::string> args = {"search", "--sync", "--name", "Halvex", "mousemove", "--window", "%1", x, y};
      args.insert(args.end(), tap.begin(), tap.end());
      return kit::runProgram("/usr/bin/xdotool", args, screen.folder.path(), 30.0, {"DISPLAY=" + screen.display});
    };
    std::string awaited = "Ablauf: Spiel (Takt ";
    if (c.escape) {
      // OPTIONS at frame (320, 398).
      const kit::ProgramResult opened = xdotool("640", "796", clickTap);
      ASSERT_EQ(opened.exitCode, 0) << opened.standardError;
      const std::string optionsLine = "Ablauf: Optionen (Hauptmenü) (Takt ";
      ASSERT_TRUE(kit::waitForText(korvel, log, optionsLine, 60.0)) << kit::readText(log);
      const std::string text = kit::readText(log);
      const std::size_t at = text.find(optionsLine);
      awaited = text.substr(at, text.find('\n', at) - at) + "\nAblauf: Hauptmenü (Takt ";
    }
    // START at frame (320, 353).
    const kit::ProgramResult tapped = xdotool("640", "706", c.tap);
    ASSERT_EQ(tapped.exitCode, 0) << tapped.standardError;
    const bool registered = kit::waitForText(korvel, log, awaited, 60.0);
    const kit::ProgramResult result = korvel.stop(SIGTERM);
    EXPECT_TRUE(registered) << "the tap was lost; " << kit::readText(log) << result.standardError;
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
  }
}

}  // namespace

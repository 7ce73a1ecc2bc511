/*
 * Checks parseViewerOptions on argument lists. It covers the defaults, the field each option
 * fills, and numbers read the way the C library's conversions read them. Bad input either leaves
 * the default, takes a leading number or clamps to the int range. The last test checks the exact
 * messages for a missing value or an unknown option.
 */
#include "engine/tools/viewers/viewer_options.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/files.h"
#include "tests/kit/messages.h"

namespace halvex {
namespace {

ViewerOptions parse(std::vector<std::string> args) {
  // The parser skips the first argument as the program name, so one is put in front and the tests
  // list only options.
  args.insert(args.begin(), "korvel");
  return parseViewerOptions(args);
}

std::string errorOf(std::vector<std::string> args) {
  // messageOf runs the call and returns the runtime_error's message.
  return kit::messageOf<std::runtime_error>([&] { parse(std::move(args)); });
}

TEST(ViewerOptions, Defaults) {
  const ViewerOptions o = parse({});
  // With no -data option, the folder beside the executable is used.
  EXPECT_EQ(o.dataFolder, exeDirectory());
  EXPECT_EQ(o.scale, 1);
  EXPECT_EQ(o.quitSeconds, 0.0);
  EXPECT_EQ(o.shotAtSeconds, 1.0);
  EXPECT_EQ(o.modelYaw, 0.0);
  EXPECT_EQ(o.videoStart, 0.0);
  // The navigation record has its own scale and shot time, defaulting like the top-level ones;
  // startExit -1 means no exit was chosen.
  EXPECT_EQ(o.nav.startExit, -1);
  EXPECT_FALSE(o.nav.hasPath);
  EXPECT_EQ(o.nav.scale, 1);
  EXPECT_EQ(o.nav.shotAtSeconds, 1.0);
  EXPECT_FALSE(o.overlay || o.navMode || o.loop || o.noRoom);
  EXPECT_TRUE(o.actors.empty());
}

TEST(ViewerOptions, EveryOptionParses) {
  // Every option once, except -actor, which appears twice. -background is accepted but sets no
  // field checked here.
  const ViewerOptions o = parse({
      "-data", "/g", "-room", "tessival/vemhouse", "-raw", "levels/x.raw", "-sprite", "sprites/a.spr",
      "-model", "chars/hero.chr", "-anim", "chars/walk.anm", "-model-yaw", "1.5", "-scale", "3",
      "-quit", "2.5", "-shot", "bild.bmp", "-shot-at", "0.25", "-overlay", "-sound", "sound/a.wav",
      "-music", "sound/m1.wav", "-video", "intro.smk", "-video-dir", "/filme", "-video-start", "4.5",
      "-loop", "-no-room", "-actor", "hero@100,200", "-nav", "-nav-path", "10,20", "-nav-exit", "3",
      "-scroll", "64,-32", "-script-trace", "a/b", "-background", "-actor", "orc",
  });
  EXPECT_EQ(o.dataFolder, "/g");
  EXPECT_EQ(o.room, "tessival/vemhouse");
  EXPECT_EQ(o.rawPicture, "levels/x.raw");
  EXPECT_EQ(o.spriteFile, "sprites/a.spr");
  EXPECT_EQ(o.model, "chars/hero.chr");
  EXPECT_EQ(o.animation, "chars/walk.anm");
  EXPECT_EQ(o.modelYaw, 1.5);
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.quitSeconds, 2.5);
  EXPECT_EQ(o.shotFile, "bild.bmp");
  EXPECT_EQ(o.shotAtSeconds, 0.25);
  EXPECT_TRUE(o.overlay);
  EXPECT_EQ(o.sound, "sound/a.wav");
  EXPECT_EQ(o.music, "sound/m1.wav");
  EXPECT_EQ(o.video, "intro.smk");
  EXPECT_EQ(o.videoFolder, "/filme");
  EXPECT_EQ(o.videoStart, 4.5);
  EXPECT_TRUE(o.loop);
  EXPECT_TRUE(o.noRoom);
  // Repeated -actor options append in order, while a repeated -scale keeps only the last value
  // (last case of the next test).
  EXPECT_EQ(o.actors, (std::vector<std::string>{"hero@100,200", "orc"}));
  EXPECT_TRUE(o.navMode);
  EXPECT_TRUE(o.nav.hasPath);
  EXPECT_EQ(o.nav.pathX, 10);
  EXPECT_EQ(o.nav.pathY, 20);
  EXPECT_EQ(o.nav.startExit, 3);
  EXPECT_EQ(o.scrollX, 64);
  EXPECT_EQ(o.scrollY, -32);
  EXPECT_EQ(o.scriptTrace, "a/b");
  // The parser leaves the rest of the navigation record alone.
  EXPECT_EQ(o.nav.room, "");
  EXPECT_EQ(o.nav.scale, 1);
}

// Each case gives the expected scale, quit time, path flag and scroll after parsing only its
// arguments.
TEST(ViewerOptions, NumbersAsTheCLibraryReadsThem) {
  struct Case {
    std::vector<std::string> args;
    int scale;
    double quit;
    bool hasPath;
    int scrollX, scrollY;
  };
  // Worked cases: "0" and "-3" leave the scale at 1, "2x" reads 2, and 99999999999 clamps to
  // 2147483647. "-nav-path 10" lacks its second number, so hasPath stays false. "-scroll 5, 7"
  // reads 7 because the space after the comma is skipped, and "x,7" sets neither x nor y.
  const Case cases[] = {
      {{"-scale", "0"}, 1, 0, false, 0, 0},
      {{"-scale", "-3"}, 1, 0, false, 0, 0},
      {{"-scale", "2x"}, 2, 0, false, 0, 0},
      {{"-scale", "zwei"}, 1, 0, false, 0, 0},
      {{"-scale", "99999999999"}, 2147483647, 0, false, 0, 0},
      {{"-quit", "1.5s"}, 1, 1.5, false, 0, 0},
      {{"-quit", "abc"}, 1, 0, false, 0, 0},
      {{"-nav-path", "10"}, 1, 0, false, 0, 0},
      {{"-nav-path", "10,20"}, 1, 0, true, 0, 0},
      {{"-nav-path", "10,x"}, 1, 0, false, 0, 0},
      {{"-scroll", "5"}, 1, 0, false, 5, 0},
      {{"-scroll", "5, 7"}, 1, 0, false, 5, 7},
      {{"-scroll", "x,7"}, 1, 0, false, 0, 0},
      {{"-scale", "2", "-scale", "4"}, 4, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    const ViewerOptions o = parse(c.args);
    // Labels a case by its first option and value only; the last case shows as "-scale 2".
    const std::string line = c.args[0] + " " + c.args[1];
    EXPECT_EQ(o.scale, c.scale) << line;
    EXPECT_EQ(o.quitSeconds, c.quit) << line;
    EXPECT_EQ(o.nav.hasPath, c.hasPath) << line;
    EXPECT_EQ(o.scrollX, c.scrollX) << line;
    EXPECT_EQ(o.scrollY, c.scrollY) << line;
  }
}

TEST(ViewerOptions, Errors) {
  // Cases: a missing value is reported even after other options; a stray value after a flag counts
  // as an unknown option; "-data=/g" is not split; option names are case-sensitive.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"-raw"}, "Wert fehlt nach -raw"},
      {{"-overlay", "-nav-path"}, "Wert fehlt nach -nav-path"},
      {{"-actor", "a", "-actor"}, "Wert fehlt nach -actor"},
      {{"-bogus"}, "unbekannte Option -bogus"},
      {{"-overlay", "wert"}, "unbekannte Option wert"},
      {{"-data=/g"}, "unbekannte Option -data=/g"},
      {{"-Room", "a"}, "unbekannte Option -Room"},
  };
  for (const auto& [args, message] : cases) EXPECT_EQ(errorOf(args), message);
}

}  // namespace
}  // namespace halvex

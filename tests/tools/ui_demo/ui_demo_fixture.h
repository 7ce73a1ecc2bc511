#pragma once
// The UI demo over the kit's demo game (written once per test program, the
// plain game and its tutorial variant): a context and a demo made from a
// command line, driven with made frames.

#include <memory>
#include <string>
#include <vector>

#include "engine/tools/ui_demo/ui_demo.h"
#include "engine/tools/ui_demo/ui_demo_options.h"
#include "engine/world/input_frame.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/temp_folder.h"

namespace halvex::test {

// The game folder of the kit's demo game, or of its tutorial variant.
inline const std::string& uiDemoGame(bool tutorial = false) {
  struct Game {
    explicit Game(bool tutorial) { kit::writeDemoGame(folder.path(), tutorial); }
    kit::TempFolder folder;
  };
  static const Game plain(false);
  static const Game withTutorial(true);
  return (tutorial ? withTutorial : plain).folder.path();
}

// The options of "korvel -data <game> <args>".
inline UiDemoOptions uiDemoOptions(const std::vector<std::string>& args, bool tutorial = false) {
  std::vector<std::string> all = {"korvel", "-data", uiDemoGame(tutorial)};
  all.insert(all.end(), args.begin(), args.end());
  return parseUiDemoOptions(all);
}

struct UiDemoRun {
  explicit UiDemoRun(const std::vector<std::string>& args, bool tutorial = false)
      : context(uiDemoOptions(args, tutorial)), demo(context) {}

  // Passes the frames one after another, a thirtieth of a second apart,
  // until one ends the run; answers how many were passed, the last one
  // included.
  std::size_t play(const std::vector<game::InputFrame>& frames) {
    std::size_t passed = 0;
    for (const game::InputFrame& frame : frames) {
      ++passed;
      running = demo.frame(frame, seconds);
      seconds += 1.0 / 30.0;
      if (!running) break;
    }
    return passed;
  }

  UiDemoContext context;
  UiDemo demo;
  bool running = true;
  double seconds = 0.0;
};

}  // namespace halvex::test

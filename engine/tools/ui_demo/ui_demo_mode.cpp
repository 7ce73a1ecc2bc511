#include "engine/tools/ui_demo/ui_demo_mode.h"

#include "engine/core/log.h"
#include "engine/core/mode_start.h"
#include "engine/tools/ui_demo/ui_demo.h"
#include "engine/tools/ui_demo/ui_demo_input.h"
#include "engine/tools/viewers/viewer_loop.h"
#include "engine/window/game_window.h"

namespace halvex {

bool hasUiDemoOption(const krv::platform::ArgList& args) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-menu" || a == "-ui-demo" || a == "-dialog" || a == "-font" || a == "-map") return true;
  }
  return false;
}

int runUiDemoMode() {
  const UiDemoOptions options = parseUiDemoOptions();
  openModeLog();
  UiDemoContext context(options);
  logLine("halvex.exe Oberfläche (%s), Daten: %s", options.mode.c_str(), context.dataRoot.gameFolder().c_str());
  UiDemo demo(context);

  const int scale = boundedWindowFactor(options.scale, UiDemo::kWidth, UiDemo::kHeight);
  GameWindow window("Halvex (korvel) Oberfläche", UiDemo::kWidth * scale, UiDemo::kHeight * scale);
  // The menu, the HUD and the map take Escape themselves.
  window.escapeCloses = options.mode == "font" || options.mode == "dialog";
  // The demo draws its own pointer; the window shows the system's again
  // when it closes, also when an error ends the run.
  window.hideCursor = true;

  // A run hidden by -background alone plays until it is ended, as the
  // game's does; one with a screenshot ends once it is taken.
  ViewerLoop loop(options.quitSeconds, options.shotFile, options.shotAtSeconds, false, false);
  DemoInputState state;
  game::InputFrame input;
  while (window.pumpMessages()) {
    const double t = loop.seconds();
    makeDemoInput(state, input, window, UiDemo::kWidth, UiDemo::kHeight, options, t);
    const bool running = demo.frame(input, t);
    window.present(demo.surface);
    if (loop.passDone(demo.surface, t) || !running) break;
  }
  return 0;
}

}  // namespace halvex

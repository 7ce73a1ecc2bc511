/*
 * Starts the showcase. It limits memory before anything else, then reads the options and opens the
 * log, the window and, optionally, audio. It builds a game session with the developer tools and
 * hands everything to a ShowcaseRun. The run plays the loaded routes and, unless the window was
 * closed along the way, then holds the last frame.
 */
#include "engine/tools/showcase/showcase_mode.h"

#include <algorithm>
#include <memory>

#include "common/settings.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/volumes.h"
#include "engine/core/background_run.h"
#include "engine/core/log.h"
#include "engine/core/mode_start.h"
#include "engine/game/game_clock.h"
#include "engine/game/game_session.h"
#include "engine/tools/session/developer_session_tools.h"
#include "engine/tools/showcase/showcase_memory.h"
#include "engine/tools/showcase/showcase_options.h"
#include "engine/tools/showcase/showcase_run.h"
#include "engine/tools/showcase/showcase_window.h"
#include "engine/window/game_window.h"
#include "platform/sdl_window.h"

namespace halvex {

bool hasShowcaseOption(const krv::platform::ArgList& args) {
  // Starting at index 1 skips the program's name, and the min keeps the start within an empty
  // argument list.
  return std::find(args.begin() + std::min<size_t>(1, args.size()), args.end(), "-showcase") != args.end();
}

int runShowcaseMode() {
  applyShowcaseMemoryLimit();
  const ShowcaseOptions options;
  openModeLog();
  const DataRoot root(options.dataDir);
  logLine("halvex.exe Schaufenster, Daten: %s, Tempo %d", root.gameFolder().c_str(), options.speed);
  const std::unique_ptr<GameWindow> window = openShowcaseWindow(options, krv::platform::makeSdlWindowBackend());
  std::unique_ptr<AudioDevice> audio;
  // Audio is opened only when sound is requested and not muted. Otherwise the session and the run
  // both get a null audio device.
  if (options.sound && !options.mute) {
    audio = std::make_unique<AudioDevice>(&window->backend(), root, Mixer::kDefaultRate);
    applyVolumes(Settings{}, audio->mixer());
  }
  const std::vector<Route> routes = loadShowcaseRoutes();
  game::GameSession session(root, audio.get(), {}, makeDeveloperSessionTools());
  game::SystemGameClock clock;
  ShowcaseRun run(options, root, session, *window, clock, audio.get(), isBackgroundRun());
  if (run.playRoutes(routes)) run.hold();
  return 0;
}

}  // namespace halvex

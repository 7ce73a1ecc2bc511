#pragma once
// One play-through of the showcase on a game session: the autopilot plays
// the routes one after the other and calls showcaseTick after every tick of
// the World, which draws the frame with a small overlay naming the step,
// takes the screenshot when due and paces the run to the speed. While the
// hero stands idle for more than 150 ticks the run fast-forwards: no pacing,
// a frame only every 30th tick. Background runs draw nothing during the
// routes but a due screenshot.
//
//   ShowcaseRun run(options, root, session, window, clock, sound, isBackgroundRun());
//   if (run.playRoutes(routes)) run.hold();   // false: closed or quit early
//
// Everything runs on the calling thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/tools/autopilot/autopilot.h"
#include "engine/tools/autopilot/routes.h"
#include "engine/tools/showcase/showcase_options.h"
#include "engine/world/input_frame.h"

namespace halvex {

class GameWindow;
class SoundOutput;

namespace game {
class GameClock;
class GameSession;
}  // namespace game

// Thrown by showcaseTick to end the route loop early: the window was closed,
// or the quit tick or the quit time came.
struct Closed {};

// Idle ticks after which the showcase fast-forwards.
inline constexpr std::int64_t kShowcaseIdleTicks = 150;
// While fast-forwarding, a frame every this many ticks.
inline constexpr std::int64_t kShowcaseFastFrameEvery = 30;

class ShowcaseRun {
 public:
  // Sets the session's speed, turns its sound on and hooks the autopilot
  // up; starts the clock. Session, window, clock and sound (null for none)
  // must outlive the run.
  ShowcaseRun(const ShowcaseOptions& options, const DataRoot& root, game::GameSession& session, GameWindow& window,
              game::GameClock& clock, SoundOutput* sound, bool background);

  // Runs the routes in order until one fails, logs the end lines as
  // "Schaufenster: <line> (Takt <t>)", draws the last frame with them and
  // takes the screenshot not yet taken. When showcaseTick ends the loop
  // early, logs "Schaufenster beendet nach <t> Takten, davon <f> vorgespult"
  // instead and returns false.
  bool playRoutes(const std::vector<Route>& routes);
  // Keeps the last frame on the screen (not in a background run): until
  // the quit time, the window closes, or, unless hold is on or the last
  // route failed, for 10 seconds.
  void hold();

  // The autopilot's hook after each World tick.
  void showcaseTick();
  void renderShowcaseFrame(const std::vector<std::string>& lines);
  void takeShowcaseScreenshot();
  // Seconds since the run was made.
  double showcaseClock();
  bool showcaseQuitDue();
  bool fastForwarding() const { return idleTicks > kShowcaseIdleTicks; }

  const ShowcaseOptions options;
  const DataRoot root;
  game::GameSession& session;
  GameWindow& window;
  game::GameClock& clock;
  SoundOutput* sound;
  const bool background;

  Autopilot autopilot;
  AssetCache assets;
  Surface surface;
  game::InputFrame frame;

  std::int64_t tickCounter = 0;
  std::int64_t fastForwarded = 0;
  std::int64_t idleTicks = 0;
  float lastX = 0.0f;
  float lastY = 0.0f;
  float lastZ = 0.0f;
  std::int64_t lastHitPoints = 0;
  std::int64_t paceTick = 0;
  double paceSeconds = 0.0;
  bool screenshotDone = true;
  std::int32_t totalSteps = 0;
  std::vector<std::string> endLines;
  std::vector<std::string> shownLines;  // the overlay of the last frame drawn
  bool lastRouteSucceeded = true;

 private:
  // Stores the hero's place and the hit points; true when neither changed
  // and the hero is in control.
  bool idleTest();
  void pace();

  std::int64_t startCount_ = 0;
};

// The routes of routeNames() from the source, in order; the source's errors
// pass on.
std::vector<Route> loadShowcaseRoutes(const std::function<Route(const std::string&)>& source = builtInRoute);

}  // namespace halvex

/*
 * Plays the showcase routes through an autopilot and shows the game while it does. After each game
 * tick the autopilot calls showcaseTick. That tick pumps window messages and counts the tick. It
 * tracks whether the hero has stood idle. It draws a frame every tick normally, only every
 * kShowcaseFastFrameEvery-th tick while fast-forwarding, and in the background only when the
 * screenshot is due. It then paces the run against the clock. Closing the window, or reaching the
 * quit tick or quit time, throws Closed, which playRoutes catches to end the run.
 */
#include "engine/tools/showcase/showcase_run.h"

#include "engine/audio/sound_output.h"
#include "engine/core/log.h"
#include "engine/game/game_clock.h"
#include "engine/game/game_session.h"
#include "engine/render/surface.h"
#include "engine/window/game_window.h"
#include "engine/world/world.h"

namespace halvex {

namespace {

constexpr double kLagLimit = -0.25;  // seconds behind before the pacing gives up catching up
constexpr double kEndShownSeconds = 10.0;
constexpr std::uint32_t kHoldSleep = 50;

}  // namespace

ShowcaseRun::ShowcaseRun(const ShowcaseOptions& options, const DataRoot& root, game::GameSession& session,
                         GameWindow& window, game::GameClock& clock, SoundOutput* sound, bool background)
    : options(options),
      root(root),
      session(session),
      window(window),
      clock(clock),
      sound(sound),
      background(background),
      autopilot(this->root, session.world(), session.itemSystem()),
      assets(this->root),
      surface(kFrameWidth, kFrameHeight) {
  session.setSpeed(options.speed);
  session.setAudioActive(true);
  frame.mouseX = -1000;
  frame.mouseY = -1000;
  // Without a file name no screenshot is owed, so the flag starts as done.
  screenshotDone = options.shotFile.empty();
  autopilot.onLine = [](const std::string& line) { logLine("%s", line.c_str()); };
  autopilot.beforeLoad = [this] {
    if (this->sound != nullptr) {
      this->sound->stopAll();
      this->sound->pauseEffects(false);
    }
    this->session.rebuildScene();
  };
  autopilot.onTick = [this] { showcaseTick(); };
  // Stores the starting count so that showcaseClock measures seconds since this run was built.
  startCount_ = clock.count();
}

double ShowcaseRun::showcaseClock() {
  return static_cast<double>(clock.count() - startCount_) / static_cast<double>(clock.frequency());
}

bool ShowcaseRun::showcaseQuitDue() { return options.quitSeconds > 0 && showcaseClock() >= options.quitSeconds; }

bool ShowcaseRun::playRoutes(const std::vector<Route>& routes) {
  totalSteps = 0;
  // The command counts of all routes are summed first, so the overlay lines can be measured
  // against the whole run.
  for (const Route& route : routes) totalSteps += countRouteCommands(route.text);
  lastRouteSucceeded = true;
  try {
    for (const Route& route : routes) {
      // Once a route has failed, endLines is set and the remaining routes are skipped.
      if (!endLines.empty()) break;
      lastRouteSucceeded = autopilot.runRoute(route.name, route.text);
      if (!lastRouteSucceeded) {
        const std::string& why = autopilot.routeMessage.empty() ? autopilot.failureReason : autopilot.routeMessage;
        endLines = {"Abbruch: " + why, "Hilfen: " + std::to_string(autopilot.helpCount())};
      }
    }
  } catch (const Closed&) {
    logLine("Schaufenster beendet nach %lld Takten, davon %lld vorgespult", static_cast<long long>(tickCounter),
            static_cast<long long>(fastForwarded));
    return false;
  }
  // When no route failed, the closing frame shows the autopilot's help summary instead of an abort
  // reason.
  if (endLines.empty()) endLines = {autopilot.helpSummary()};
  for (const std::string& line : endLines) {
    logLine("Schaufenster: %s (Takt %lld)", line.c_str(), static_cast<long long>(tickCounter));
  }
  renderShowcaseFrame(endLines);
  // A screenshot whose tick never came is taken of the final frame instead.
  if (!screenshotDone) takeShowcaseScreenshot();
  return true;
}

void ShowcaseRun::hold() {
  if (background) return;
  const double start = showcaseClock();
  while (!showcaseQuitDue()) {
    // The final frame stays up for ten seconds. With -showcase-hold, or after a failed route, it
    // stays until the window closes or the quit time arrives.
    if (!options.hold && lastRouteSucceeded && showcaseClock() - start >= kEndShownSeconds) return;
    if (!window.pumpMessages()) return;
    window.present(surface);
    clock.sleepMilliseconds(kHoldSleep);
  }
}

void ShowcaseRun::showcaseTick() {
  if (!window.pumpMessages()) throw Closed{};
  ++tickCounter;
  session.refreshIdle();
  // The shot is due only on exactly the -shot-tick tick, and its default of -1 never matches.
  const bool shotDue = !screenshotDone && tickCounter == options.shotTick;
  idleTicks = idleTest() ? idleTicks + 1 : 0;
  const bool fast = fastForwarding();
  if (shotDue || (!background && (!fast || tickCounter % kShowcaseFastFrameEvery == 0))) {
    std::vector<std::string> lines = autopilot.overlayLines(totalSteps);
    if (fast) lines.emplace_back("wartet, spult vor");
    renderShowcaseFrame(lines);
    if (shotDue) takeShowcaseScreenshot();
  }
  if (tickCounter == options.quitTick || showcaseQuitDue()) throw Closed{};
  pace();
}

bool ShowcaseRun::idleTest() {
  game::World& world = session.world();
  const game::Character* hero = world.selectedCharacter();
  std::int64_t hitPoints = 0;
  for (const auto& [id, character] : world.characters) hitPoints += character.hitPoints;
  // The hero counts as idle only while it is in control and neither its x and z position nor the
  // sum of all characters' hit points has changed since the previous tick.
  const bool idle = hero != nullptr && autopilot.heroInControl() && hero->position.x == lastX &&
                    hero->position.z == lastZ && hitPoints == lastHitPoints;
  if (hero != nullptr) {
    lastX = hero->position.x;
    lastY = hero->position.y;
    lastZ = hero->position.z;
  }
  lastHitPoints = hitPoints;
  return idle;
}

void ShowcaseRun::pace() {
  const double now = showcaseClock();
  // While fast-forwarding there is no sleep. The reset point follows every tick, so normal pacing
  // resumes without a backlog.
  if (fastForwarding()) {
    ++fastForwarded;
    paceTick = tickCounter;
    paceSeconds = now;
    return;
  }
  // The ticks since the last reset are due after that count divided by speed times kTicksPerSecond
  // seconds. If the run is ahead, it sleeps for the lead. If it lags by more than a quarter
  // second, the reset point moves to now, which drops the lag instead of rushing to catch up.
  const double due = static_cast<double>(tickCounter - paceTick) / (options.speed * game::kTicksPerSecond);
  const double lead = due - (now - paceSeconds);
  if (lead > 0) {
    clock.sleepMilliseconds(static_cast<std::uint32_t>(lead * 1000.0));
  } else if (lead < kLagLimit) {
    paceTick = tickCounter;
    paceSeconds = now;
  }
}

void ShowcaseRun::renderShowcaseFrame(const std::vector<std::string>& lines) {
  frame.time = static_cast<double>(tickCounter) / game::kTicksPerSecond;
  session.render(surface, frame, true);
  drawOverlayText(surface, assets, lines);
  // Keeps the lines last drawn, so they remain available after the overlay is painted.
  shownLines = lines;
  window.present(surface);
}

void ShowcaseRun::takeShowcaseScreenshot() {
  surface.saveBmp(options.shotFile);
  logLine("Bild gespeichert: %s (Schaufenster, Takt %lld)", options.shotFile.c_str(),
          static_cast<long long>(tickCounter));
  screenshotDone = true;
}

std::vector<Route> loadShowcaseRoutes(const std::function<Route(const std::string&)>& source) {
  std::vector<Route> routes;
  for (const std::string& name : routeNames()) routes.push_back(source(name));
  return routes;
}

}  // namespace halvex

/*
 * Plays a parsed game-mode command line on a GameSession, one tick at a time, and returns the
 * session. The options build the session, set its controls and autopilot, and start it. An
 * InputScript fills each tick's frame. The events that pass in a tick drive snapshot requests and
 * the quit decision, and they reach the World before the session's update. Requested snapshots are
 * written by Snapshots::update after each tick and once more after the loop.
 */
#include "tests/game/session_run.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/game/game_options.h"
#include "engine/game/input_script.h"
#include "engine/game/snapshots.h"

namespace halvex::game::test {
namespace {

constexpr std::int64_t kLongestRun = 18000;

}  // namespace

std::unique_ptr<GameSession> playCommandLine(const krv::platform::ArgList& args, WorldRules rules) {
  const GameOptions options = parseGameOptions(args);
  auto session = std::make_unique<GameSession>(DataRoot(options.dataDir), nullptr, std::move(rules));
  session->setControls(options.controls == "modern", options.magicModern);
  session->setAutopilot(options.autopilot);
  session->start(options.start);
  InputScript script(options.input.empty() ? std::vector<InputEvent>{}
                                           : parseInputScript(readInputScriptText(options.input)));
  Snapshots snapshots(options.snapshotDir, true);
  // A run without an end stops after ten minutes of game time.
  const std::int64_t last = options.quitTick >= 0 ? options.quitTick : kLongestRun;
  for (std::int64_t tick = 0;; ++tick) {
    InputFrame frame;
    // The time is tick / 30, so tickOf on a frame gives back the same tick, and scripted answers
    // keyed by tick line up with this loop.
    frame.time = static_cast<double>(tick) / 30.0;
    std::string typed;
    std::vector<InputEvent> passed;
    script.playTick(tick, frame, typed, passed);
    // quit is decided before the update, so the last tick, or the tick whose events carry
    // kInputQuit, still runs its update and its snapshots before the loop ends.
    bool quit = tick >= last;
    for (const InputEvent& event : passed) {
      quit = quit || event.kind == kInputQuit;
      if (event.kind == kInputSnapshot) snapshots.request(event.text);
      InputScript::applyWorldEvent(session->world(), event, frame);
    }
    if (tick == options.snapshotTick) snapshots.request(options.snapshotPath);
    session->update(frame, 1);
    snapshots.update(session->world());
    if (quit) break;
  }
  // Without a snapshot tick, -snapshot is taken of the state the run ends in. A request still
  // pending after the last update is only logged; it does not throw.
  if (!options.snapshotPath.empty() && options.snapshotTick < 0) snapshots.request(options.snapshotPath);
  snapshots.update(session->world());
  if (!snapshots.pending().empty()) {
    logLine("Schnappschuss nicht geschrieben: seit der Anforderung konnte nicht gespeichert werden");
  }
  return session;
}

}  // namespace halvex::game::test

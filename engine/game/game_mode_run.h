#pragma once
// One run of the game mode: the objects it owns for the whole run, the
// frame loop and the small operations of the flow's handlers. Each frame
// pumps the window's messages, decides how many ticks are due (real time:
// by the wall clock; deterministic: speed single ticks), builds each tick's
// InputFrame from the window or the input sequence, lets the current flow
// state act on it, carries out the flow's commands, draws and paces.
//
//   SystemGameClock clock;
//   GameMode mode(parseGameOptions(), clock);  // start-up; errors pass on
//   return mode.run();                         // loop and end; the exit code
//
// Only direct runs (-game, -load) are played so far: a run through the
// films and menus throws "Ablauf über Filme und Menüs ist noch nicht
// gebaut". Everything runs on the calling thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/settings.h"
#include "engine/core/background_run.h"
#include "engine/core/data_root.h"
#include "engine/formats/raw_image.h"
#include "engine/game/app_flow.h"
#include "engine/game/game_clock.h"
#include "engine/game/game_options.h"
#include "engine/game/input_script.h"
#include "engine/game/live_input.h"
#include "engine/game/movie_requests.h"
#include "engine/game/save_game.h"
#include "engine/game/snapshots.h"
#include "engine/game/timeline.h"
#include "engine/render/surface.h"
#include "engine/world/input_frame.h"
#include "platform/window_backend.h"

namespace halvex {
class AnimatedSprite;
class AssetCache;
class AudioDevice;
class Credits;
class FilmPlayer;
class GameWindow;
}  // namespace halvex

namespace halvex::game {

class GameSession;

class GameMode {
 public:
  // Start-up: the log must be open. Opens the window on the backend given
  // (the system's when none), makes the audio device unless -mute or
  // -headless, and carries out the flow's first commands, which in a
  // direct run start the game.
  GameMode(GameOptions options, GameClock& clock, std::unique_ptr<krv::platform::WindowBackend> window = nullptr);
  ~GameMode();
  GameMode(const GameMode&) = delete;
  GameMode& operator=(const GameMode&) = delete;

  // The frame loop and the end of the run: 0, or 1 when a snapshot asked
  // for was not written (it could not be, or saving never became possible).
  int run();
  // The loop's parts: one frame, false once the run ends (the frame's own
  // steps done); then the end of the run, once.
  bool runFrame();
  int finish();

  const krv::Timeline& timeline() const { return timeline_; }
  const AppFlow& flow() const { return flow_; }
  GameSession* session() { return game_.get(); }

 private:
  // What the input sequence asked of the game mode in one iteration.
  struct ScriptFlags {
    bool die = false;
    bool end = false;
    bool chronicler = false;
    std::vector<std::string> shots;
  };

  void loadSettings();
  void openWindow(std::unique_ptr<krv::platform::WindowBackend> backend);
  // A headless run must have an end: -quit-tick, -quit or a quit entry.
  void checkEnd(bool quitEntry) const;
  double wallSeconds();

  void frame();
  void iteration(std::int32_t index, std::int32_t ticks);
  void readInput(std::int32_t index, InputFrame& frame, std::string& typed, ScriptFlags& flags);
  void takeScreenshots(const InputFrame& frame, const std::vector<std::string>& files);
  void pace();
  bool workDone() const;

  // The flow (game_mode_flow.cpp).
  void handleState(InputFrame& frame, std::int32_t ticks, const ScriptFlags& flags);
  void handleFilm(const InputFrame& frame);
  void handleGame(InputFrame& frame, std::int32_t ticks, const ScriptFlags& flags);
  void handleCredits(const InputFrame& frame, std::int32_t ticks);
  void runFlowCommands(double time);
  void playFilm(const std::string& name, double time);
  void startNewGame();
  void updateCredits();

  // The small operations.
  void renderState(const InputFrame& frame);
  void renderGameAndPreview(const InputFrame& frame);
  void saveSettingsIfUsed();
  void restartTimeline();
  void leaveGame();
  void configureSession(GameSession& game);
  void stopSound();

  GameOptions options_;
  GameClock& clock_;
  DataRoot root_;
  Settings settings_;
  bool settingsInUse_ = false;
  bool settingsDamaged_ = false;  // the reader reported bad lines
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<AssetCache> assets_;
  std::unique_ptr<AnimatedSprite> cursor_;
  RawImage menuBackground_;
  krv::Timeline timeline_;
  AppFlow flow_;
  // Before the game: its World holds the film requests until it is gone.
  MovieRequests movies_;
  std::unique_ptr<GameSession> game_;
  std::unique_ptr<FilmPlayer> film_;
  double filmStart_ = 0.0;
  bool filmFailed_ = false;
  std::unique_ptr<Credits> credits_;
  Snapshots snapshots_;
  PreviewImage preview_;  // of the last game picture, for the save pages
  Surface frame_;
  Surface output_;
  BrightnessTable brightness_{};
  std::optional<InputScript> script_;
  bool deterministic_ = false;
  std::optional<LoopEnd> end_;

  // Loop state kept across frames.
  bool running_ = true;
  double lastSeconds_ = 0.0;
  LiveInputEdges edges_;
  bool shotPending_ = false;
  std::vector<InputEvent> queuedEntries_;
  InputFrame lastFrame_;
  FlowState lastLoggedState_ = kFlowEnd;
  std::int32_t roomChangesSeen_ = 0;
  std::int64_t startCount_ = 0;
  std::int64_t frequency_ = 1;
};

}  // namespace halvex::game

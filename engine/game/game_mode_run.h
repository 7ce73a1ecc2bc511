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
// A direct run (-game, -load) starts the game at once; any other goes
// through the intro films to the title menu. The screens and films are
// reached through FlowScreens, the sound through the SoundOutput and Mixer
// of the audio device, so that tests can put their own in their place.
// Everything runs on the calling thread.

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
#include "engine/game/flow_screens.h"
#include "engine/game/game_clock.h"
#include "engine/game/game_options.h"
#include "engine/game/input_script.h"
#include "engine/game/live_input.h"
#include "engine/game/movie_requests.h"
#include "engine/game/save_game.h"
#include "engine/game/save_store.h"
#include "engine/game/session_tools.h"
#include "engine/game/snapshots.h"
#include "engine/game/timeline.h"
#include "engine/render/surface.h"
#include "engine/world/input_frame.h"
#include "platform/window_backend.h"

namespace halvex {
class AnimatedSprite;
class AssetCache;
class AudioDevice;
class GameWindow;
class Mixer;
class SoundOutput;
}  // namespace halvex

namespace halvex::game {

class GameSession;

// What a test puts in place of the system's parts; each one left empty is
// the system's own.
struct GameModeParts {
  std::unique_ptr<krv::platform::WindowBackend> window;
  std::unique_ptr<FlowScreens> screens;
  // Used as the audio device would be (not with -mute or -headless); both
  // must outlive the game mode.
  SoundOutput* sound = nullptr;
  Mixer* mixer = nullptr;
  // Makes the developer tools of each game session; none: the sessions run
  // without them.
  SessionToolsMaker sessionTools;
};

class GameMode {
 public:
  // Start-up: the log must be open. Opens the window, makes the sound
  // device unless -mute or -headless, the menus and the save store, and
  // carries out the flow's first commands, which start the first film or,
  // in a direct run, the game.
  GameMode(GameOptions options, GameClock& clock, GameModeParts parts = {});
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
  const Settings& settings() const { return settings_; }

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

  void makeScreens();
  void frame();
  void iteration(std::int32_t index, std::int32_t ticks);
  void readInput(std::int32_t index, InputFrame& frame, std::string& typed, ScriptFlags& flags);
  void takeScreenshots(const InputFrame& frame, const std::vector<std::string>& files);
  void pace();
  bool workDone() const;

  // The flow (game_mode_flow.cpp, game_mode_menus.cpp).
  void handleState(InputFrame& frame, std::int32_t ticks, const std::string& typed, const ScriptFlags& flags);
  void handleFilm(const InputFrame& frame);
  void handleTitleMenu(const InputFrame& frame);
  void handleSlotMenu(const InputFrame& frame, const std::string& typed);
  void handleGame(InputFrame& frame, std::int32_t ticks, const ScriptFlags& flags);
  void handleGameMenu(const InputFrame& frame);
  void handleGameOptions(const InputFrame& frame);
  void handleCredits(const InputFrame& frame, std::int32_t ticks);
  void saveIntoSlot(std::int32_t slot, const std::string& name);
  void applyOptions(const FlowMainMenu& menu);
  void runFlowCommands(double time);
  void playFilm(const std::string& name, double time);
  void startNewGame();
  void loadSlot(std::int32_t slot);
  void updateCredits();

  // The small operations.
  void renderState(const InputFrame& frame);
  void renderGameAndPreview(const InputFrame& frame);
  void saveSettingsIfUsed();
  void restartTimeline();
  void leaveGame();
  std::unique_ptr<GameSession> makeSession();
  void configureSession(GameSession& game);
  void openSlotMenu(std::int32_t mode);
  bool modernControls() const;
  void stopSound();

  GameOptions options_;
  GameClock& clock_;
  DataRoot root_;
  Settings settings_;
  bool settingsInUse_ = false;
  bool settingsDamaged_ = false;  // the reader reported bad lines
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<AudioDevice> audio_;  // when the game mode made the device
  SoundOutput* sound_ = nullptr;        // the device's, or the test's; none without sound
  Mixer* mixer_ = nullptr;
  SessionToolsMaker sessionTools_;
  std::unique_ptr<FlowScreens> screens_;
  std::unique_ptr<AssetCache> assets_;
  std::unique_ptr<FlowMainMenu> mainMenu_;
  std::unique_ptr<FlowMainMenu> gameOptionsMenu_;  // the options pages inside the game
  std::unique_ptr<FlowGameMenu> gameMenu_;
  std::unique_ptr<FlowSlotMenu> slotMenu_;
  std::unique_ptr<AnimatedSprite> cursor_;
  SaveStore saveStore_;
  RawImage menuBackground_;
  krv::Timeline timeline_;
  AppFlow flow_;
  // Before the game: its World holds the film requests until it is gone.
  MovieRequests movies_;
  std::unique_ptr<GameSession> game_;
  std::unique_ptr<FlowFilm> film_;
  double filmStart_ = 0.0;
  bool filmFailed_ = false;
  std::unique_ptr<FlowCredits> credits_;
  std::int32_t creditsTicks_ = 0;  // ticks the credits have run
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

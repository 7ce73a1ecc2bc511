// The game mode's start-up, frame loop and end of the run.

#include "engine/game/game_mode_run.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/files.h"
#include "common/settings_file.h"
#include "common/settings_messages.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/volumes.h"
#include "engine/core/log.h"
#include "engine/game/game_session.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/window/game_window.h"
#include "engine/world/world.h"
#include "platform/window_backend.h"

namespace halvex::game {
namespace {

// How long a real-time frame sleeps after its work, whatever the work took.
constexpr std::uint32_t kRealTimeSleepMilliseconds = 5;
// The number of save slots the store is opened with.
constexpr std::int32_t kSaveSlots = 20;

bool hasQuitEntry(const InputScript& script) {
  return std::any_of(script.events.begin(), script.events.end(),
                     [](const InputEvent& event) { return event.kind == kInputQuit; });
}

}  // namespace

// root_ and saveStore_ read options_ after it has been moved in, which only works while options_
// is declared before them. Settings are loaded before the window opens because the window takes
// its factor and display options from them.
GameMode::GameMode(GameOptions options, GameClock& clock, GameModeParts parts)
    : options_(std::move(options)),
      clock_(clock),
      root_(options_.dataDir),
      saveStore_(options_.savesDir, kSaveSlots),
      frame_(kFrameWidth, kFrameHeight),
      output_(kFrameWidth, kFrameHeight) {
  if (options_.direct) {
    const std::string& room = !options_.start.loadFile.empty() ? options_.start.loadFile
                              : !options_.start.room.empty()  ? options_.start.room
                                                              : std::string("(neues Spiel)");
    logLine("halvex.exe Spiel, Daten: %s, Raum %s", root_.gameFolder().c_str(), room.c_str());
  } else {
    logLine("halvex.exe Ablauf, Daten %s, Spielstände %s, Einstellungen %s", root_.gameFolder().c_str(),
            options_.savesDir.c_str(), options_.iniPath.c_str());
  }
  loadSettings();
  saveStore_.removeLeftovers();
  // A -controls choice on the command line overrides the stored setting; any other value leaves
  // the setting unchanged.
  if (options_.controls == "modern") settings_.controls = 1;
  if (options_.controls == "classic") settings_.controls = 0;

  openWindow(std::move(parts.window));
  // Muted and headless runs get no sound and no mixer. A given sound and mixer are used only as a
  // pair; otherwise the run builds its own device on the window's backend, which is why the window
  // opens first.
  if (!options_.mute && !options_.headless) {
    if (parts.sound != nullptr && parts.mixer != nullptr) {
      sound_ = parts.sound;
      mixer_ = parts.mixer;
    } else {
      audio_ = std::make_unique<AudioDevice>(&window_->backend(), root_, Mixer::kDefaultRate);
      sound_ = audio_.get();
      mixer_ = &audio_->mixer();
    }
    applyVolumes(settings_, *mixer_);
  }

  screens_ = parts.screens ? std::move(parts.screens) : std::make_unique<FlowScreens>();
  sessionTools_ = std::move(parts.sessionTools);
  makeScreens();

  // Saving anywhere needs both the setting and faithful mode off.
  flow_.saveAllowed = settings_.saveAnywhere && !settings_.faithfulMode;
  if (options_.direct) {
    flow_.newGame();
  } else {
    flow_.start(!shouldSkipIntro(settings_, options_.skipIntro, options_.playIntro));
  }

  // Snapshots of a deterministic run carry no wall-clock time, so that one
  // input sequence gives the same bytes every time.
  deterministic_ = !options_.input.empty() || options_.speed > 1 || options_.headless || options_.shotTick >= 0 ||
                   options_.quitTick >= 0 || options_.snapshotTick >= 0;
  // The deterministic flag set above also decides pacing: such a run advances one tick per
  // iteration, with speed iterations in each frame.
  snapshots_ = Snapshots(options_.snapshotDir, deterministic_);
  applyBrightness(settings_.options.brightness, brightness_);
  if (!options_.input.empty()) {
    std::int64_t endTick = 0;
    std::vector<InputEvent> events = parseInputScript(readInputScriptText(options_.input), endTick);
    script_.emplace(std::move(events), endTick);
  }

  const bool quitEntry = script_ && hasQuitEntry(*script_);
  // A headless run with no end throws here, so the constructor fails before any frame runs.
  checkEnd(quitEntry);

  // A hidden run has nobody to close it: with pictures, a snapshot or an
  // input sequence to finish and no end of its own, it ends once they are
  // done. A run hidden only by -background goes on until it is ended.
  const bool ownEnd = options_.quitSeconds > 0 || options_.quitTick >= 0 || quitEntry;
  const bool work = !options_.shotPath.empty() || options_.snapshotTick >= 0 || script_.has_value();
  // The last argument lets a hidden run end by itself; for example, a run hidden with a -shot path
  // and no -quit ends once workDone() reports the picture written.
  end_.emplace(options_.quitSeconds, true, isBackgroundRun() && work && !ownEnd);

  // The frequency is kept at 1 or more, so wallSeconds never divides by zero.
  frequency_ = std::max<std::int64_t>(clock_.frequency(), 1);
  startCount_ = clock_.count();
  shotPending_ = !options_.shotPath.empty() && options_.shotTick < 0;
  // On each restart of the timeline, the wall time and the room-change count are taken again, so
  // the time spent loading is not counted as ticks due and handleGame does not see that room
  // change a second time.
  timeline_.addListener([this](krv::Timeline&) {
    lastSeconds_ = wallSeconds();
    roomChangesSeen_ = game_ ? game_->world().roomChangeCount : 0;
  });

  // This runs the commands the flow queued at start, such as playing the intro film or starting a
  // new game, before the first frame. Afterwards the clock baseline is taken again so start-up
  // time is not counted.
  runFlowCommands(0.0);

  startCount_ = clock_.count();
  lastSeconds_ = 0.0;
  lastFrame_ = InputFrame{};
}

// The assets, the menus, the cursor and the menu picture.
void GameMode::makeScreens() {
  // The asset cache is made first because every menu and the cursor are built from it. The options
  // menu does not draw a background because it is shown over the game picture. A missing menu
  // picture throws from readFile and ends construction.
  assets_ = std::make_unique<AssetCache>(root_);
  mainMenu_ = screens_->mainMenu(*assets_);
  SettingsOptions shown;
  copySettingsOptions(shown, settings_);
  mainMenu_->setOptions(shown);
  gameOptionsMenu_ = screens_->mainMenu(*assets_);
  gameOptionsMenu_->setDrawBackground(false);
  gameMenu_ = screens_->gameMenu(*assets_);
  slotMenu_ = screens_->slotMenu(*assets_);
  cursor_ = std::make_unique<AnimatedSprite>(*assets_->spriteSet("mouse"));
  const ByteBuffer menuBytes = readFile(root_.path("levels/menu.raw"));
  menuBackground_ = parseRaw(menuBytes.data(), menuBytes.size());
}

GameMode::~GameMode() = default;

void GameMode::loadSettings() {
  // Direct and background runs skip the settings file unless one was named; settingsInUse_ then
  // stays false and saveSettingsIfUsed never writes anything.
  if (!options_.iniGiven && (options_.direct || isBackgroundRun())) return;
  const std::string unread = unreadSettingsLine(options_.iniPath);
  if (!unread.empty()) logLine("%s", unread.c_str());
  SettingsMessages messages;
  settings_ = halvex::loadSettings(options_.iniPath, &messages);
  settingsInUse_ = true;
  // This run rewrites the file: what a rewrite killed on the way left goes.
  removeSettingsLeftovers(options_.iniPath);
  for (const std::string& line : settingsMessageLines(options_.iniPath, messages)) logLine("%s", line.c_str());
  // Any message from the reader marks the file as damaged, so the next save backs it up before
  // rewriting it.
  settingsDamaged_ = !messages.empty();
}

void GameMode::openWindow(std::unique_ptr<krv::platform::WindowBackend> backend) {
  // Factor order: -scale, then 1 for a direct run, then the stored factor, then the largest that
  // fits; the result is always bounded. A factor of 3 opens a window three times the frame size.
  int factor = options_.scale;
  if (factor <= 0) {
    if (options_.direct) {
      factor = 1;
    } else if (settings_.windowFactor > 0) {
      factor = settings_.windowFactor;
    } else {
      factor = largestWindowFactor(kFrameWidth, kFrameHeight);
    }
  }
  factor = boundedWindowFactor(factor, kFrameWidth, kFrameHeight);
  const char* title = "Halvex (korvel)";
  window_ = backend ? std::make_unique<GameWindow>(std::move(backend), title, kFrameWidth * factor,
                                                   kFrameHeight * factor)
                    : std::make_unique<GameWindow>(title, kFrameWidth * factor, kFrameHeight * factor);
  window_->escapeCloses = options_.direct;
  window_->integerScaling = settings_.integerScaling;
  window_->blurredBorders = settings_.blurredBorders;
  // Mode 2 means exclusive fullscreen and 1 the other fullscreen; runFrame reads displayMode 0 as
  // windowed.
  window_->altEnterMode = settings_.exclusiveFullscreen ? 2 : 1;
  window_->modeWidth = kFrameWidth;
  window_->modeHeight = kFrameHeight;
  window_->hideCursor = true;
  if (settings_.fullscreen) window_->setDisplayMode(settings_.exclusiveFullscreen ? 2 : 1);
}

void GameMode::checkEnd(bool quitEntry) const {
  if (!options_.headless) return;
  // Only a headless run needs an end of its own: a quit tick, quit seconds or a quit entry in the
  // input sequence.
  if (options_.quitTick >= 0 || options_.quitSeconds > 0 || quitEntry) return;
  throw std::runtime_error("-headless braucht ein Ende: -quit-tick, -quit oder quit in der Eingabefolge");
}

double GameMode::wallSeconds() {
  // Seconds since startCount_; for example, 3000 counts at a frequency of 1000 give 3.0.
  return static_cast<double>(clock_.count() - startCount_) / static_cast<double>(frequency_);
}

int GameMode::run() {
  while (runFrame()) {
  }
  return finish();
}

// Returns false once the run stops, the window closes or the end is reached. A real-time frame
// runs one iteration with as many ticks as are due, while a deterministic one runs speed
// iterations of one tick each.
bool GameMode::runFrame() {
  if (!running_ || !window_->pumpMessages()) return false;
  if (window_->takeDisplayModeChanged()) {
    // Any display-mode change from the window is stored as the fullscreen setting and saved right
    // away.
    settings_.fullscreen = window_->displayMode != 0;
    saveSettingsIfUsed();
  }
  window_->setCursorConfined(!options_.direct && flow_.state == kFlowGame);
  const double secs = wallSeconds();

  std::int32_t iterations = 1;
  std::int32_t ticks = 1;
  if (deterministic_) {
    iterations = options_.speed;
  } else {
    ticks = timeline_.ticksDue(secs - lastSeconds_);
  }
  lastSeconds_ = secs;
  for (std::int32_t i = 0; i < iterations && running_; ++i) iteration(i, ticks);

  if (!options_.headless) {
    // The frame is drawn once from the last iteration's input, not once per iteration.
    renderState(lastFrame_);
    window_->present(output_);
  }
  // shotAt is measured in wall seconds; a headless run draws nothing except for this picture.
  if (shotPending_ && secs >= options_.shotAt) {
    if (options_.headless) renderState(lastFrame_);
    output_.saveBmp(options_.shotPath);
    logLine("Bild gespeichert: %s", options_.shotPath.c_str());
    shotPending_ = false;
  }
  // The end is checked before pace(), so the last frame does not sleep.
  if (end_->reached(secs, workDone())) return false;
  pace();
  return true;
}

void GameMode::iteration(std::int32_t index, std::int32_t ticks) {
  InputFrame frame;
  std::string typed;
  ScriptFlags flags;
  readInput(index, frame, typed, flags);

  // Tick checks compare against the tick before this iteration adds its ticks at the end.
  if (options_.snapshotTick >= 0 && static_cast<std::uint64_t>(options_.snapshotTick) == timeline_.tick) {
    snapshots_.request(options_.snapshotPath);
  }
  handleState(frame, ticks, typed, flags);
  // Commands run after the handler, so a film, load or state change asked for this tick takes
  // effect before the pictures below are taken.
  runFlowCommands(frame.time);
  // Game audio is active only while the game itself is shown; menus and films keep it off.
  if (game_) game_->setAudioActive(flow_.state == kFlowGame);
  lastFrame_ = frame;

  if (options_.shotTick >= 0 && static_cast<std::uint64_t>(options_.shotTick) == timeline_.tick) {
    flags.shots.push_back(options_.shotPath);
  }
  // Stopping here still lets this iteration finish and take its pictures.
  if (options_.quitTick >= 0 && static_cast<std::uint64_t>(options_.quitTick) == timeline_.tick) running_ = false;
  if (!flags.shots.empty()) takeScreenshots(frame, flags.shots);
  timeline_.tick += static_cast<std::uint64_t>(ticks);
}

void GameMode::readInput(std::int32_t index, InputFrame& frame, std::string& typed, ScriptFlags& flags) {
  std::vector<InputEvent> entries;
  if (script_) {
    script_->playTick(static_cast<std::int64_t>(timeline_.tick), frame, typed, entries);
  } else {
    readLiveInput(liveWindowInput(*window_), settings_.options.leftHandedMouse, index == 0, edges_, frame, typed);
  }
  // Input time comes from the tick, not the wall clock; at 30 ticks per second, tick 90 gives 3.0
  // seconds.
  frame.time = static_cast<double>(timeline_.tick) / timeline_.ticksPerSecond;

  // Control entries act here; all other entries wait in queuedEntries_ until handleGame applies
  // them, even across states that are not the game.
  for (InputEvent& entry : entries) {
    switch (entry.kind) {
      case kInputShot: flags.shots.push_back(entry.text); break;
      case kInputSnapshot: snapshots_.request(entry.text); break;
      case kInputDie: flags.die = true; break;
      case kInputEnd: flags.end = true; break;
      case kInputChronicler: flags.chronicler = true; break;
      case kInputQuit: running_ = false; break;
      default: queuedEntries_.push_back(std::move(entry)); break;
    }
  }
}

// The state is drawn again from this input so that output_ matches this tick, headless runs
// included.
void GameMode::takeScreenshots(const InputFrame& frame, const std::vector<std::string>& files) {
  renderState(frame);
  const bool withRoom = game_ != nullptr;
  const std::string room = withRoom && game_->world().room ? game_->world().room->name : std::string();
  for (const std::string& file : files) {
    output_.saveBmp(file);
    logLine("Bild gespeichert: %s (%s, Takt %llu%s%s)", file.c_str(), flowStateName(flow_.state),
            static_cast<unsigned long long>(timeline_.tick), withRoom ? ", " : "", room.c_str());
  }
}

// Headless runs never sleep, and real-time runs sleep a fixed 5 ms. A deterministic run sleeps
// until its tick is due: tick 120 at 60 ticks per second and speed 2 targets 1.0 s, so at 0.8 s it
// sleeps 200 ms.
void GameMode::pace() {
  if (options_.headless) return;
  if (!deterministic_) {
    clock_.sleepMilliseconds(kRealTimeSleepMilliseconds);
    return;
  }
  const double target = static_cast<double>(timeline_.tick) / timeline_.ticksPerSecond /
                        static_cast<double>(options_.speed);
  const double ahead = target - wallSeconds();
  // A deterministic run is never more than a frame ahead; the bound only
  // keeps the conversion defined.
  if (ahead > 0.0) clock_.sleepMilliseconds(static_cast<std::uint32_t>(std::min(ahead * 1000.0, 4.0e9)));
}

// Whether the pictures, the snapshot and the input sequence that a hidden
// run was started for are all done.
bool GameMode::workDone() const {
  const std::uint64_t tick = timeline_.tick;
  // A picture with a tick counts as done once the timeline has passed that tick; one without a
  // tick counts as done once it has been saved.
  const bool shotDone = options_.shotPath.empty() ||
                        (options_.shotTick >= 0 ? tick > static_cast<std::uint64_t>(options_.shotTick) : !shotPending_);
  const bool snapshotDone = options_.snapshotTick < 0 ||
                            (tick > static_cast<std::uint64_t>(options_.snapshotTick) && snapshots_.pending().empty());
  const bool inputDone = !script_ || script_->played(static_cast<std::int64_t>(tick));
  return shotDone && snapshotDone && inputDone;
}

int GameMode::finish() {
  // A snapshot path with no tick asks for the snapshot at the end, and the update with the final
  // world is what writes it.
  if (!options_.snapshotPath.empty() && options_.snapshotTick < 0) snapshots_.request(options_.snapshotPath);
  if (game_) snapshots_.update(game_->world());
  const bool snapshotsMissing = !snapshots_.pending().empty() || snapshots_.failures() > 0;
  if (!snapshots_.pending().empty()) {
    logLine("Schnappschuss nicht geschrieben: seit der Anforderung konnte nicht gespeichert werden");
  }
  logLine("%.1f s Spielzeit in %.2f s (%llu Takte)", static_cast<double>(timeline_.tick) / timeline_.ticksPerSecond,
          wallSeconds(), static_cast<unsigned long long>(timeline_.tick));
  // Leaving the game stops the sound and logs the end of the session before the last flow line is
  // written.
  leaveGame();
  logLine("Ablauf beendet in %s", flowStateName(flow_.state));
  // A snapshot asked for and not written fails the run, so that scripts
  // relying on the file notice.
  return snapshotsMissing ? 1 : 0;
}

}  // namespace halvex::game

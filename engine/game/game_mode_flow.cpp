// The game mode's side of the application flow: what each state does with
// a tick's input, the flow's commands carried out, and the small
// operations the handlers share.

#include <exception>
#include <memory>

#include "common/settings_file.h"
#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/audio/sound_output.h"
#include "engine/game/game_mode_run.h"
#include "engine/game/game_session.h"
#include "engine/game/party_wiped.h"
#include "engine/game/save_preview.h"
#include "engine/game/saving.h"
#include "engine/render/band_pool.h"
#include "engine/world/world.h"
#include "platform/virtual_keys.h"

namespace halvex::game {
namespace {

namespace vk = krv::platform::vk;

constexpr std::int32_t kPreviewWidth = 160;
constexpr std::int32_t kPreviewHeight = 120;
constexpr int kMostFrameThreads = 8;
// The credits begin while the player may still be clicking at the fight
// that ended the game: presses in their first second do not skip them.
constexpr std::int32_t kCreditsSkipDelayTicks = static_cast<std::int32_t>(kTicksPerSecond);

// Autopilot, Escape, Space, Return or a left click skip a film or the
// credits.
bool skips(const InputFrame& frame, bool autopilot) {
  return autopilot || frame.keyPressed[vk::kEscape] || frame.keyPressed[vk::kSpace] ||
         frame.keyPressed[vk::kReturn] || frame.leftPressed;
}

}  // namespace

void GameMode::handleState(InputFrame& frame, std::int32_t ticks, const std::string& typed,
                           const ScriptFlags& flags) {
  switch (flow_.state) {
    case kFlowFilm: handleFilm(frame); break;
    case kFlowMainMenu:
    case kFlowMenuOptions: handleTitleMenu(frame); break;
    case kFlowLoadFromMenu:
    case kFlowSave:
    case kFlowLoadInGame: handleSlotMenu(frame, typed); break;
    case kFlowGame: handleGame(frame, ticks, flags); break;
    case kFlowGameMenu:
    case kFlowDefeated: handleGameMenu(frame); break;
    case kFlowGameOptions: handleGameOptions(frame); break;
    case kFlowCredits: handleCredits(frame, ticks); break;
    case kFlowEnd: running_ = false; break;
    default: break;
  }
}

void GameMode::handleFilm(const InputFrame& frame) {
  if (skips(frame, options_.autopilot)) {
    logLine("Film %s übersprungen", flow_.currentFilm.c_str());
    flow_.filmDone();
  } else if (film_) {
    if (frame.time - filmStart_ >= film_->durationSeconds()) flow_.filmDone();
  } else if (filmFailed_) {
    flow_.filmDone();
  }
}

void GameMode::handleGame(InputFrame& frame, std::int32_t ticks, const ScriptFlags& flags) {
  // In a direct run Escape closes the window instead; an open panel takes
  // it for itself.
  const bool panelTakes = game_ && game_->panelTakesEscape();
  if (frame.keyPressed[vk::kEscape] && !options_.direct && !panelTakes) {
    renderGameAndPreview(frame);
    flow_.back();
    gameMenu_->reset(false, flow_.saveAllowed && game_ && canSaveGame(game_->world()));
    return;
  }
  if (flags.chronicler) {
    renderGameAndPreview(frame);
    flow_.openSaveFromGame();
    openSlotMenu(kSlotMenuSave);
    return;
  }
  if (flags.end) {
    flow_.endGame();
    return;
  }
  if (!game_) return;

  World& world = game_->world();
  for (const InputEvent& entry : queuedEntries_) {
    try {
      InputScript::applyWorldEvent(world, entry, frame);
    } catch (const std::exception& e) {
      logLine("Eingabefolge: %s", e.what());
    }
  }
  queuedEntries_.clear();

  game_->update(frame, ticks);
  if (world.roomChangeCount != roomChangesSeen_) restartTimeline();
  snapshots_.update(world);

  if (world.storyState.openSaveScreen != 0) {
    world.storyState.openSaveScreen = 0;
    if (!options_.autopilot) {
      renderGameAndPreview(frame);
      flow_.openSaveFromGame();
      openSlotMenu(kSlotMenuSave);
    }
  }

  if (!movies_.filmName.empty()) {
    flow_.playFilmInGame(movies_.filmName);
    movies_.filmName.clear();
  } else if (movies_.endRequested) {
    movies_.endRequested = false;
    flow_.endGame();
    return;
  }

  if (!options_.direct && (flags.die || game_->isDefeated() || partyWiped(world))) {
    flow_.partyDefeated();
    gameMenu_->reset(true, false);
  }
}

void GameMode::handleCredits(const InputFrame& frame, std::int32_t ticks) {
  if (options_.autopilot || (creditsTicks_ >= kCreditsSkipDelayTicks && skips(frame, false))) {
    logLine("Abspann übersprungen");
    flow_.creditsDone();
  } else if (credits_) {
    for (std::int32_t i = 0; i < ticks; ++i) credits_->tick();
    creditsTicks_ += ticks;
    if (credits_->finished()) flow_.creditsDone();
  }
}

void GameMode::runFlowCommands(double time) {
  for (const FlowCommand& command : flow_.takeCommands()) {
    switch (command.kind) {
      case kFlowPlayFilm: playFilm(command.film, time); break;
      case kFlowNewGame: startNewGame(); break;
      case kFlowLoadSlot: loadSlot(command.slot); break;
      case kFlowLeaveGame: leaveGame(); break;
      case kFlowQuit: running_ = false; break;
      case kFlowFilmFinished:
        if (game_) game_->world().finishFilm();
        restartTimeline();
        break;
      default: break;
    }
  }
  if (flow_.state != kFlowFilm) film_.reset();
  updateCredits();
  // A direct run ends where it would return to the title menu.
  if (options_.direct && flow_.state == kFlowMainMenu) running_ = false;
  if (flow_.state != lastLoggedState_) {
    logLine("Ablauf: %s (Takt %llu)", flowStateName(flow_.state), static_cast<unsigned long long>(timeline_.tick));
    lastLoggedState_ = flow_.state;
  }
}

void GameMode::playFilm(const std::string& name, double time) {
  film_.reset();
  filmFailed_ = false;
  try {
    // No sound output is attached: films in the game flow play silent.
    film_ = screens_->film(root_, name);
    filmStart_ = time;
    logLine("Film %s", name.c_str());
  } catch (const std::exception& e) {
    logLine("Film %s: %s", name.c_str(), e.what());
    filmFailed_ = true;
  }
}

void GameMode::startNewGame() {
  stopSound();
  game_ = makeSession();
  configureSession(*game_);
  game_->start(options_.start);
  if (options_.start.loadFile.empty()) {
    const World& world = game_->world();
    logLine("Neues Spiel in %s", world.room ? world.room->name.c_str() : "");
  }
  restartTimeline();
}

// The save's checks pass before the running game's sound stops, so that a
// load that fails leaves that game as it was, sound and all.
void GameMode::loadSlot(std::int32_t slot) {
  try {
    const SaveGame save = saveStore_.readSlot(slot);
    std::unique_ptr<GameSession> game = makeSession();
    game->loadState(save.sessionState, [this] { stopSound(); });
    game_ = std::move(game);
    configureSession(*game_);
    logLine("Spielstand %d geladen: \"%s\", %s, Takt %lld", slot + 1, krv::latin1ToUtf8(save.name).c_str(), save.roomName.c_str(),
            static_cast<long long>(save.tick));
    restartTimeline();
  } catch (const std::exception& e) {
    logLine("Laden: %s", e.what());
    flow_.loadFailed();
    openSlotMenu(kSlotMenuLoad);
    slotMenu_->setMessage(e.what());
  }
}

void GameMode::updateCredits() {
  if (flow_.state == kFlowCredits && !credits_) {
    try {
      credits_ = screens_->credits(root_);
      creditsTicks_ = 0;
      if (sound_ != nullptr) sound_->playMusic("credits", 1.0f, false);
    } catch (const std::exception& e) {
      logLine("Abspann: %s", e.what());
      flow_.creditsDone();
    }
  } else if (flow_.state != kFlowCredits && credits_) {
    credits_.reset();
    stopSound();
  }
}

void GameMode::renderGameAndPreview(const InputFrame& frame) {
  if (!game_) return;
  game_->render(frame_, frame, false);
  const std::uint32_t* pixels = frame_.pixels();
  preview_ = downscalePreview({pixels, pixels + static_cast<std::size_t>(frame_.width()) * frame_.height()},
                              frame_.width(), frame_.height(), kPreviewWidth, kPreviewHeight);
}

void GameMode::saveSettingsIfUsed() {
  if (!settingsInUse_) return;
  try {
    if (settingsDamaged_) {
      // The rewrite drops the lines the reader could not take; keep them.
      backupSettingsFile(options_.iniPath);
      logLine("Einstellungen: beschädigte Datei gesichert als %s", (options_.iniPath + ".bak").c_str());
      settingsDamaged_ = false;
    }
    saveSettings(options_.iniPath, settings_);
  } catch (const std::exception& e) {
    logLine("Einstellungen: %s", e.what());
  }
}

void GameMode::restartTimeline() { timeline_.restart(); }

void GameMode::leaveGame() {
  stopSound();
  if (game_) {
    game_->logRunEnd();
    game_.reset();
  }
}

void GameMode::stopSound() {
  if (sound_ == nullptr) return;
  sound_->stopAll();
  sound_->pauseEffects(false);
}

bool GameMode::modernControls() const {
  return options_.controls == "modern" || (settings_.controls == 1 && !settings_.faithfulMode);
}

std::unique_ptr<GameSession> GameMode::makeSession() {
  return std::make_unique<GameSession>(root_, sound_, WorldRules{}, sessionTools_ ? sessionTools_() : nullptr);
}

void GameMode::configureSession(GameSession& game) {
  game.displayFlag = settings_.options.energyDisplayAlways;
  game.setControls(modernControls(), options_.magicModern);
  game.setCombatBot(options_.combatBot);
  game.setAutopilot(options_.autopilot);
  game.setSpeed(options_.speed);
  // A headless run draws its frames on its own thread; a shown game uses
  // the cores there are, up to eight.
  game.setFrameThreads(options_.headless ? 1 : usableCores(kMostFrameThreads));
  movies_.filmName.clear();
  movies_.endRequested = false;
  game.world().setMovieSink(&movies_);
}

}  // namespace halvex::game

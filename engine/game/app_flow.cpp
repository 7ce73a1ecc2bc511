/*
 * Carries out AppFlow's state machine. Each operation checks the current state, sets the next one
 * and may queue a FlowCommand through push for the game mode to collect with takeCommands. Films
 * run through a first-in first-out queue: start and playFilmInGame fill it and set returnState,
 * and nextFilm plays one film per call until the queue is empty, then enters returnState.
 * loadReturnState and saveFromGame record where the load and save pages lead back to.
 */
#include "engine/game/app_flow.h"

#include <utility>

namespace halvex::game {

const char* flowStateName(FlowState state) {
  switch (state) {
    case kFlowFilm: return "Film";
    case kFlowMainMenu: return "Hauptmenü";
    case kFlowLoadFromMenu: return "Laden (Hauptmenü)";
    case kFlowMenuOptions: return "Optionen (Hauptmenü)";
    case kFlowGame: return "Spiel";
    case kFlowGameMenu: return "Spielmenü";
    case kFlowSave: return "Speichern";
    case kFlowLoadInGame: return "Laden (Spiel)";
    case kFlowGameOptions: return "Optionen (Spiel)";
    case kFlowDefeated: return "Gruppe besiegt";
    case kFlowCredits: return "Abspann";
    case kFlowEnd: return "Ende";
    default: return "?";
  }
}

// The AVI films come first and the Smacker film is always last.
std::vector<std::string> introFilms(bool playIntroAvis) {
  std::vector<std::string> names;
  if (playIntroAvis) {
    names.emplace_back("intro/info.avi");
    names.emplace_back("intro/intro.avi");
  }
  names.emplace_back("intro/halvex2.smk");
  return names;
}

void AppFlow::push(std::int32_t kind, std::int32_t slot, std::string film) {
  commands.push_back(FlowCommand{kind, slot, std::move(film)});
}

void AppFlow::start(bool playIntroAvis) {
  inGame = false;
  filmInGame = false;
  // Any films still queued are dropped, not kept before the intro.
  films.clear();
  for (std::string& name : introFilms(playIntroAvis)) films.push_back(std::move(name));
  returnState = kFlowMainMenu;
  nextFilm();
}

void AppFlow::nextFilm() {
  if (!films.empty()) {
    // The name is copied before the pop so that currentFilm stays valid.
    currentFilm = films.front();
    films.pop_front();
    state = kFlowFilm;
    push(kFlowPlayFilm, -1, currentFilm);
    return;
  }
  currentFilm.clear();
  // The end is reported once, when the queue runs dry, and only for a film the game asked for; the
  // intro films end without a command.
  if (filmInGame) {
    filmInGame = false;
    push(kFlowFilmFinished);
  }
  // After the intro this is the title menu, after an in-game film the game.
  state = returnState;
}

void AppFlow::filmDone() {
  // A film end reported outside the film state is ignored.
  if (state == kFlowFilm) nextFilm();
}

void AppFlow::newGame() {
  if (state != kFlowMainMenu) return;
  inGame = true;
  push(kFlowNewGame);
  state = kFlowGame;
}

void AppFlow::loadSlot(std::int32_t slot) {
  if (state != kFlowLoadFromMenu && state != kFlowLoadInGame) return;
  push(kFlowLoadSlot, slot);
  // The flow enters the game before the load result is known; loadFailed undoes this.
  inGame = true;
  state = kFlowGame;
}

void AppFlow::loadFailed() {
  // This uses the page the load was opened from. Only from the title menu is inGame cleared,
  // because loadSlot set it.
  if (loadReturnState == kFlowMainMenu) {
    inGame = false;
    state = kFlowLoadFromMenu;
  } else {
    state = kFlowLoadInGame;
  }
}

void AppFlow::openLoad() {
  if (state == kFlowMainMenu) {
    loadReturnState = kFlowMainMenu;
    state = kFlowLoadFromMenu;
  } else if (state == kFlowGameMenu || state == kFlowDefeated) {
    // The game menu or the defeat screen is kept, so that closing the in-game load page goes back
    // there.
    loadReturnState = state;
    state = kFlowLoadInGame;
  }
}

void AppFlow::openOptions() {
  if (state == kFlowMainMenu) {
    state = kFlowMenuOptions;
  } else if (state == kFlowGameMenu) {
    state = kFlowGameOptions;
  }
}

void AppFlow::openSaveFromGame() {
  if (state != kFlowGame) return;
  saveFromGame = true;
  state = kFlowSave;
}

void AppFlow::openSaveFromMenu() {
  if (state != kFlowGameMenu || !saveAllowed) return;
  saveFromGame = false;
  state = kFlowSave;
}

void AppFlow::saveDone() {
  if (state == kFlowSave) state = saveFromGame ? kFlowGame : kFlowGameMenu;
}

void AppFlow::resumeGame() {
  if (state == kFlowGameMenu) state = kFlowGame;
}

void AppFlow::closePage() {
  switch (state) {
    case kFlowLoadFromMenu:
    case kFlowMenuOptions: state = kFlowMainMenu; break;
    // Closing the save page leads to the same place as saveDone.
    case kFlowSave: state = saveFromGame ? kFlowGame : kFlowGameMenu; break;
    case kFlowLoadInGame: state = loadReturnState; break;
    case kFlowGameOptions: state = kFlowGameMenu; break;
    default: break;
  }
}

void AppFlow::back() {
  switch (state) {
    // In a film, back skips to the next queued film or leaves the films.
    case kFlowFilm: nextFilm(); break;
    case kFlowGame: state = kFlowGameMenu; break;
    case kFlowGameMenu: state = kFlowGame; break;
    case kFlowCredits: state = kFlowMainMenu; break;
    // The pages go through closePage; in every other state nothing happens.
    default: closePage(); break;
  }
}

void AppFlow::partyDefeated() {
  if (state == kFlowGame) state = kFlowDefeated;
}

void AppFlow::toMainMenu() {
  if (state != kFlowGameMenu && state != kFlowDefeated) return;
  push(kFlowLeaveGame);
  inGame = false;
  state = kFlowMainMenu;
}

void AppFlow::endGame() {
  if (state != kFlowGame) return;
  push(kFlowLeaveGame);
  inGame = false;
  // Dropping the queue and the flag keeps a pending in-game film from playing or reporting after
  // the credits.
  filmInGame = false;
  films.clear();
  state = kFlowCredits;
}

void AppFlow::creditsDone() {
  if (state == kFlowCredits) state = kFlowMainMenu;
}

void AppFlow::playFilmInGame(const std::string& name) {
  if (state != kFlowGame) return;
  // The queue is replaced by just this film.
  films.clear();
  films.push_back(name);
  returnState = kFlowGame;
  filmInGame = true;
  nextFilm();
}

void AppFlow::quit() {
  // A running game is left first, so the leave command comes before quit.
  if (inGame) push(kFlowLeaveGame);
  inGame = false;
  push(kFlowQuit);
  state = kFlowEnd;
}

// The commands are handed over and the member is left empty in one step.
std::vector<FlowCommand> AppFlow::takeCommands() { return std::exchange(commands, {}); }

}  // namespace halvex::game

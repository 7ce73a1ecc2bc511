#pragma once
// Where the player is: films, the title menu, the game, the in-game menus,
// the save and load pages, the defeat screen and the credits. AppFlow only
// keeps that state; the game mode offers each tick's input to the screen of
// the current state, calls the operation the screen's answer asks for, and
// then carries out the commands the flow queued (play a film, start, load
// or leave a game, quit).
//
// Each operation acts only in the states its comment names and does
// nothing in any other.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace halvex::game {

using FlowState = std::int32_t;
inline constexpr FlowState kFlowFilm = 0;
inline constexpr FlowState kFlowMainMenu = 1;
inline constexpr FlowState kFlowLoadFromMenu = 2;
inline constexpr FlowState kFlowMenuOptions = 3;
inline constexpr FlowState kFlowGame = 4;
inline constexpr FlowState kFlowGameMenu = 5;
inline constexpr FlowState kFlowSave = 6;
inline constexpr FlowState kFlowLoadInGame = 7;
inline constexpr FlowState kFlowGameOptions = 8;
inline constexpr FlowState kFlowDefeated = 9;
inline constexpr FlowState kFlowCredits = 10;
inline constexpr FlowState kFlowEnd = 11;

// The state's name for the log; "?" for a value that is no state.
const char* flowStateName(FlowState state);

enum FlowCommandKind : std::int32_t {
  kFlowPlayFilm = 0,  // film set
  kFlowNewGame = 1,
  kFlowLoadSlot = 2,  // slot set
  kFlowLeaveGame = 3,
  kFlowQuit = 4,
  kFlowFilmFinished = 5,
};

struct FlowCommand {
  std::int32_t kind = kFlowPlayFilm;
  std::int32_t slot = -1;  // -1 for kinds without a slot
  std::string film;        // empty for kinds without a film

  bool operator==(const FlowCommand&) const = default;
};

// "intro/info.avi" and "intro/intro.avi" when the AVI films are wanted,
// then always "intro/halvex2.smk".
std::vector<std::string> introFilms(bool playIntroAvis);

class AppFlow {
 public:
  // Any state: the intro films queued, returning to the title menu.
  void start(bool playIntroAvis);
  // Any state: the next queued film (state 0), else back to the return
  // state, reporting the end of a film the game asked for.
  void nextFilm();
  void filmDone();                        // 0
  void newGame();                         // 1
  void loadSlot(std::int32_t slot);       // 2, 7
  void loadFailed();                      // any: back to the load page
  void openLoad();                        // 1, 5, 9
  void openOptions();                     // 1, 5
  void openSaveFromGame();                // 4
  void openSaveFromMenu();                // 5, and only when saving is allowed
  void saveDone();                        // 6
  void resumeGame();                      // 5
  void closePage();                       // 2, 3, 6, 7, 8
  void back();                            // 0, 2 to 8, 10
  void partyDefeated();                   // 4
  void toMainMenu();                      // 5, 9
  void endGame();                         // 4
  void creditsDone();                     // 10
  void playFilmInGame(const std::string& name);  // 4
  void quit();                            // any
  // The queued commands, in order; the queue is left empty.
  std::vector<FlowCommand> takeCommands();

  FlowState state = kFlowMainMenu;
  std::deque<std::string> films;  // still to play, first in first out
  std::string currentFilm;
  FlowState returnState = kFlowMainMenu;  // entered when the films run out
  bool inGame = false;
  bool saveFromGame = false;  // the save page was opened by the game itself
  bool filmInGame = false;    // the queued film was asked for by the game
  FlowState loadReturnState = kFlowMainMenu;  // 1, 5 or 9
  bool saveAllowed = false;   // saving from the game menu
  std::vector<FlowCommand> commands;

 private:
  void push(std::int32_t kind, std::int32_t slot = -1, std::string film = {});
};

}  // namespace halvex::game

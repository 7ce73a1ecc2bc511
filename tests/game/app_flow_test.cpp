// The application flow as a table: a state, an operation, the state it
// leads to and the commands it queues.

#include "engine/game/app_flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace halvex::game;

// One row of the table. The state is assigned directly, setUp adjusts the flow, operation runs,
// and then the resulting state and the kinds of the queued commands are compared.
struct FlowCase {
  const char* name;
  std::function<void(AppFlow&)> setUp;  // after the state is set
  FlowState from;
  std::function<void(AppFlow&)> operation;
  FlowState to;
  std::vector<std::int32_t> commands;  // kinds, in order
};

// Being in a game changes what some operations queue. Quitting from the game menu queues
// kFlowLeaveGame before kFlowQuit, while quitting from the title queues kFlowQuit alone.
void inGame(AppFlow& flow) { flow.inGame = true; }
void nothing(AppFlow&) {}

TEST(AppFlow, TransitionsAndTheirCommands) {
  const FlowCase cases[] = {
      {"start from the title", nothing, kFlowMainMenu, [](AppFlow& f) { f.newGame(); }, kFlowGame, {kFlowNewGame}},
      {"start only from the title", nothing, kFlowGameMenu, [](AppFlow& f) { f.newGame(); }, kFlowGameMenu, {}},
      {"quit from the title", nothing, kFlowMainMenu, [](AppFlow& f) { f.quit(); }, kFlowEnd, {kFlowQuit}},
      {"quit from the game menu", inGame, kFlowGameMenu, [](AppFlow& f) { f.quit(); }, kFlowEnd,
       {kFlowLeaveGame, kFlowQuit}},
      {"Escape in the game", inGame, kFlowGame, [](AppFlow& f) { f.back(); }, kFlowGameMenu, {}},
      {"Escape in the game menu", inGame, kFlowGameMenu, [](AppFlow& f) { f.back(); }, kFlowGame, {}},
      {"back does nothing on the title", nothing, kFlowMainMenu, [](AppFlow& f) { f.back(); }, kFlowMainMenu, {}},
      {"back from the credits", nothing, kFlowCredits, [](AppFlow& f) { f.back(); }, kFlowMainMenu, {}},
      {"end of the game", inGame, kFlowGame, [](AppFlow& f) { f.endGame(); }, kFlowCredits, {kFlowLeaveGame}},
      {"end only in the game", inGame, kFlowGameMenu, [](AppFlow& f) { f.endGame(); }, kFlowGameMenu, {}},
      {"credits done", nothing, kFlowCredits, [](AppFlow& f) { f.creditsDone(); }, kFlowMainMenu, {}},
      {"party defeated", inGame, kFlowGame, [](AppFlow& f) { f.partyDefeated(); }, kFlowDefeated, {}},
      {"main menu from the defeat", inGame, kFlowDefeated, [](AppFlow& f) { f.toMainMenu(); }, kFlowMainMenu,
       {kFlowLeaveGame}},
      {"load page of the defeat returns there", inGame, kFlowDefeated,
       [](AppFlow& f) {
         // Closing the load page returns to the state it was opened from, here the defeat.
         f.openLoad();
         f.closePage();
       },
       kFlowDefeated, {}},
      {"load page of the title", nothing, kFlowMainMenu, [](AppFlow& f) { f.openLoad(); }, kFlowLoadFromMenu, {}},
      {"load a slot", nothing, kFlowLoadFromMenu, [](AppFlow& f) { f.loadSlot(3); }, kFlowGame, {kFlowLoadSlot}},
      {"a failed load from the title", nothing, kFlowLoadFromMenu,
       [](AppFlow& f) {
         // A failed load stays on the load page, yet the kFlowLoadSlot already queued remains.
         f.loadSlot(3);
         f.loadFailed();
       },
       kFlowLoadFromMenu, {kFlowLoadSlot}},
      {"a failed load from the game menu", inGame, kFlowGameMenu,
       [](AppFlow& f) {
         // Opened from the game menu, the load page is kFlowLoadInGame, and a failed load stays
         // there.
         f.openLoad();
         f.loadSlot(0);
         f.loadFailed();
       },
       kFlowLoadInGame, {kFlowLoadSlot}},
      {"options of the title", nothing, kFlowMainMenu, [](AppFlow& f) { f.openOptions(); }, kFlowMenuOptions, {}},
      {"options of the game", inGame, kFlowGameMenu,
       [](AppFlow& f) {
         f.openOptions();
         f.closePage();
       },
       kFlowGameMenu, {}},
      {"the game's save page returns to the game", inGame, kFlowGame,
       [](AppFlow& f) {
         // Saving from the game returns to the game, not the game menu.
         f.openSaveFromGame();
         f.saveDone();
       },
       kFlowGame, {}},
      {"the menu's save page returns to the menu", [](AppFlow& f) { f.saveAllowed = true; }, kFlowGameMenu,
       [](AppFlow& f) {
         // setUp allows saving but does not set inGame; the next row shows the page refused
         // without that permission.
         f.openSaveFromMenu();
         f.closePage();
       },
       kFlowGameMenu, {}},
      {"no save page while saving is not allowed", nothing, kFlowGameMenu, [](AppFlow& f) { f.openSaveFromMenu(); },
       kFlowGameMenu, {}},
      {"resume", inGame, kFlowGameMenu, [](AppFlow& f) { f.resumeGame(); }, kFlowGame, {}},
      {"a film of the game", inGame, kFlowGame, [](AppFlow& f) { f.playFilmInGame("intro/x.smk"); }, kFlowFilm,
       {kFlowPlayFilm}},
      {"a film of the game ends back in the game", inGame, kFlowGame,
       [](AppFlow& f) {
         // Ending a film of the game queues kFlowFilmFinished after kFlowPlayFilm and returns to
         // the game.
         f.playFilmInGame("intro/x.smk");
         f.filmDone();
       },
       kFlowGame, {kFlowPlayFilm, kFlowFilmFinished}},
      {"Escape skips a film of the game", inGame, kFlowGame,
       [](AppFlow& f) {
         // back during the film acts like filmDone: the same state and the same two commands.
         f.playFilmInGame("intro/a.smk");
         f.back();
       },
       kFlowGame, {kFlowPlayFilm, kFlowFilmFinished}},
  };
  // Each row gets a fresh AppFlow, so no state or queued command leaks between rows.
  for (const FlowCase& c : cases) {
    AppFlow flow;
    flow.state = c.from;
    c.setUp(flow);
    c.operation(flow);
    EXPECT_EQ(flow.state, c.to) << c.name;
    std::vector<std::int32_t> kinds;
    // takeCommands drains the queue, as the check that commands is empty afterwards confirms.
    for (const FlowCommand& command : flow.takeCommands()) kinds.push_back(command.kind);
    EXPECT_EQ(kinds, c.commands) << c.name;
    EXPECT_TRUE(flow.commands.empty()) << c.name;
  }
}

TEST(AppFlow, IntroFilmsPlayInOrderThenTheTitle) {
  AppFlow flow;
  // With true, three intro films play. Each filmDone moves to the next one, and the title follows
  // the last.
  flow.start(true);
  std::vector<std::string> played;
  while (flow.state == kFlowFilm) {
    played.push_back(flow.currentFilm);
    flow.filmDone();
  }
  EXPECT_EQ(played, (std::vector<std::string>{"intro/info.avi", "intro/intro.avi", "intro/halvex2.smk"}));
  EXPECT_EQ(flow.state, kFlowMainMenu);
  const std::vector<FlowCommand> commands = flow.takeCommands();
  ASSERT_EQ(commands.size(), 3u);
  // Only the third command is compared in full. The queue was not drained before start(false)
  // below.
  EXPECT_EQ(commands[2], (FlowCommand{kFlowPlayFilm, -1, "intro/halvex2.smk"}));

  // With false, the flow leaves no films pending, and currentFilm is still the last intro film.
  flow.start(false);
  EXPECT_EQ(flow.currentFilm, "intro/halvex2.smk");
  EXPECT_TRUE(flow.films.empty());
}

}  // namespace

#pragma once
// Play: save, find the engine beside the launcher and start it with the
// request's arguments.

#include <functional>
#include <string>

#include "common/game_folder_check.h"
#include "launcher/model/launcher_messages.h"
#include "launcher/model/launcher_model.h"

namespace halvex::launcher {

// The engine beside the launcher: "korvel" in the folder, else "halvex",
// whatever kind of file or folder carries the name; empty when there is
// neither.
std::string findEngine(const std::string& folder);

// What the folder field's status line and Play say of a folder the check
// does not take for the game (status 0, a folder named): when a required
// file could not be looked at or opened, "Cannot read the Halvex folder ("
// + the file + ": " + the system's reason + ")."; else "Not a Halvex
// folder (missing: " + the file + ").".
std::string notAGameFolderText(const GameFolderCheck& check);

// Runs the save step first (it reports its own failures; the start goes on
// regardless), then starts the engine from the model's folder with the
// arguments of buildEngineCommandLine for the request and the model's
// halvex.ini, split by the Windows rules: no shell, the launcher's folder
// as current folder, nothing waited for. The request is read after the
// save step; its game folder is checked and passed as gameFolderOf gives
// it, so a relative one is the same folder for both. A missing engine, a start room that does not look like
// "area/room", a game folder the check does not take for the game
// (notAGameFolderText; one of an unknown version is taken) and a failed
// start are shown (the start room as a warning, the others as errors) and
// start nothing. No game folder at all is no refusal: the engine then
// looks in its own folder. True when the engine was started; the launcher
// then closes.
bool startEngine(const LauncherModel& model, const std::function<void()>& save, const ShowMessage& show);

}  // namespace halvex::launcher

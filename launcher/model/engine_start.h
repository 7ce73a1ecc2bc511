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

// What the folder field's status line and Play say of a game folder whose
// check could not look at a required file: "Cannot read the Halvex folder
// (" + the file + ": " + the system's reason + ").".
std::string unreadableGameFolderText(const GameFolderCheck& check);

// Runs the save step first (it reports its own failures; the start goes on
// regardless), then starts the engine from the model's folder with the
// arguments of buildEngineCommandLine for the request and the model's
// halvex.ini, split by the Windows rules: no shell, the launcher's folder
// as current folder, nothing waited for. The request is read after the
// save step. A missing engine, a start room that does not look like
// "area/room", a game folder that cannot be read (unreadableGameFolderText)
// and a failed start are shown (the start room as a warning, the others as
// errors) and start nothing. True when the engine was
// started; the launcher then closes.
bool startEngine(const LauncherModel& model, const std::function<void()>& save, const ShowMessage& show);

}  // namespace halvex::launcher

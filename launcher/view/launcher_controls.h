#pragma once
// Between the launcher's controls and its model: the settings pages and
// Settings, the folder, start and switch controls and the LaunchRequest.

#include <string>

#include "launcher/view/launcher_view.h"

namespace halvex::launcher {

// The settings pages into the settings. Lists without a pick give 0; the
// settings no control shows keep their values.
void readSettingsControls(LauncherState& state);
void fillSettingsControls(LauncherState& state);

// The game folder, start room, new-game box, every switch (a flag "1" or "",
// a value or list its edit's text) and the extra text into the request.
void readRequestControls(LauncherState& state);
// The reverse: a flag's box checked for exactly "1", a missing entry empty.
void fillRequestControls(LauncherState& state);

// A control's text, at most 1023 characters.
std::string controlText(const LauncherView& view, int id);

// The status line under the folder field, from the game-folder check of
// the folder as gameFolderOf gives it.
void updateFolderStatus(LauncherState& state);

// Save: the controls into the state, then both files written.
void saveLauncherState(LauncherState& state);

}  // namespace halvex::launcher

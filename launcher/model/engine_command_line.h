#pragma once
// The engine's arguments for a launch request.

#include <string>

#include "launcher/model/launcher_model.h"

namespace halvex::launcher {

// True for "area/room": not empty, only ASCII letters, digits, "_" and
// exactly one "/", which is neither first nor last.
bool isAreaRoomName(const std::string& room);

// The engine's arguments as one command-line text (Windows splitting
// rules), starting with the mode word, without the program and without a
// leading blank:
// 1. "-showcase" when that switch is "1"; else "-game <room>" when the room
//    passes isAreaRoomName; else "-game" for a new game; else "-shell".
// 2. " -data " and the quoted game folder, when there is one.
// 3. In a direct run (the mode word -game, or a -load file) without an -ini
//    switch of its own: " -ini " and the quoted settingsPath, when it is
//    not empty. A direct run reads no settings file unless one is named,
//    and so the player's settings reach it only this way. Then, in a
//    direct run with or without an -ini switch of its own, " -scale " and
//    windowFactor, when that is above 1 and the request has no -scale of
//    its own: a direct run takes no window size from any settings file and
//    opens at 1× without it.
// 4. The switches in table order (in showcase mode only -mute and the
//    "-showcase-" options, outside it everything but the "-showcase-"
//    options, which only the showcase takes): a flag when it is "1"; a
//    value switch with its value; a list switch once before each of its
//    words. Values go through quoteIfNeeded; empty values add nothing.
// 5. Outside showcase mode the extra text exactly as typed, transient
//    switches and all.
std::string buildEngineCommandLine(const LaunchRequest& request, const std::string& settingsPath,
                                   int windowFactor = 0);

}  // namespace halvex::launcher

#pragma once
// The engine's arguments for a launch request.

#include <string>

#include "launcher/launcher_state.h"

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
// 3. The switches in table order (in showcase mode only -mute and the
//    "-showcase-" options): a flag when it is "1"; a value switch with its
//    value; a list switch once before each of its words. Values go through
//    quoteIfNeeded; empty values add nothing.
// 4. Outside showcase mode the extra text exactly as typed, transient
//    switches and all.
std::string buildEngineCommandLine(const LaunchRequest& request);

}  // namespace halvex::launcher

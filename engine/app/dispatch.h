#pragma once
// Program start: background marking and the choice of the mode.

#include "platform/process.h"

namespace halvex {

enum class EngineMode { Showcase, Game, UiDemo, GameData, Viewer };

// True when an argument from index 1 on is exactly one of "-shot", "-quit",
// "-quit-tick", "-headless", "-input" or "-background".
bool isBackgroundCommandLine(const krv::platform::ArgList& args = krv::platform::processArguments());

// True for no arguments, or when every argument is "-skipintro",
// "-playintro" or "-data" with its folder, or when any argument is
// "-shell", "-game" or "-load".
bool isGameCommandLine(const krv::platform::ArgList& args = krv::platform::processArguments());

// True when an argument from index 1 on is exactly "-gamedata".
bool hasGameDataOption(const krv::platform::ArgList& args = krv::platform::processArguments());

// The mode the command line selects; the first match wins.
EngineMode chooseMode(const krv::platform::ArgList& args);

// True unless "-quit", "-quit-tick", "-headless" or "-showcase" is given:
// only then does a failure show the error box.
bool showsErrorBox(const krv::platform::ArgList& args);

// Marks background runs, then runs the chosen mode and returns its exit code.
int dispatchMode();

// The program's entry behind main: prints the usage for --help or -h and
// does nothing else; else runs dispatchMode inside the one
// handler that logs "Fehler: %s" (in halvex.log too, opened for it when the
// mode failed before opening it), shows the error box where wanted and
// answers 1.
int runEngine();

}  // namespace halvex

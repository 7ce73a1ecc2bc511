#pragma once
// The script trace: one room's script run outside the game against the
// do-nothing NullApi, every script-function call written to the log, then
// the interpreter's statistics.

#include <string>

#include "engine/core/data_root.h"
#include "engine/script/script_vm.h"

namespace halvex {

// What the call observer of a trace knows: the interpreter (to format
// values), the room text and the tick being run (0 during script 0).
struct ScriptTraceObserver {
  const ScriptVm& vm;
  std::string roomSpec;
  int tick = 0;
};

// Logs "Skript <room> Takt <tick> S<script> <number> name(arguments) =
// result"; a number outside the table is named "fn_<number>".
void traceScriptCall(const ScriptTraceObserver& observer, const ScriptVm::CallTrace& call);

// Runs script 0 of levels/<area>/<room>/<room>.sct, then `ticks` ticks of
// script 1, logging a header line, every call and a summary. roomSpec is
// "area/room" (the room is everything after the first '/'). Throws
// "-script-trace erwartet gebiet/raum, nicht <roomSpec>" without a '/';
// read and parse errors pass to the caller.
void runScriptTrace(const DataRoot& dataRoot, const std::string& roomSpec, int ticks);

}  // namespace halvex

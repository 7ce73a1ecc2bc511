/*
 * Runs one room's script outside the game and logs each script-function call. runScriptTrace
 * splits the room text, reads and parses the room's .sct file, and loads it into a ScriptVm built
 * on a NullApi and fresh GameVariables. It then installs an observer that hands each call to
 * traceScriptCall. The ScriptTraceObserver is shared by reference between the tick loop and that
 * observer, so each logged line carries the tick being run. Script 0 runs with tick 0, then script
 * 1 runs once per tick, and a summary of the VM counters and two room words ends the run.
 */
#include "engine/tools/viewers/script_trace.h"

#include <stdexcept>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/script/game_variables.h"
#include "engine/script/null_api.h"
#include "engine/script/script_function_table.h"
#include "engine/script/sct_file.h"

namespace halvex {
namespace {

std::string functionName(std::uint32_t function) {
  const ScriptFunctionInfo* info = scriptFunctionInfo(function);
  // A number the function table does not know is logged by number, e.g. 17 becomes fn_17.
  return info ? info->name : "fn_" + std::to_string(function);
}

}  // namespace

void traceScriptCall(const ScriptTraceObserver& observer, const ScriptVm::CallTrace& call) {
  std::string text = functionName(call.function) + "(";
  for (std::uint32_t i = 0; i < call.count; ++i) {
    if (i > 0) text += ", ";
    text += observer.vm.formatValue(call.arguments[i]);
  }
  text += ") = " + observer.vm.formatValue(call.result);
  logLine("Skript %s Takt %3d S%-2d %3u %s", observer.roomSpec.c_str(), observer.tick, call.script, call.function,
          text.c_str());
}

void runScriptTrace(const DataRoot& dataRoot, const std::string& roomSpec, int ticks) {
  // Only the first '/' splits: "town/inn" gives area "town", room "inn" and the path
  // levels/town/inn/inn.sct.
  const std::size_t slash = roomSpec.find('/');
  if (slash == std::string::npos) throw std::runtime_error("-script-trace erwartet gebiet/raum, nicht " + roomSpec);
  const std::string area = roomSpec.substr(0, slash);
  const std::string room = roomSpec.substr(slash + 1);
  const std::string dataPath = "levels/" + roomSpec + "/" + room + ".sct";
  const ByteBuffer bytes = readFile(dataRoot.path(dataPath));
  const SctFile file = loadSct(viewOf(bytes));

  NullApi api;
  GameVariables variables;
  ScriptVm vm(api, variables);
  vm.load(file, roomSpec, area);
  // The tick starts at 0, so calls made by runInit are logged as tick 0; the lambda captures the
  // observer by reference, and both live only as long as this function.
  ScriptTraceObserver observer{vm, roomSpec, 0};
  vm.setObserver([&observer](const ScriptVm::CallTrace& call) { traceScriptCall(observer, call); });

  logLine("Skript %s: %s, %zu Skripte, %u Datenwörter; Skript 0, dann %d Takte Skript 1 gegen die NullApi",
          roomSpec.c_str(), dataPath.c_str(), file.scripts.size(), file.dataWordCount(), ticks);
  vm.runInit();
  // Ticks count from 1, one vm.tick(1) each; a ticks value of 0 or less runs script 0 only.
  for (int t = 1; t <= ticks; ++t) {
    observer.tick = t;
    vm.tick(1);
  }
  const ScriptVmCounters& counters = vm.counters();
  logLine("Skript %s: %llu Anweisungen, %llu Aufrufe von %zu Funktionen; while-Grenze %llu, Abbruch %llu, "
          "Daten außerhalb %llu, room_state %d, is_room_cleared %d",
          roomSpec.c_str(), static_cast<unsigned long long>(counters.statementsExecuted),
          static_cast<unsigned long long>(counters.callsMade), vm.callCounts().size(),
          static_cast<unsigned long long>(counters.whileLimitHits),
          static_cast<unsigned long long>(counters.stepLimitAborts),
          static_cast<unsigned long long>(counters.dataOutside), variables.getRoomWord(roomSpec, kRoomStateKey),
          variables.getRoomWord(roomSpec, kRoomClearedKey));
}

}  // namespace halvex

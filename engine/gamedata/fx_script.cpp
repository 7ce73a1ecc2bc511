/*
 * Derives an effect script's length and its light state at a tick by scanning every step, so the
 * steps need not be sorted by tick.
 */
#include "engine/gamedata/fx_script.h"

namespace halvex {

std::int64_t fxScriptLength(const FxScript& script) {
  if (script.steps.empty()) return 0;
  std::int64_t highest = script.steps.front().tick;
  for (const FxStep& step : script.steps) {
    if (step.tick > highest) highest = step.tick;
  }
  return highest + 1;
}

FxScriptState fxScriptStateAt(const FxScript& script, std::int64_t t) {
  FxScriptState state;
  for (const FxStep& step : script.steps) {
    // A later step in list order overrides an earlier one even when its tick is lower; for
    // example, ticks 5 then 2 with t = 6 leave the tick-2 value.
    if (step.tick > t || step.args.empty()) continue;
    if (step.kind == 7) state.value7 = step.args[0];
    if (step.kind == 13) state.value13 = step.args[0];
  }
  state.finished = t >= fxScriptLength(script);
  return state;
}

}  // namespace halvex

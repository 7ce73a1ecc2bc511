#pragma once
// An effect script: a list of timed steps that drives a spell area, a
// character effect or another timed effect.

#include <cstdint>
#include <vector>

namespace halvex {

inline constexpr std::int32_t kFxLongStepKind = 6;  // five arguments, due from the start

struct FxStep {
  std::int32_t kind = 0;
  std::vector<std::int32_t> args;  // five for kind 6, one for every other kind
  std::int32_t tick = 0;           // the tick it is due at; 0 for kind 6
};

struct FxScript {
  std::int32_t first = 0;
  std::vector<FxStep> steps;
};

// The two light values of kinds 7 and 13 at a tick (-1 while none is due),
// and whether the script has run out.
struct FxScriptState {
  std::int32_t value7 = -1;
  std::int32_t value13 = -1;
  bool finished = false;
};

// The highest step tick + 1; 0 for a script without steps. 64 bits, since
// a tick may be the largest 32-bit number.
std::int64_t fxScriptLength(const FxScript& script);

// The state t ticks after the script's start: the arguments of the last
// kind-7 and kind-13 steps due by then; finished once t reaches the length.
FxScriptState fxScriptStateAt(const FxScript& script, std::int64_t t);

}  // namespace halvex

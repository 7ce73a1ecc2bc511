#pragma once
// The do-nothing script-function interface: every function forwards to the
// generic call, which counts it and answers with a plausible value, so that
// scripts run their ordinary paths without a World.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/script/game_api.h"

namespace halvex {

class ScriptVm;

class NullApi : public GameApi {
 public:
  struct CallLogEntry {
    std::uint32_t function = 0;
    std::vector<std::int32_t> arguments;
    std::int32_t result = 0;
  };

  // Handles made up for scripts: the hero's, and the handle ids answered.
  static constexpr std::int32_t kHeroHandle = 0xA00000;
  static constexpr std::int32_t kHeroHandleId = 0x10000;
  static constexpr std::int32_t kOtherHandleId = 0x20000;
  static constexpr std::uint32_t kFirstRandomSeed = 0x5EED1999;

  ScriptVm* currentVm = nullptr;  // set by the VM around each of its calls
  std::uint32_t callLogLimit = 0;
  std::vector<CallLogEntry> callLog;
  std::map<std::uint32_t, std::uint64_t> callCounts;
  std::map<std::int32_t, std::int32_t> handles;  // by handle id
  std::int32_t handleCounter = 1;
  std::uint32_t randomSeed = kFirstRandomSeed;
  std::int32_t timerStart = 0;  // script_time at the latest reset_local_timer

  // Counts the call, logs it while the log is below its limit, and answers
  // with plausibleResult.
  std::int32_t callGeneric(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) override;

  // Back to the state of a new object: no log, counts or handles, the first
  // handle and random seed, timer start 0. currentVm and callLogLimit stay.
  void reset();

  // Each forwards (its number, its arguments, their count) to callGeneric.
#define KRV_SCRIPT_FUNCTION(n, name, argc, ...) std::int32_t name KRV_SCRIPT_PARAMS_##argc override;
#include "engine/script/script_functions.def"

 protected:
  // The answer of the model; makes up handles, advances the random seed and
  // keeps the local timer.
  std::int32_t plausibleResult(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count);

 private:
  std::int32_t freshHandle();
  std::int32_t handleFor(std::int32_t id);
  std::int32_t randomizeInt(std::int32_t from, std::int32_t to);
  std::int64_t scriptTime() const;
};

}  // namespace halvex

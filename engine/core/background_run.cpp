#include "engine/core/background_run.h"

#include "platform/process.h"

namespace halvex {

bool isBackgroundRun() {
  const auto value = krv::platform::getEnv(kBackgroundVariable);
  return value && !value->empty() && *value != "0";
}

}  // namespace halvex

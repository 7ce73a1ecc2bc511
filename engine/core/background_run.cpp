/*
 * Reads the background variable and decides when a mode's loop ends by itself.
 */
#include "engine/core/background_run.h"

#include "platform/process.h"

namespace halvex {

bool isBackgroundRun() {
  const auto value = krv::platform::getEnv(kBackgroundVariable);
  return value && !value->empty() && *value != "0";
}

bool LoopEnd::reached(double now, bool screenshotTaken) const {
  // A positive quit time overrides the background rules: a background run that has one waits for
  // it, even after the screenshot.
  if (quitAt_ > 0) return now >= quitAt_;
  if (!background_) return false;
  return !screenshotWanted_ || screenshotTaken;
}

}  // namespace halvex

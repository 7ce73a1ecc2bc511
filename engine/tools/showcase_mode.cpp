/*
 * Detects the -showcase argument; starting the mode opens the mode log and then calls
 * throwModeNotBuilt.
 */
#include "engine/tools/showcase_mode.h"

#include <algorithm>

#include "engine/core/mode_start.h"

namespace halvex {

bool hasShowcaseOption(const krv::platform::ArgList& args) {
  // The first entry is skipped; min keeps begin() plus one in range for an empty list.
  return std::find(args.begin() + std::min<size_t>(1, args.size()), args.end(), "-showcase") != args.end();
}

int runShowcaseMode() {
  openModeLog();
  throwModeNotBuilt("Showcase");
}

}  // namespace halvex

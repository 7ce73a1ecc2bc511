/*
 * Finds a fuzz target by its name through a linear scan of kFuzzTargets.
 */
#include "fuzz/fuzz_targets.h"

namespace halvex {

const FuzzTarget* findFuzzTarget(std::string_view name) {
  for (const FuzzTarget& target : kFuzzTargets) {
    if (target.name == name) return &target;
  }
  return nullptr;
}

}  // namespace halvex

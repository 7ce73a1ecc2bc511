#pragma once
// Golden files: committed outputs that a test compares a run with.
// KORVEL_REWRITE_GOLDEN=1 asks those tests to write them anew first.

namespace kit {

bool rewriteGolden();

}  // namespace kit

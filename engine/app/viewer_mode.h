#pragma once

namespace halvex {

// The viewer mode, run when no other mode matches; returns the exit code.
int runViewerMode();

}  // namespace halvex

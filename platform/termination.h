#pragma once
// SIGTERM, the system's request that the program end, and SIGINT (Ctrl+C
// in a terminal) while a window is open: instead of ending the process at
// once, the request is noted and the window's message queue turns it into
// its quit message, so that the mode ends as if the window had been closed
// (its log completed, its sound stopped, its own exit code). A second one
// of the same signal ends the process at once, as one did before.

namespace krv::platform {

// Catches SIGTERM and SIGINT for as long as it lives and gives the previous
// handling back afterwards. One at a time.
class TerminationCatch {
 public:
  TerminationCatch();
  ~TerminationCatch();
  TerminationCatch(const TerminationCatch&) = delete;
  TerminationCatch& operator=(const TerminationCatch&) = delete;

  // True once SIGTERM or SIGINT came while this catch lived.
  bool requested() const;
};

}  // namespace krv::platform

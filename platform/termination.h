#pragma once
// SIGTERM, the system's request that the program end, while a window is
// open: instead of ending the process at once, the request is noted and
// the window's message queue turns it into its quit message, so that the
// mode ends as if the window had been closed (its log completed, its sound
// stopped, its own exit code). A second SIGTERM ends the process at once,
// as one did before; so does Ctrl+C.

namespace krv::platform {

// Catches SIGTERM for as long as it lives and gives the previous handling
// back afterwards. One at a time.
class TerminationCatch {
 public:
  TerminationCatch();
  ~TerminationCatch();
  TerminationCatch(const TerminationCatch&) = delete;
  TerminationCatch& operator=(const TerminationCatch&) = delete;

  // True once SIGTERM came while this catch lived.
  bool requested() const;
};

}  // namespace krv::platform

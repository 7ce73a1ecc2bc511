#include "platform/termination.h"

#include <signal.h>

#include <csignal>

namespace krv::platform {

namespace {

volatile std::sig_atomic_t gRequested = 0;
struct sigaction gPrevious {};

// Notes the request; the handler resets itself, so a second SIGTERM takes
// the default way.
void onTerminate(int) { gRequested = 1; }

}  // namespace

TerminationCatch::TerminationCatch() {
  gRequested = 0;
  struct sigaction action {};
  action.sa_handler = &onTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  ::sigaction(SIGTERM, &action, &gPrevious);
}

TerminationCatch::~TerminationCatch() { ::sigaction(SIGTERM, &gPrevious, nullptr); }

bool TerminationCatch::requested() const { return gRequested != 0; }

}  // namespace krv::platform

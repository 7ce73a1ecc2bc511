#include "platform/termination.h"

#include <signal.h>

#include <array>
#include <csignal>
#include <cstddef>

namespace krv::platform {

namespace {

constexpr std::array<int, 2> kCaught = {SIGTERM, SIGINT};

volatile std::sig_atomic_t gRequested = 0;
std::array<struct sigaction, kCaught.size()> gPreviousHandlers{};

// Notes the request; the handler resets itself, so a second signal of the
// same kind takes the default way.
void onTerminate(int) { gRequested = 1; }

}  // namespace

TerminationCatch::TerminationCatch() {
  gRequested = 0;
  struct sigaction action {};
  action.sa_handler = &onTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (std::size_t i = 0; i < kCaught.size(); ++i) ::sigaction(kCaught[i], &action, &gPreviousHandlers[i]);
}

TerminationCatch::~TerminationCatch() {
  for (std::size_t i = 0; i < kCaught.size(); ++i) ::sigaction(kCaught[i], &gPreviousHandlers[i], nullptr);
}

bool TerminationCatch::requested() const { return gRequested != 0; }

}  // namespace krv::platform

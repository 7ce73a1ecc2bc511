#pragma once
// For tests of something that must never block: when the scope has not
// ended after the given seconds, SIGALRM ends the test program, so a fault
// fails the test at once instead of leaving it waiting for ever.

#include <unistd.h>

namespace kit {

class HangGuard {
 public:
  explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace kit

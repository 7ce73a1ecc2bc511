/*
 * set raises the flag under the mutex and wakes every waiter; wait tests the flag under the same
 * mutex, so a set made earlier returns true at once.
 */
#include "platform/manual_reset_event.h"

#include <chrono>

namespace krv::platform {

void ManualResetEvent::set() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    set_ = true;
  }
  // Notified after the lock is released, so woken waiters do not block on the mutex.
  changed_.notify_all();
}

bool ManualResetEvent::wait(std::uint32_t milliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate keeps spurious wakeups from ending the wait early.
  return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return set_; });
}

}  // namespace krv::platform

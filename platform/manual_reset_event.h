#pragma once
// An event that stays set once set (the engine never resets one), and a
// timed wait for it: what a thread waits on between two rounds of work to
// learn that it should end.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace krv::platform {

class ManualResetEvent {
 public:
  void set();
  // True when the event is set, at once or within the time; false when the
  // time ran out.
  bool wait(std::uint32_t milliseconds);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
};

}  // namespace krv::platform

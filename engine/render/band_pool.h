#pragma once
// A small pool of threads that share out numbered jobs: run() hands job
// numbers 0 … count − 1 to the pool's threads and the caller's and returns
// when every job is done. Which thread takes which number is left to
// chance, so the jobs must not depend on it (the room view's bands each
// write rows of their own). The threads live as long as the pool.
//
// The caller takes jobs itself and waits only for jobs that another thread
// has begun: a thread that is slow to wake (on a busy machine) finds the
// round over and goes back to sleep, so the pool never makes a round take
// longer than the caller alone would, beyond waking the threads. The
// caller waits for those jobs awake, and the threads look out for the next
// round awake for a moment before they sleep: on a busy machine being
// woken can take longer than a round.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace halvex {

// The cores this process may run on, at most `most` and at least 1.
int usableCores(int most);

class BandPool {
 public:
  // threads − 1 threads of its own (none for 1 or less): the caller of
  // run() is the last one.
  explicit BandPool(int threads);
  ~BandPool();
  BandPool(const BandPool&) = delete;
  BandPool& operator=(const BandPool&) = delete;

  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  void run(int count, const std::function<void(int)>& job);

 private:
  void work();
  // Takes job numbers of the round until none is left.
  void drain(std::uint32_t round, const std::function<void(int)>& job, int count);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  const std::function<void(int)>* job_ = nullptr;  // of round_, while it runs
  int count_ = 0;
  std::uint32_t round_ = 0;
  bool stopping_ = false;
  // The round in the high half and the next job number in the low half,
  // so that a thread that woke for an earlier round takes no number of a
  // later one.
  std::atomic<std::uint64_t> ticket_{0};
  std::atomic<int> finished_{0};  // jobs of the current round done
};

}  // namespace halvex

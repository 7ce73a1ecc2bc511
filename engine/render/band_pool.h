#pragma once
// A small pool of threads that share out numbered jobs: run() hands job
// numbers 0 … count − 1 to the pool's threads and the caller's and returns
// when every job is done. Which thread takes which number is left to
// chance, so the jobs must not depend on it (the room view's bands each
// write rows of their own). The threads live as long as the pool.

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
  // Takes job numbers until none is left.
  void drain(const std::function<void(int)>& job, int count);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;  // workers still on the current round
  std::uint64_t round_ = 0;
  bool stopping_ = false;
};

}  // namespace halvex

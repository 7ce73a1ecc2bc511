#include "engine/render/band_pool.h"

#include <algorithm>

#include <sched.h>

namespace halvex {
namespace {

// How long a thread of the pool looks out awake, in pauses of the CPU
// (some 40 ns each): about the time a band takes.
constexpr int kSpins = 4096;

void pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

int usableCores(int most) {
  int cores = 0;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) cores = CPU_COUNT(&set);
  if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, std::max(1, most));
}

BandPool::BandPool(int threads) {
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

BandPool::~BandPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void BandPool::run(int count, const std::function<void(int)>& job) {
  if (workers_.empty() || count <= 1) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  std::uint32_t round = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    round = ++round_;
    job_ = &job;
    count_ = count;
    finished_.store(0, std::memory_order_relaxed);
    ticket_.store(std::uint64_t{round} << 32, std::memory_order_release);
  }
  wake_.notify_all();
  drain(round, job, count);
  // Every number is taken; wait for the jobs other threads still run,
  // awake: they are short, and a sleeping caller could wait longer to be
  // woken on a busy machine than for the jobs.
  for (int spins = 0; finished_.load(std::memory_order_acquire) < count; ++spins) {
    if (spins < kSpins) {
      pause();
    } else {
      std::this_thread::yield();
    }
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  job_ = nullptr;
}

void BandPool::work() {
  std::uint32_t seen = 0;
  for (;;) {
    const std::function<void(int)>* job = nullptr;
    int count = 0;
    {
      // The next round often follows at once (the room view runs two a
      // frame): look out for it awake a little while before sleeping.
      for (int spins = 0; spins < kSpins && (ticket_.load(std::memory_order_acquire) >> 32) == seen; ++spins) pause();
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || (round_ != seen && job_ != nullptr); });
      if (stopping_) return;
      seen = round_;
      job = job_;
      count = count_;
    }
    drain(seen, *job, count);
  }
}

void BandPool::drain(std::uint32_t round, const std::function<void(int)>& job, int count) {
  std::uint64_t ticket = ticket_.load(std::memory_order_acquire);
  for (;;) {
    // A number is taken only while the ticket is of this round and below
    // the count; then the round's caller waits for the job, so the job
    // function is still there.
    if (static_cast<std::uint32_t>(ticket >> 32) != round) return;
    const int next = static_cast<int>(ticket & 0xFFFFFFFFu);
    if (next >= count) return;
    if (!ticket_.compare_exchange_weak(ticket, ticket + 1, std::memory_order_acq_rel, std::memory_order_acquire)) {
      continue;
    }
    job(next);
    finished_.fetch_add(1, std::memory_order_acq_rel);
    ticket = ticket_.load(std::memory_order_acquire);
  }
}

}  // namespace halvex

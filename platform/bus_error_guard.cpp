#include "platform/bus_error_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace krv::platform {

namespace {

// One guarded mapping; begin 0 is a free slot, 1 a slot being filled.
struct Slot {
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::size_t> size{0};
};

constexpr std::uintptr_t kFilling = 1;
constexpr std::size_t kSlotCount = 1024;

// The signal handler's state: it cannot take a lock, so the slots are
// atomics, filled and emptied by the mappings' owners.
Slot gSlots[kSlotCount];
struct sigaction gPreviousBusHandler {};
std::uintptr_t gPageSize = 4096;

// The handler that was installed before ours, or the default action.
void passOn(int signal, siginfo_t* info, void* context) {
  if ((gPreviousBusHandler.sa_flags & SA_SIGINFO) != 0) {
    if (gPreviousBusHandler.sa_sigaction != nullptr) gPreviousBusHandler.sa_sigaction(signal, info, context);
    return;
  }
  if (gPreviousBusHandler.sa_handler != SIG_DFL && gPreviousBusHandler.sa_handler != SIG_IGN) {
    gPreviousBusHandler.sa_handler(signal);
    return;
  }
  // Delivered with the default action once this handler returns.
  ::signal(SIGBUS, SIG_DFL);
  ::raise(SIGBUS);
}

void onBusError(int signal, siginfo_t* info, void* context) {
  // si_code above 0: raised by the kernel for an access, not sent.
  if (info != nullptr && info->si_code > 0) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Slot& slot : gSlots) {
      const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
      if (begin <= kFilling || address < begin) continue;
      const std::size_t size = slot.size.load(std::memory_order_relaxed);
      if (address - begin >= size || slot.begin.load(std::memory_order_acquire) != begin) continue;
      const std::uintptr_t page = address & ~(gPageSize - 1);
      const std::uintptr_t end = (begin + size + gPageSize - 1) & ~(gPageSize - 1);
      void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
      if (zeros != MAP_FAILED) return;  // the access is made again and reads zeros
      break;
    }
  }
  passOn(signal, info, context);
}

bool installHandler() {
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pageSize > 0) gPageSize = static_cast<std::uintptr_t>(pageSize);
  struct sigaction action {};
  action.sa_sigaction = onBusError;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  return ::sigaction(SIGBUS, &action, &gPreviousBusHandler) == 0;
}

}  // namespace

bool guardMapping(const void* begin, std::size_t size) {
  static const bool installed = installHandler();
  if (!installed || begin == nullptr || size == 0) return false;
  for (Slot& slot : gSlots) {
    std::uintptr_t expected = 0;
    if (!slot.begin.compare_exchange_strong(expected, kFilling, std::memory_order_acquire)) continue;
    slot.size.store(size, std::memory_order_relaxed);
    slot.begin.store(reinterpret_cast<std::uintptr_t>(begin), std::memory_order_release);
    return true;
  }
  return false;
}

void unguardMapping(const void* begin) {
  const auto address = reinterpret_cast<std::uintptr_t>(begin);
  for (Slot& slot : gSlots) {
    std::uintptr_t expected = address;
    if (slot.begin.compare_exchange_strong(expected, 0, std::memory_order_acq_rel)) return;
  }
}

}  // namespace krv::platform

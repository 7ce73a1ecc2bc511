#pragma once
// The largest single allocation made through operator new while a probe
// lives. The test program that links allocation_probe.cpp replaces the
// global operator new to keep that record; it is not thread-safe and is
// meant for single-threaded tests.

#include <cstddef>

namespace halvex::test {

class AllocationProbe {
 public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  std::size_t largest() const;
};

}  // namespace halvex::test

/*
 * Replaces the global operator new and delete family so that, while an AllocationProbe exists, the
 * largest size asked of any form of new is recorded. A probe's constructor zeroes the record and
 * then switches probing on, its destructor switches it off, and largest() reads the record. All of
 * this is file-scope state with no locking.
 */
#include "tests/formats/allocation_probe.h"

#include <cstdlib>
#include <new>

namespace halvex::test {
namespace {

bool probing = false;
std::size_t largestSeen = 0;

// The size is recorded before malloc runs, so a failed request still counts; a zero request
// becomes malloc(1) so that success gives a non-null pointer.
void* allocateOrNull(std::size_t size) noexcept {
  if (probing && size > largestSeen) largestSeen = size;
  return std::malloc(size == 0 ? 1 : size);
}

void* allocate(std::size_t size) {
  if (void* p = allocateOrNull(size)) return p;
  throw std::bad_alloc();
}

}  // namespace

AllocationProbe::AllocationProbe() {
  largestSeen = 0;
  probing = true;
}

AllocationProbe::~AllocationProbe() { probing = false; }

std::size_t AllocationProbe::largest() const { return largestSeen; }

}  // namespace halvex::test

void* operator new(std::size_t size) { return halvex::test::allocate(size); }
void* operator new[](std::size_t size) { return halvex::test::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return halvex::test::allocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return halvex::test::allocateOrNull(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// Once its characters have walked their circuits for a while, a tick of the
// crowd room allocates no memory. This program counts every allocation
// through operator new; it is a program of its own for that reason.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "tests/world/crowd_room.h"

namespace {

std::uint64_t allocations = 0;

}  // namespace

// Every form of operator new and delete is replaced, so that the memory
// comes from and goes back to the same place.
namespace {

void* counted(std::size_t size, std::size_t alignment) {
  ++allocations;
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* countedOrThrow(std::size_t size, std::size_t alignment) {
  if (void* memory = counted(size, alignment)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return countedOrThrow(size, 0); }
void* operator new[](std::size_t size) { return countedOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return countedOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return countedOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return counted(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return counted(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }

namespace halvex::game::test {
namespace {

TEST(TickAllocations, AWarmTickAllocatesNothing) {
  CrowdRoom crowd;
  const auto world = crowd.enter();
  for (int i = 0; i < 3000; ++i) world->tick();
  const Character& hero = *world->selectedCharacter();
  const std::uint32_t circuitBefore = hero.waypointCursor;
  const std::uint64_t before = allocations;
  for (int i = 0; i < 3000; ++i) world->tick();
  EXPECT_EQ(allocations - before, 0u);
  // They did walk meanwhile, all of them in the room.
  EXPECT_GT(hero.waypointCursor, circuitBefore);
  EXPECT_EQ(world->characters.size(), 20u);
  EXPECT_EQ(world->room->name, kCrowdRoom);
}

}  // namespace
}  // namespace halvex::game::test

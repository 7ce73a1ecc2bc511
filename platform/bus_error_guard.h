#pragma once
// Reading a file mapping where the file no longer has bytes (it shrank
// after it was mapped, or its storage failed) raises SIGBUS, which would end
// the process, also with a private mapping. The guard answers such a fault
// inside a guarded mapping by putting zero pages in place of the mapping
// from the faulting page to its end: the reader then sees zeros where the
// bytes were lost, and its own checks take over. Any other SIGBUS goes on to
// the handler that was there before (the default ends the process).

#include <cstddef>

namespace krv::platform {

// Guards the mapping [begin, begin + size). False when every one of the
// guard's slots is taken; the caller then must not keep the mapping.
bool guardMapping(const void* begin, std::size_t size);

// Ends the guard of the mapping that begins there; called before unmapping.
void unguardMapping(const void* begin);

}  // namespace krv::platform

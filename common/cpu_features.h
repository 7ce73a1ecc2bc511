#pragma once
// What the CPU offers beyond the build's own target, for the hot loops that
// keep a second form in wider vector instructions. Asked once, at the
// first call.

namespace halvex {

// Whether this CPU runs AVX2 code.
bool hasAvx2();

}  // namespace halvex

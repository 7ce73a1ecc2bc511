#pragma once
// What the CPU offers beyond the build's own target, for the hot loops that
// keep a second form in wider vector instructions. Asked once, at the
// first call.
//
// That second form lives in a file of its own, its functions between
// KORVEL_AVX2_BEGIN and KORVEL_AVX2_END: g++ and clang++ both compile every
// function declared there for AVX2 and the rest of the file for the build's
// target, so the code runs only where hasAvx2 says so. Headers shared with
// other files come before KORVEL_AVX2_BEGIN, so that no inline function of
// theirs is compiled for AVX2 (the linker might keep that copy for all).
// The file stays out of unity units (SKIP_UNITY_BUILD_INCLUSION), where
// those headers would already have been seen.
//
//   #include "engine/audio/mix_run.h"
//   KORVEL_AVX2_BEGIN
//   ... AVX2 code ...
//   KORVEL_AVX2_END

#if defined(__clang__)
#define KORVEL_AVX2_BEGIN _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define KORVEL_AVX2_END _Pragma("clang attribute pop")
#else
#define KORVEL_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define KORVEL_AVX2_END _Pragma("GCC pop_options")
#endif

namespace halvex {

// Whether this CPU runs AVX2 code.
bool hasAvx2();

}  // namespace halvex

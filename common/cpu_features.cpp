/*
 * Answers whether this CPU runs AVX2, asking the compiler's check once.
 */
#include "common/cpu_features.h"

namespace halvex {

bool hasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool avx2 = __builtin_cpu_supports("avx2") != 0;
  return avx2;
#else
  return false;
#endif
}

}  // namespace halvex

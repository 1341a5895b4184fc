#pragma once
// Marks a function of loops that the compiler vectorises to be built twice, for AVX2 and for the
// baseline, with the right one chosen once when the program loads. Neither uses fused multiply-adds,
// so both give the same results to the bit.
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#define BS_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define BS_WIDE_VECTORS
#endif

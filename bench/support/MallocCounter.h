#pragma once
// Counts every heap allocation of the benchmark program it is linked into, in every library (SDL,
// its image and font libraries, the C++ runtime): malloc, calloc, realloc and the aligned forms,
// which aligned operator new reaches. The program's own malloc and friends forward to glibc's.
// Under the address sanitizer, which owns malloc, nothing is counted and the count is -1.
long long MallocCount();

#pragma once
// Counts heap allocations made through operator new in the benchmark program it is linked into.
long long AllocationCount();

#pragma once
// Counts calls of the global operator new in this test program, so a test can
// check that a piece of code allocates a known number of times.
#include <cstdint>

namespace gridtest {

uint64_t AllocationCount();

}  // namespace gridtest

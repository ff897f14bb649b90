#pragma once
// Every heap allocation of the benchmark program goes through a counting
// operator new (AllocationCounter.cpp).
#include <cstdint>

uint64_t AllocationCount();

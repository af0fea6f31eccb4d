// Counts heap allocations made while counting is switched on (malloc, calloc and realloc are
// replaced in alloc_counter.cpp for the whole benchmark program).
#pragma once

namespace allocCounter {
void start();
long stop();  // allocations since start
}  // namespace allocCounter

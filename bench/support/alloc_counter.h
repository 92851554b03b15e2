// Heap allocation count of the whole benchmark process (link alloc_counter.cpp into the benchmark).
#pragma once

namespace bench {

/// Allocations made through operator new since the process started.
long long HeapAllocations();

}  // namespace bench

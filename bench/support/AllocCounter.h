// Counts heap allocations so benchmarks can report allocations per iteration.
// Include in exactly one translation unit of a benchmark program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

// GCC pairs the replaced operators with malloc/free and warns; the pairing here is deliberate.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench_support {
inline std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

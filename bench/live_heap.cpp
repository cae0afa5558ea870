// The replaced global operator new and delete behind LiveHeap.h. Unaligned new[] , nothrow
// new and sized delete reach these through the standard library's defaults.
#include "bench/LiveHeap.h"

#include <malloc.h>  // Required for: malloc_usable_size (glibc)

#include <atomic>  // Required for: std::atomic
#include <cstdlib>  // Required for: std::malloc, std::free
#include <new>      // Required for: std::bad_alloc

namespace {
std::atomic<std::int64_t> live{0};
}  // namespace

std::int64_t liveHeapBytes() { return live.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    live.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}

void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    live.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

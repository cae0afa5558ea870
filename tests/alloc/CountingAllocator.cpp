/*
 * Replaces the global operator new and delete for the whole binary. The forms of new funnel into
 * allocate or allocateAligned, which bump a thread-local counter while that thread's flag is on
 * and then take memory from the C heap. Scope only zeroes the counter and switches the flag, so it
 * holds no state of its own. Both helpers return memory that std::free accepts, which lets the
 * forms of delete share one body.
 */
#include "tests/alloc/CountingAllocator.h"

#include <cstdlib>  // Required for: std::malloc, std::free, std::aligned_alloc
#include <new>

namespace alloc_count {
namespace {
// Plain thread-locals, constant-initialised, so reading them inside operator new never
// allocates itself.
thread_local bool t_counting = false;
thread_local std::size_t t_allocations = 0;

void* allocate(std::size_t size) {
    // Counted before malloc runs, so a request that then fails is counted too.
    if (t_counting) ++t_allocations;
    // malloc(0) may return null, which the next line would take for exhaustion, so an empty
    // request asks for one byte.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (t_counting) ++t_allocations;
    std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    std::size_t rounded = (size + align - 1) / align * align;
    // With size 20 and alignment 16, rounded is (20 + 15) / 16 * 16 = 32. Size 0 rounds to 0, so
    // one whole alignment unit is requested instead.
    void* p = std::aligned_alloc(align, rounded ? rounded : align);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

Scope::Scope() {
    t_allocations = 0;
    t_counting = true;
}

// The count survives the scope; the next Scope on this thread resets it.
Scope::~Scope() { t_counting = false; }

std::size_t Scope::allocations() const { return t_allocations; }

}  // namespace alloc_count

void* operator new(std::size_t size) { return alloc_count::allocate(size); }
void* operator new[](std::size_t size) { return alloc_count::allocate(size); }
// The nothrow forms must report failure as null; a bad_alloc leaving a noexcept function would end
// the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return alloc_count::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return alloc_count::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) { return alloc_count::allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return alloc_count::allocateAligned(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return alloc_count::allocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return alloc_count::allocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// CountingAllocator: this test binary's own global operator new and delete, which count
// the allocations made on the calling thread while counting is on.
//
// Usage:
//     alloc_count::Scope counting;          // counts from here
//     ... run frames ...
//     EXPECT_EQ(counting.allocations(), 0u);
// Only the thread that made the Scope is counted: a driver's own worker threads are not
// the engine's frame. Memory comes from malloc as usual.
// Does not: count malloc called directly (C libraries, GL drivers), or nest scopes.
#pragma once

#include <cstddef>

namespace alloc_count {

class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    // Allocations so far in this scope.
    std::size_t allocations() const;
};

}  // namespace alloc_count

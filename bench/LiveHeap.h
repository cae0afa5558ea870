// LiveHeap: bytes the program holds through operator new right now, for memory figures in
// the benchmarks.
//
// Usage:
//   std::int64_t before = liveHeapBytes();
//   ... make and finish 1000 emitters ...
//   double perEmitter = double(liveHeapBytes() - before) / 1000;
//
// The benchmark binary replaces the global operator new and delete (live_heap.cpp) and adds
// up malloc_usable_size of each block: what the allocator really set aside, not just what was
// asked for. It counts what C++ code allocates (the engine, the game, the standard library)
// and leaves out what C code mallocs, the GL driver above all: that memory follows frames
// drawn, not nodes kept (mallinfo2() would mix the two), and is the host's concern.
//
// Does not: count aligned operator new (nothing of ours uses it), malloc'd memory, or the
// allocator's own bookkeeping per block (8 bytes on glibc).
#pragma once

#include <cstdint>  // Required for: std::int64_t

std::int64_t liveHeapBytes();

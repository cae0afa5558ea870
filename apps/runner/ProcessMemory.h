// ProcessMemory: how much memory this process holds, as the kernel counts it.
//
// Usage: ProcessMemory m = readProcessMemory(); if (m.known()) print(m.residentKb, m.peakResidentKb);
// Resident is what is in RAM now (VmRSS), peak the most it has ever been (VmHWM), both in KiB;
// the heap in use is what the program's allocations hold now (glibc's count, KiB), which
// shows a growth of a few KiB that resident memory, in whole pages and arenas, hides.
// Does not: work outside Linux (both stay -1 where /proc/self/status is missing), or count
// memory the GPU driver holds outside this process.
#pragma once

namespace runner {

struct ProcessMemory {
    long residentKb = -1;
    long peakResidentKb = -1;
    long heapInUseKb = -1;  // -1 without glibc (or AddressSanitizer's allocator)
    bool known() const { return residentKb >= 0 && peakResidentKb >= 0; }
};

ProcessMemory readProcessMemory();

}  // namespace runner

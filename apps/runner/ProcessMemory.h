// ProcessMemory: how much memory this process holds, as the kernel counts it.
//
// Usage: ProcessMemory m = readProcessMemory(); if (m.known()) print(m.residentKb, m.peakResidentKb);
// Resident is what is in RAM now (VmRSS), peak the most it has ever been (VmHWM), both in KiB.
// Does not: work outside Linux (both stay -1 where /proc/self/status is missing), or count
// memory the GPU driver holds outside this process.
#pragma once

namespace runner {

struct ProcessMemory {
    long residentKb = -1;
    long peakResidentKb = -1;
    bool known() const { return residentKb >= 0 && peakResidentKb >= 0; }
};

ProcessMemory readProcessMemory();

}  // namespace runner

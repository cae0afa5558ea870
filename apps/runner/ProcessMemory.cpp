#include "apps/runner/ProcessMemory.h"

#include <malloc.h>  // Required for: mallinfo2 (glibc)

#include <fstream>
#include <sstream>
#include <string>

namespace runner {

ProcessMemory readProcessMemory() {
    ProcessMemory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    // Lines look like "VmRSS:\t  123456 kB".
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string name;
        long kb = -1;
        if (!(fields >> name >> kb)) continue;
        if (name == "VmRSS:") memory.residentKb = kb;
        else if (name == "VmHWM:") memory.peakResidentKb = kb;
    }
#if defined(__GLIBC__)
    struct mallinfo2 heap = mallinfo2();
    memory.heapInUseKb = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
#endif
    return memory;
}

}  // namespace runner

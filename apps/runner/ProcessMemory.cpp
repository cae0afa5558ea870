#include "apps/runner/ProcessMemory.h"

#include <malloc.h>  // Required for: mallinfo2 (glibc)
#include <cstddef>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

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
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer replaces glibc's allocator, whose counts then stay at zero.
    memory.heapInUseKb = static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__)
    struct mallinfo2 heap = mallinfo2();
    memory.heapInUseKb = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
#endif
    return memory;
}

}  // namespace runner

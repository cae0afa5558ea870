/*
 * Picks two figures out of the kernel's status text; where the file cannot be opened no line is
 * read and both keep their -1.
 */
#include "apps/runner/ProcessMemory.h"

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
        // Lines whose second word is not a number are passed over.
        if (!(fields >> name >> kb)) continue;
        if (name == "VmRSS:") memory.residentKb = kb;
        else if (name == "VmHWM:") memory.peakResidentKb = kb;
    }
    return memory;
}

}  // namespace runner

#include "apps/runner/CommandLine.h"

#include <malloc.h>  // Required for: mallopt, M_MMAP_THRESHOLD (glibc)

#include <cstdio>
#include <filesystem>

#include "engine/base/Files.h"

namespace runner {

bool parseScreen(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0 && width <= 8192 &&
           height <= 8192;
}

ParsedScript loadScript(const std::string& path) {
    engine::FileBytes file = engine::FileSystem::readFile(path, kMaxScriptBytes);
    if (!file.ok()) return {.error = "cannot read script " + path + ": " + file.error};
    ParsedScript script = parseScript(std::string(file.bytes.begin(), file.bytes.end()));
    if (!script.ok()) script.error = path + ": " + script.error;
    return script;
}

std::string makeOutFolder(const std::string& out) {
    std::error_code ec;
    std::filesystem::create_directories(out + "/writable", ec);
    if (ec) return "cannot make " + out + ": " + ec.message();
    return {};
}

void returnLargeBuffersWhenFreed() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

}  // namespace runner

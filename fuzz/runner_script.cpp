// The headless runner's script parser on any text: scripts come from people and tools.
#include <string>

#include "apps/runner/Script.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    runner::ParsedScript script = runner::parseScript(std::string(reinterpret_cast<const char*>(data), size));
    // A refused script runs nothing and says which line; an accepted one names a line for each command.
    if (!script.ok() && (!script.commands.empty() || script.error.rfind("line ", 0) != 0)) __builtin_trap();
    for (const runner::Command& c : script.commands)
        if (c.line < 1) __builtin_trap();
    return 0;
}

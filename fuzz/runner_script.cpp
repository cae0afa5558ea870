// The headless runner's script parser on any text: scripts come from people and tools.
#include <string>
#include <string_view>

#include "apps/runner/Script.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    runner::ParsedScript script = runner::parseScript(text);
    // A refused script runs nothing and says which line; an accepted one names a line for each command.
    if (!script.ok() && (!script.commands.empty() || script.error.rfind("line ", 0) != 0)) __builtin_trap();
    for (const runner::Command& c : script.commands)
        if (c.line < 1) __builtin_trap();
    // One short line whatever the bad line holds: two clipped quotes and the reason.
    if (script.error.size() > 4 * runner::kMaxQuotedBytes + 100) __builtin_trap();
    for (char ch : script.error)
        if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') __builtin_trap();
    // The check before a run and the reader the run plays from agree with the whole parse.
    runner::ParsedScript checked = runner::checkScript(text);
    if (checked.error != script.error || checked.screenWidth != script.screenWidth ||
        checked.screenHeight != script.screenHeight || !checked.commands.empty())
        __builtin_trap();
    return 0;
}

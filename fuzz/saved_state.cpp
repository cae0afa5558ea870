// The saved-state reader on any bytes: a host hands back whatever its store kept, and a
// store can hold anything (another build's record, a damaged or cut-off one).
#include <algorithm>
#include <span>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "game/SavedState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    game::SavedStateRead read = game::decodeSavedState(bytes);
    // A code and a reason together, or neither.
    if (read.ok() != read.error.empty()) __builtin_trap();
    if (!read.ok()) return 0;
    // What is accepted is exactly what the writer makes of it: the reader keeps every byte.
    std::vector<std::uint8_t> again = game::encodeSavedState(read.state);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
    return 0;
}

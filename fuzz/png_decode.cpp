// The PNG loader on any bytes: every picture the game shows comes through it, and on a
// phone the asset folder is not ours alone to trust.
#include <span>

#include "engine/image/Image.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ImageResult result = engine::decodePng(std::span<const std::uint8_t>(data, size));
    if (result.ok()) {
        // A decoded picture must be as large as it says, or the renderer reads past it.
        const engine::Image& image = result.image;
        if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) __builtin_trap();
    }
    return 0;
}

// The PNG loader on any bytes: every picture the game shows comes through it, and on a
// phone the asset folder is not ours alone to trust. The decoder by bands of rows, which
// fills textures, must agree with the whole decoder on every input, and the header size
// with both.
//
// Each input is decoded twice: as it is, and with every chunk's CRC put right. libpng
// drops a chunk whose CRC is wrong, so without the second pass almost every mutation of a
// header or a palette would stop at the checksum and never reach the decoding behind it.
#include <zlib.h>

#include <span>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/PngBands.h"
#include "fuzz/FuzzTarget.h"

namespace {

std::uint32_t readBigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The input with each whole chunk's CRC recomputed over its type and data.
std::vector<std::uint8_t> withCrcsRight(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    std::size_t at = 8;  // after the signature
    while (at + 12 <= bytes.size()) {
        std::uint32_t length = readBigEndian(&bytes[at]);
        if (length > bytes.size() - at - 12) break;
        uLong crc = crc32(0L, &bytes[at + 4], static_cast<uInt>(length + 4));
        std::uint8_t* out = &bytes[at + 8 + length];
        out[0] = static_cast<std::uint8_t>(crc >> 24);
        out[1] = static_cast<std::uint8_t>(crc >> 16);
        out[2] = static_cast<std::uint8_t>(crc >> 8);
        out[3] = static_cast<std::uint8_t>(crc);
        at += 12 + length;
    }
    return bytes;
}

// The same file in bands of rows, put together again; an empty image when refused.
engine::Image inBands(std::span<const std::uint8_t> bytes) {
    engine::Image whole;
    engine::PngBandsResult banded = engine::decodePngInBands(bytes, 7, [&](int top, const engine::Image& band) {
        if (top != whole.height || band.empty() || (whole.width && band.width != whole.width) ||
            band.rgba.size() != static_cast<std::size_t>(band.width) * band.height * 4)
            __builtin_trap();
        whole.width = band.width;
        whole.height += band.height;
        whole.rgba.insert(whole.rgba.end(), band.rgba.begin(), band.rgba.end());
        return true;
    });
    return banded.ok() ? whole : engine::Image{};
}

void decode(std::span<const std::uint8_t> bytes) {
    engine::ImageResult result = engine::decodePng(bytes);
    // Textures are filled band by band: that must accept and give exactly what decodePng does.
    engine::Image banded = inBands(bytes);
    if (result.ok() != !banded.empty() || (result.ok() && banded.rgba != result.image.rgba)) __builtin_trap();
    if (!result.ok()) return;
    // A decoded picture must be as large as it says, or the renderer reads past it.
    const engine::Image& image = result.image;
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) __builtin_trap();
    engine::ImageSize size = engine::pngSize(bytes);
    if (size.width != image.width || size.height != image.height) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    decode(std::span<const std::uint8_t>(data, size));
    std::vector<std::uint8_t> repaired = withCrcsRight(data, size);
    decode(repaired);
    return 0;
}

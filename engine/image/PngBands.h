// PngBands: decodes a PNG a band of rows at a time, so that a picture bound for a larger
// texture never lies whole in memory beside it (an atlas page is 16 MiB decoded).
//
// Usage:
//     PngBandsResult r = decodePngInBands(bytes, 64, [&](int top, const Image& band) {
//         return renderer.writeTexture(id, x, y + top, band);  // false stops the decoding
//     });
// Bands come top to bottom, each `bandRows` tall but the last, with the same pixels
// decodePng gives. Only a plain 8-bit RGB or RGBA file without interlacing or gamma is read
// row by row; any other is decoded whole by decodePng and handed over as one band, so no
// file decodes differently here.
// Does not: keep the rows, or read files (the bytes come in memory).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/image/Image.h"

namespace engine {

struct PngBandsResult {
    PngError code = PngError::None;
    std::string error;  // empty exactly when code is None
    bool ok() const { return code == PngError::None; }
};

// ok() once every band was handed over; otherwise why not (a band may have been handed over
// before a fault further down the file). The codes and messages are decodePng's, and
// PngError::BandRefused when `band` returned false.
PngBandsResult decodePngInBands(std::span<const std::uint8_t> bytes, int bandRows,
                             const std::function<bool(int top, const Image& band)>& band);

}  // namespace engine

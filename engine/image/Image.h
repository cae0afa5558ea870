// Image: 8-bit RGBA pixels in memory, first row at the top, and their PNG encoding.
//
// Usage: decodePng(bytes) gives an Image or a PngError with a message; encodePng(image, PngChannels::Rgb)
// gives the file bytes (alpha dropped when asked). Pictures larger than kMaxSide on either
// side are refused, so a hostile header cannot make us allocate gigabytes.
// Does not: scale, convert colour spaces, or keep PNG metadata.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* pixel(int x, int y) const {
        return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
};

// Stable identifiers for why a picture was not decoded or encoded; tests and callers switch on
// these, the message text (libpng's reason appended) is for people and the logs.
enum class PngError : std::uint8_t {
    None,
    NotPng,          // no PNG signature
    BadHeader,
    SizeOutOfRange,  // zero, or more than kMaxImageSide, on a side
    CorruptData,     // the pixel data is cut short or damaged
    OutOfMemory,
    BandRefused,     // decodePngInBands: the caller's band function said stop
    NoPixels,        // encodePng: an empty image, or fewer bytes than its size needs
    EncodeFailed,
};

const char* toString(PngError code);

struct ImageResult {
    Image image;
    PngError code = PngError::None;
    std::string error;  // empty exactly when code is None
    bool ok() const { return code == PngError::None; }
};

enum class PngChannels { Rgb, Rgba };

constexpr int kMaxImageSide = 8192;

ImageResult decodePng(std::span<const std::uint8_t> bytes);

// The size a PNG's header gives, read without decoding the pixels (to lay out a texture
// before filling it); width and height 0 when the bytes are no PNG or the size is refused.
struct ImageSize {
    int width = 0;
    int height = 0;
};
ImageSize pngSize(std::span<const std::uint8_t> bytes);

struct EncodeResult {
    std::vector<std::uint8_t> bytes;
    PngError code = PngError::None;
    std::string error;  // empty exactly when code is None
    bool ok() const { return code == PngError::None; }
};

EncodeResult encodePng(const Image& image, PngChannels channels);

}  // namespace engine

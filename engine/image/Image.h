// Image: 8-bit RGBA pixels in memory, first row at the top, and their PNG encoding.
//
// Usage: decodePng(bytes) gives an Image or an error; encodePng(image, PngChannels::Rgb)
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

struct ImageResult {
    Image image;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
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
    std::string error;
    bool ok() const { return error.empty(); }
};

EncodeResult encodePng(const Image& image, PngChannels channels);

}  // namespace engine

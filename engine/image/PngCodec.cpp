// PNG through libpng's simplified API, which handles every colour type, bit depth and
// interlacing for us and reports errors as messages instead of longjmp-ing through C++.
#include <png.h>  // Required for: png_image, png_image_begin_read_from_memory

#include <cstring>

#include "engine/image/Image.h"

namespace engine {

const char* toString(PngError code) {
    switch (code) {
        case PngError::None: return "none";
        case PngError::NotPng: return "not a PNG";
        case PngError::BadHeader: return "bad header";
        case PngError::SizeOutOfRange: return "size out of range";
        case PngError::CorruptData: return "corrupt data";
        case PngError::OutOfMemory: return "out of memory";
        case PngError::BandRefused: return "band refused";
        case PngError::NoPixels: return "no pixels";
        case PngError::EncodeFailed: return "encode failed";
    }
    // Reached just for a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

ImageResult decodePng(std::span<const std::uint8_t> bytes) {
    // The length is tested first so that the signature check never reads past a short input.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return {{}, PngError::NotPng, "not a PNG file"};
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return {{}, PngError::BadHeader, std::string("bad PNG header: ") + png.message};
    // Only the header has been read so far, so an oversized picture is refused before its pixel
    // buffer is allocated.
    if (png.width == 0 || png.height == 0 || png.width > kMaxImageSide ||
        png.height > kMaxImageSide) {
        // A successful begin leaves libpng state attached to `png`. Finishing the read releases
        // it, so leaving before that has to free it here.
        png_image_free(&png);
        return {{}, PngError::SizeOutOfRange, "picture size out of range"};
    }
    // Set after the begin call, which fills in the file's own format, and before PNG_IMAGE_SIZE,
    // which depends on it. A 3 x 2 picture then needs 24 bytes.
    png.format = PNG_FORMAT_RGBA;
    ImageResult result;
    result.image.width = static_cast<int>(png.width);
    result.image.height = static_cast<int>(png.height);
    result.image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows, top row first, as Image keeps them. No
    // background colour is needed because alpha is kept.
    if (!png_image_finish_read(&png, nullptr, result.image.rgba.data(), 0, nullptr)) {
        std::string reason = png.message;
        png_image_free(&png);
        return {{}, PngError::CorruptData, "corrupt PNG data: " + reason};
    }
    return result;
}

ImageSize pngSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return {};
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return {};
    ImageSize size;
    if (png.width > 0 && png.height > 0 && png.width <= kMaxImageSide && png.height <= kMaxImageSide)
        size = {static_cast<int>(png.width), static_cast<int>(png.height)};
    // Needed whether or not the size was accepted, as the read is never finished here.
    png_image_free(&png);
    return size;
}

EncodeResult encodePng(const Image& image, PngChannels channels) {
    // libpng gets a bare pointer with no length, so the buffer must match the dimensions exactly
    // before it is passed on.
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return {{}, PngError::NoPixels, "image has no pixels"};
    // Declared out here because `pixels` may point into it until the second write is done.
    std::vector<std::uint8_t> rgb;
    const void* pixels = image.rgba.data();
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (channels == PngChannels::Rgb) {
        rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
        // Drops every fourth byte: pixel 2 is read from byte 8 and written to byte 6.
        for (size_t i = 0, n = static_cast<size_t>(image.width) * image.height; i < n; ++i)
            std::memcpy(&rgb[i * 3], &image.rgba[i * 4], 3);
        png.format = PNG_FORMAT_RGB;
        pixels = rgb.data();
    }
    // The image is written twice: the first call has no buffer and just reports the size needed,
    // the second fills a buffer of that size.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, nullptr))
        return {{}, PngError::EncodeFailed, std::string("PNG encode failed: ") + png.message};
    EncodeResult result;
    result.bytes.resize(size);
    if (!png_image_write_to_memory(&png, result.bytes.data(), &size, 0, pixels, 0, nullptr))
        return {{}, PngError::EncodeFailed, std::string("PNG encode failed: ") + png.message};
    // The second call sets `size` to the bytes really written, so the result is trimmed to that.
    result.bytes.resize(size);
    return result;
}

}  // namespace engine

// libpng's row API reports faults by longjmp. Each call into it happens inside a small
// function of its own that calls setjmp first and holds nothing with a destructor, so a
// jump never skips C++ clean-up; the C++ state lives in the caller.
#include "engine/image/PngBands.h"

#include <png.h>  // Required for: png_read_rows and the row API around it

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Shared by the read and error callbacks through libpng's user pointers. `at` never passes `size`,
// and the message sits in a plain array so that a jump has no destructor to skip.
struct Source {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t at;
    char error[160];
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // Comparing with the bytes left cannot overflow, as `at + count` might. png_error does not
    // return, so the copy below runs just for requests that fit.
    if (count > source->size - source->at) png_error(png, "file ends early");
    std::memcpy(out, source->bytes + source->at, count);
    source->at += count;
}

void onError(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    // The text is stored before the jump because the caller builds its message from it afterwards;
    // anything beyond 159 characters is cut.
    std::snprintf(source->error, sizeof source->error, "%s", message);
    // libpng forbids an error handler to return. The jump lands in whichever of readPlainHeader()
    // or readRows() is running.
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Reads the header and says whether the file is one the row path reads as decodePng would.
bool readPlainHeader(png_structp png, png_infop info, bool& plain) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    int colour = png_get_color_type(png, info);
    // A file that is not plain is no error: the function still returns true and decodePng takes
    // over. That includes sizes out of range, so decodePng is the one to report them.
    plain = png_get_bit_depth(png, info) == 8 && png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
            (colour == PNG_COLOR_TYPE_RGBA || (colour == PNG_COLOR_TYPE_RGB && !png_get_valid(png, info, PNG_INFO_tRNS))) &&
            !png_get_valid(png, info, PNG_INFO_gAMA) && !png_get_valid(png, info, PNG_INFO_iCCP) &&
            width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
    // RGB rows hold three bytes a pixel and Image needs four, so libpng adds an opaque alpha after
    // each pixel.
    if (plain && colour == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Must follow the filler request and precede the first row, so that libpng's row layout takes
    // the fourth byte into account.
    if (plain) png_read_update_info(png, info);
    return true;
}

bool readRows(png_structp png, png_bytepp rows, png_uint_32 count) {
    // Set anew for each band, since the jump point of an earlier call died with that call's frame.
    // libpng itself remembers which row comes next.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_rows(png, rows, nullptr, count);
    return true;
}

PngBandsResult refused() { return {PngError::BandRefused, "the band was refused"}; }

PngBandsResult wholeInOneBand(std::span<const std::uint8_t> bytes, const std::function<bool(int, const Image&)>& band) {
    ImageResult whole = decodePng(bytes);
    if (!whole.ok()) return {whole.code, whole.error};
    return band(0, whole.image) ? PngBandsResult{} : refused();
}

// Owns libpng's structs for one decoding, whatever way it ends.
class RowReader {
public:
    explicit RowReader(Source& source) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, onError, onWarning);
        if (png_) info_ = png_create_info_struct(png_);
        if (info_) png_set_read_fn(png_, &source, readFromMemory);
    }
    // Runs on every return from decodePngInBands(), including a refused band. If the info struct
    // could not be made, the read struct is still released; if neither exists, libpng does
    // nothing.
    ~RowReader() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    bool ready() const { return info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

}  // namespace

PngBandsResult decodePngInBands(std::span<const std::uint8_t> bytes, int bandRows,
                             const std::function<bool(int top, const Image& band)>& band) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return {PngError::NotPng, "not a PNG file"};
    Source source{bytes.data(), bytes.size(), 0, {}};
    RowReader reader(source);
    if (!reader.ready()) return {PngError::OutOfMemory, "out of memory"};
    bool plain = false;
    if (!readPlainHeader(reader.png(), reader.info(), plain)) return {PngError::BadHeader, std::string("bad PNG header: ") + source.error};
    if (!plain) return wholeInOneBand(bytes, band);

    const int width = static_cast<int>(png_get_image_width(reader.png(), reader.info()));
    const int height = static_cast<int>(png_get_image_height(reader.png(), reader.info()));
    // A bandRows of zero or less becomes 1, and one above the height becomes the height, so the
    // loop always advances.
    const int rowsABand = std::clamp(bandRows, 1, height);
    Image rows{width, rowsABand, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * rowsABand * 4)};
    std::vector<png_bytep> starts(static_cast<std::size_t>(rowsABand));
    for (int top = 0; top < height; top += rowsABand) {
        // With 150 rows and bands of 64, the tops are 0, 64 and 128 and the heights 64, 64 and 22.
        rows.height = std::min(rowsABand, height - top);
        // The size can only shrink here, so the buffer is never reallocated. Each band overwrites
        // the last, so the callback must copy whatever it wants to keep.
        rows.rgba.resize(static_cast<std::size_t>(width) * rows.height * 4);
        for (int r = 0; r < rows.height; ++r) starts[r] = rows.rgba.data() + static_cast<std::size_t>(r) * width * 4;
        if (!readRows(reader.png(), starts.data(), static_cast<png_uint_32>(rows.height)))
            return {PngError::CorruptData, std::string("corrupt PNG data: ") + source.error};
        if (!band(top, rows)) return refused();
    }
    return {};
}

}  // namespace engine

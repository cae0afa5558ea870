// Decoding a PNG in bands of rows gives the very pixels decodePng gives, band by band, for
// the files read row by row and for those handed over whole; a fault stops it with a code
// (the same decodePng gives) and a reason.
#include <gtest/gtest.h>
#include <zlib.h>  // Required for: compress, crc32, to write the test's PNG files

#include <cstring>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/PngBands.h"

using namespace engine;

namespace {

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    auto put32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    put32(static_cast<std::uint32_t>(data.size()));
    std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(static_cast<std::uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
}

struct PngFile {
    int width, height, bitDepth, colourType, channels;
    bool interlaced = false;
    std::vector<std::vector<std::uint8_t>> extra;  // whole chunks before IDAT: type + data
};

// Sample bytes vary by row and column, so a band out of place or out of order shows. An
// interlaced file here is 1 x 1, where Adam7 stores the pixel in its first pass alone.
std::vector<std::uint8_t> writePng(const PngFile& f) {
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header(13);
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(f.width >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(f.height >> (24 - 8 * i));
    }
    header[8] = static_cast<std::uint8_t>(f.bitDepth);
    header[9] = static_cast<std::uint8_t>(f.colourType);
    header[12] = f.interlaced ? 1 : 0;
    putChunk(out, "IHDR", header);
    for (const auto& chunk : f.extra)
        putChunk(out, std::string(chunk.begin(), chunk.begin() + 4).c_str(), {chunk.begin() + 4, chunk.end()});
    std::vector<std::uint8_t> raw;
    const int rowBytes = f.width * f.channels * f.bitDepth / 8;
    for (int y = 0; y < f.height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < rowBytes; ++x) raw.push_back(static_cast<std::uint8_t>(y * 7 + x * 3 + 40));
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> chunk(const char* type, std::vector<std::uint8_t> data) {
    data.insert(data.begin(), type, type + 4);
    return data;
}

struct Decoded {
    Image image;
    std::vector<int> bandHeights;
    PngBandsResult result;
};

Decoded inBands(const std::vector<std::uint8_t>& bytes, int bandRows) {
    Decoded d;
    d.result = decodePngInBands(bytes, bandRows, [&](int top, const Image& band) {
        if (top != d.image.height || (d.image.width && band.width != d.image.width)) return false;
        d.image.width = band.width;
        d.image.height += band.height;
        d.image.rgba.insert(d.image.rgba.end(), band.rgba.begin(), band.rgba.end());
        d.bandHeights.push_back(band.height);
        return true;
    });
    return d;
}

struct Case {
    const char* name;
    PngFile file;
    std::vector<int> bands;  // the band heights at 16 rows a band
};

const Case kCases[] = {
    {"rgba_by_rows", {33, 70, 8, 6, 4}, {16, 16, 16, 16, 6}},
    {"rgb_by_rows", {33, 70, 8, 2, 3}, {16, 16, 16, 16, 6}},
    {"one_band_shorter_than_asked", {9, 5, 8, 6, 4}, {5}},
    {"grey_whole", {5, 40, 8, 0, 1}, {40}},
    {"sixteen_bit_whole", {5, 40, 16, 6, 4}, {40}},
    {"interlaced_whole", {1, 1, 8, 6, 4, true}, {1}},
    // A gamma of 1.0 makes decodePng convert the samples; the bands must do the same.
    {"gamma_whole", {5, 40, 8, 6, 4, false, {chunk("gAMA", {0, 1, 0x86, 0xa0})}}, {40}},
    {"palette_whole", {5, 40, 8, 3, 1, false, {chunk("PLTE", std::vector<std::uint8_t>(256 * 3, 0x55))}}, {40}},
};

class PngBands : public ::testing::TestWithParam<Case> {};

TEST_P(PngBands, GiveDecodePngsPixelsTopToBottom) {
    const Case& c = GetParam();
    std::vector<std::uint8_t> bytes = writePng(c.file);
    ImageResult whole = decodePng(bytes);
    ASSERT_TRUE(whole.ok()) << whole.error;
    Decoded banded = inBands(bytes, 16);
    ASSERT_TRUE(banded.result.ok()) << banded.result.error;
    EXPECT_EQ(banded.bandHeights, c.bands);
    EXPECT_EQ(banded.image.width, whole.image.width);
    EXPECT_EQ(banded.image.height, whole.image.height);
    EXPECT_TRUE(banded.image.rgba == whole.image.rgba) << "pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Files, PngBands, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Found by the fuzzer: after the pixels comes a chunk whose type is no type. decodePng
// never reads that far, so the bands must not either.
TEST(PngBandsFaults, ABrokenChunkAfterThePixelsIsNoFaultAsForDecodePng) {
    const std::vector<std::uint8_t> bytes = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
        0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xdf, 0xc0, 0xd0, 0x00, 0x00, 0x06, 0x01, 0x02, 0x00,
        0x0d, 0x3c, 0x8f, 0x29, 0x00, 0x00, 0x06, 0x01, 0x02, 0x00, 0x0d, 0x3c, 0x8f, 0x00, 0x00, 0x00, 0x49, 0x45,
        0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    ImageResult whole = decodePng(bytes);
    ASSERT_TRUE(whole.ok()) << whole.error;
    Decoded banded = inBands(bytes, 16);
    EXPECT_TRUE(banded.result.ok()) << banded.result.error;
    EXPECT_TRUE(banded.image.rgba == whole.image.rgba);
}

struct FaultCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    PngError code;
};

std::vector<std::uint8_t> cutTo(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

const std::vector<std::uint8_t> kGood = writePng({33, 70, 8, 6, 4});

const FaultCase kFaults[] = {
    {"no_signature", {1, 2, 3}, PngError::NotPng},
    {"text_not_a_png", std::vector<std::uint8_t>(64, 'x'), PngError::NotPng},
    {"header_cut_short", cutTo(kGood, 20), PngError::BadHeader},
    {"zero_width", writePng({0, 4, 8, 6, 4}), PngError::BadHeader},
    {"wider_than_the_limit", writePng({kMaxImageSide + 1, 1, 8, 6, 4}), PngError::SizeOutOfRange},
    {"pixels_cut_short", cutTo(kGood, kGood.size() - 40), PngError::CorruptData},
};

class PngFaults : public ::testing::TestWithParam<FaultCase> {};

// Both ways of decoding name a fault alike, so a caller may use either.
TEST_P(PngFaults, AreNamedAlikeWholeAndInBands) {
    const FaultCase& c = GetParam();
    ImageResult whole = decodePng(c.bytes);
    EXPECT_EQ(whole.code, c.code) << toString(whole.code) << ": " << whole.error;
    EXPECT_FALSE(whole.error.empty());
    EXPECT_TRUE(whole.image.rgba.empty());
    PngBandsResult banded = decodePngInBands(c.bytes, 16, [](int, const Image&) { return true; });
    EXPECT_EQ(banded.code, c.code) << toString(banded.code) << ": " << banded.error;
    EXPECT_FALSE(banded.error.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, PngFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PngBandsFaults, ARefusedBandStopsTheDecoding) {
    int bands = 0;
    PngBandsResult refused = decodePngInBands(kGood, 16, [&](int, const Image&) { return ++bands < 2; });
    EXPECT_EQ(refused.code, PngError::BandRefused);
    EXPECT_EQ(bands, 2) << "no band after the one refused";
    // A file handed over whole is refused the same way.
    PngBandsResult whole = decodePngInBands(writePng({5, 40, 8, 0, 1}), 16, [](int, const Image&) { return false; });
    EXPECT_EQ(whole.code, PngError::BandRefused);
}

TEST(PngEncodeFaults, AnImageWithoutItsPixelsIsRefused) {
    EXPECT_EQ(encodePng(Image{}, PngChannels::Rgb).code, PngError::NoPixels);
    EXPECT_EQ(encodePng(Image{2, 2, std::vector<std::uint8_t>(15)}, PngChannels::Rgba).code, PngError::NoPixels);
    EncodeResult good = encodePng(Image{2, 2, std::vector<std::uint8_t>(16, 9)}, PngChannels::Rgba);
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(decodePng(good.bytes).code, PngError::None);
}

}  // namespace

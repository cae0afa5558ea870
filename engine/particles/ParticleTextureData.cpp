/*
 * Turns base64 text into the bytes of a picture file, unpacking gzip or zlib data on the way. The
 * entry point at the end has decodeBase64 fill a temporary buffer, then looksCompressed inspects
 * its first two bytes, and the buffer is either inflated into the output or moved there as it is.
 * The size limit applies to the final bytes in both branches. A failing step leaves its output
 * empty and a reason in the error string.
 */
#include "engine/particles/ParticleTextureData.h"

#include <array>    // Required for: std::array
#include <utility>  // Required for: std::move

#include <zlib.h>  // Required for: inflateInit2, inflate, inflateEnd

namespace engine {
namespace {

constexpr std::uint8_t kSkip = 0xFE;     // whitespace inside the text
constexpr std::uint8_t kInvalid = 0xFF;  // not part of the alphabet
// Like the two marks above it lies beyond 63, so it cannot clash with a symbol's value.
constexpr std::uint8_t kPad = 0xFD;

// Everything starts as invalid, then symbols, whitespace and '=' overwrite their own entries: 'A'
// becomes 0, 'a' 26, '0' 52, '/' 63.
constexpr std::array<std::uint8_t, 256> makeBase64Table() {
    std::array<std::uint8_t, 256> t{};
    for (auto& v : t) v = kInvalid;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    t[' '] = t['\t'] = t['\r'] = t['\n'] = kSkip;
    t['='] = kPad;
    return t;
}

constexpr std::array<std::uint8_t, 256> kBase64 = makeBase64Table();

// For example, 0x78 0x9c passes as zlib: low nibble 8, high nibble 7, and 0x789c is 30876 = 31 *
// 996. A PNG starts with 0x89, whose low nibble is 9, so it counts as uncompressed.
bool looksCompressed(const std::vector<std::uint8_t>& d) {
    if (d.size() < 2) return false;
    if (d[0] == 0x1f && d[1] == 0x8b) return true;
    // zlib: deflate method, window <= 32K, and the header checksum holds.
    return (d[0] & 0x0f) == 8 && (d[0] >> 4) <= 7 && ((d[0] << 8) | d[1]) % 31 == 0;
}

bool inflateBounded(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out,
                    std::string& error, std::size_t maxBytes) {
    z_stream zs{};
    // 32 + MAX_WBITS lets zlib pick gzip or zlib framing from the header itself.
    if (inflateInit2(&zs, 32 + MAX_WBITS) != Z_OK) {
        error = "textureImageData: zlib could not start";
        return false;
    }
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());

    std::array<std::uint8_t, 64 * 1024> chunk;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk.data();
        zs.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        // The output chunk is empty before each call, so Z_BUF_ERROR can only mean that the input
        // ran out before the stream's end.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            error = rc == Z_BUF_ERROR ? "textureImageData: compressed data is truncated"
                                      : "textureImageData: compressed data is corrupt";
            if (zs.msg != nullptr && rc != Z_BUF_ERROR) error += std::string(" (") + zs.msg + ")";
            break;
        }
        std::size_t produced = chunk.size() - zs.avail_out;
        // Checked before the copy, so `out` never grows past the limit; exactly maxBytes still
        // passes. Setting rc sends the code after the loop down its failure path.
        if (out.size() + produced > maxBytes) {
            error = "textureImageData: decompressed picture is larger than " +
                    std::to_string(maxBytes) + " bytes";
            rc = Z_DATA_ERROR;
            break;
        }
        out.insert(out.end(), chunk.data(), chunk.data() + produced);
        // No input left and no progress: the stream ended early.
        if (rc == Z_OK && zs.avail_in == 0 && produced == 0) {
            error = "textureImageData: compressed data is truncated";
            rc = Z_BUF_ERROR;
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    out.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t acc = 0;
    int bits = 0;
    int quantum = 0;  // symbols in the current group of four, padding included
    bool padded = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint8_t v = kBase64[static_cast<unsigned char>(text[i])];
        if (v == kSkip) continue;
        if (v == kInvalid) {
            error = "base64: invalid character at offset " + std::to_string(i);
            out.clear();
            return false;
        }
        if (v == kPad) {
            // Padding may only fill the last one or two places of a group.
            if (quantum < 2) {
                error = "base64: misplaced padding at offset " + std::to_string(i);
                out.clear();
                return false;
            }
            // "TQ==" moves quantum from 2 to 3 to 0, so a third '=' is rejected above. "TQ" and
            // "TQ=" pass too, since only a quantum of 1 fails at the end.
            padded = true;
            quantum = (quantum + 1) % 4;
            continue;
        }
        if (padded) {
            error = "base64: data after padding at offset " + std::to_string(i);
            out.clear();
            return false;
        }
        // For "TWFu", T (19) and W (22) make 1238 in 12 bits: 1238 >> 4 gives byte 77 and the mask
        // keeps the remainder 6. F and u then complete bytes 97 and 110. Masking keeps acc within
        // 12 bits however long the text is.
        acc = (acc << 6) | v;
        bits += 6;
        quantum = (quantum + 1) % 4;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(acc >> bits));
            acc &= (1u << bits) - 1u;
        }
    }
    // One leftover symbol carries only 6 bits: not a whole byte, so the text was cut.
    if (quantum == 1) {
        error = "base64: text is truncated";
        out.clear();
        return false;
    }
    return true;
}

}  // namespace

bool decodeParticleTextureData(std::string_view base64Text, std::vector<std::uint8_t>& out,
                               std::string& error, std::size_t maxBytes) {
    out.clear();
    std::vector<std::uint8_t> raw;
    std::string why;
    if (!decodeBase64(base64Text, raw, why)) {
        error = "textureImageData: " + why;
        return false;
    }
    if (!looksCompressed(raw)) {
        if (raw.size() > maxBytes) {
            error = "textureImageData: picture is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        out = std::move(raw);
        return true;
    }
    return inflateBounded(raw, out, error, maxBytes);
}

}  // namespace engine

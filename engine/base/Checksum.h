// Checksum: CRC-32 (the polynomial of zlib, PNG and gzip) over a run of bytes, for small
// records a host keeps for the game, so a damaged one is told from a good one.
//
// Usage: std::uint32_t sum = engine::crc32(bytes);
// Does not: authenticate anything - it catches accidents (a flipped bit, a cut-off copy),
// not someone who rewrites the record and its checksum together.
#pragma once

#include <cstdint>
#include <span>

namespace engine {

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace engine

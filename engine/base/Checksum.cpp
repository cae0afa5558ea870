/*
 * Takes zlib's starting value, then runs the bytes through crc32_z, whose length is size_t.
 */
#include "engine/base/Checksum.h"

#include <zlib.h>  // Required for: crc32_z()

namespace engine {

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(::crc32_z(::crc32_z(0L, Z_NULL, 0), bytes.data(), bytes.size()));
}

}  // namespace engine

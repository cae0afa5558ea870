// Decoding of a particle file's embedded picture: base64 text of a gzip- or zlib-compressed
// (or uncompressed) PNG file, turned back into the PNG file's bytes.
//
// Usage:
//   std::vector<std::uint8_t> png;
//   std::string why;
//   if (!decodeParticleTextureData(text, png, why)) log(why);
//
// Base64 uses the standard alphabet; whitespace (line breaks in the plist) is skipped, padding
// is optional. Compressed data is recognised by its header (gzip 1f 8b, or a valid zlib
// header); anything else is taken as the file itself. The output never exceeds `maxBytes`, so
// a small compressed bomb cannot take unbounded memory.
//
// Does not: check that the bytes are a PNG, decode pixels, or accept URL-safe base64.
#pragma once

#include <cstddef>      // Required for: std::size_t
#include <cstdint>      // Required for: std::uint8_t
#include <string>       // Required for: std::string
#include <string_view>  // Required for: std::string_view
#include <vector>       // Required for: std::vector

#include "engine/particles/ParticleDescription.h"

namespace engine {

// Returns false with a reason in `error` (and `out` empty) on bad base64, corrupt or truncated
// compressed data, or output larger than maxBytes.
bool decodeParticleTextureData(std::string_view base64Text, std::vector<std::uint8_t>& out,
                               std::string& error,
                               std::size_t maxBytes = ParticleLimits::kMaxTextureBytes);

}  // namespace engine

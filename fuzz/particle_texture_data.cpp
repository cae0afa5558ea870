// The picture embedded in a particle description: base64 of a gzip, zlib or plain PNG file.
#include <string>
#include <string_view>
#include <vector>

#include "engine/particles/ParticleTextureData.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> png;
    std::string error;
    bool ok = engine::decodeParticleTextureData(std::string_view(reinterpret_cast<const char*>(data), size), png, error);
    // Either bytes and no reason, or a reason and no bytes: never half of each.
    if (ok != error.empty() || (!ok && !png.empty())) __builtin_trap();
    if (png.size() > engine::ParticleLimits::kMaxTextureBytes) __builtin_trap();
    return 0;
}

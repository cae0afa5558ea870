// The sprite-sheet plist reader on any bytes: atlases come with the app, but an artist's
// folder (--assets) or a damaged install can hold anything. What it accepts must keep every
// bound its header promises, since the frame cache cuts texels by these numbers.
#include <string_view>

#include "engine/gfx/AtlasPlist.h"
#include "fuzz/FuzzTarget.h"

namespace {

using engine::AtlasLimits;

bool withinBounds(const engine::AtlasParseResult& atlas, const engine::AtlasFrameEntry& f) {
    const int side = AtlasLimits::kMaxTextureSide;
    const engine::AtlasRect& r = f.region;
    if (f.name.empty() || f.name.size() > AtlasLimits::kMaxNameBytes) return false;
    if (r.x < 0 || r.y < 0 || r.width < 1 || r.height < 1 || r.x > side || r.y > side || r.width > side ||
        r.height > side)
        return false;
    if (f.sourceWidth < 1 || f.sourceHeight < 1 || f.sourceWidth > side || f.sourceHeight > side) return false;
    if (atlas.textureWidth == 0) return true;
    int w = f.rotated ? r.height : r.width, h = f.rotated ? r.width : r.height;
    return r.x + w <= atlas.textureWidth && r.y + h <= atlas.textureHeight;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AtlasParseResult atlas = engine::parseAtlasPlist(std::string_view(reinterpret_cast<const char*>(data), size));
    // Refused whole: no half atlas beside an error.
    if (!atlas.ok()) {
        if (!atlas.frames.empty()) __builtin_trap();
        return 0;
    }
    if (atlas.textureFileName.empty() || atlas.textureFileName.size() > AtlasLimits::kMaxNameBytes) __builtin_trap();
    if (atlas.frames.size() > AtlasLimits::kMaxFrames) __builtin_trap();
    if (atlas.textureWidth < 0 || atlas.textureHeight < 0 || atlas.textureWidth > AtlasLimits::kMaxTextureSide ||
        atlas.textureHeight > AtlasLimits::kMaxTextureSide || (atlas.textureWidth == 0) != (atlas.textureHeight == 0))
        __builtin_trap();
    for (const engine::AtlasFrameEntry& f : atlas.frames)
        if (!withinBounds(atlas, f)) __builtin_trap();
    return 0;
}

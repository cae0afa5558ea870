/*
 * Counts the different 4096-byte memory pages that sampling a list of texture rectangles would
 * touch, taking each texture as rows of 4-byte texels from its start. A set of texture and page
 * number makes overlapping rectangles count once.
 */
#include "bench/support/TexturePages.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace bench {

std::size_t texturePagesRead(const std::vector<TexelRect>& rects) {
    constexpr std::int64_t kPageBytes = 4096, kTexelBytes = 4;
    std::set<std::pair<std::uintptr_t, std::int64_t>> pages;
    for (const TexelRect& r : rects) {
        auto texel = [](float t, int size) {
            return static_cast<std::int64_t>(std::lround(t * static_cast<float>(size)));
        };
        // Coordinates may be given in either order. One texel is added on each side for filtering,
        // then clamped to the texture.
        std::int64_t x0 = std::max<std::int64_t>(0, texel(std::min(r.u0, r.u1), r.textureWidth) - 1);
        std::int64_t x1 = std::min<std::int64_t>(r.textureWidth, texel(std::max(r.u0, r.u1), r.textureWidth) + 1);
        std::int64_t y0 = std::max<std::int64_t>(0, texel(std::min(r.v0, r.v1), r.textureHeight) - 1);
        std::int64_t y1 = std::min<std::int64_t>(r.textureHeight, texel(std::max(r.v0, r.v1), r.textureHeight) + 1);
        for (std::int64_t y = y0; y < y1 && x0 < x1; ++y) {
            std::int64_t first = (y * r.textureWidth + x0) * kTexelBytes / kPageBytes;
            // x1 is exclusive, so the last byte read is one before it. In a texture 1024 wide a
            // row is exactly one page: row 3 up to x1 = 1024 ends at byte 16383, still page 3.
            std::int64_t last = ((y * r.textureWidth + x1) * kTexelBytes - 1) / kPageBytes;
            for (std::int64_t page = first; page <= last; ++page) pages.insert({r.texture, page});
        }
    }
    return pages.size();
}

}  // namespace bench

// TexturePages: how many 4 KiB memory pages the texels a frame samples lie on, for a
// texture stored row after row (as a software driver stores it). A frame that reads more
// pages misses the processor's page-translation cache more often, which on llvmpipe costs a
// few per cent of the frame even when the same number of texels is read - the figure that
// explains most of a layout's distance to a tightly packed atlas.
//
// Usage:
//     std::vector<TexelRect> rects = ...;   // each sprite's texels, with its texture's size
//     std::size_t pages = texturePagesRead(rects);
// Does not: know the driver's real layout (a GPU that tiles textures reads differently).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

struct TexelRect {
    std::uintptr_t texture;      // which texture: pages of different textures never coincide
    int textureWidth, textureHeight;
    float u0, v0, u1, v1;        // the sprite's texture coordinates, either order

    // The box around a quad's four corners (upright or turned on its page).
    static TexelRect around(std::uintptr_t texture, int width, int height, std::array<float, 4> u,
                            std::array<float, 4> v) {
        auto [uLow, uHigh] = std::minmax_element(u.begin(), u.end());
        auto [vLow, vHigh] = std::minmax_element(v.begin(), v.end());
        return {texture, width, height, *uLow, *vLow, *uHigh, *vHigh};
    }
};

// Counts one texel more on every side, which linear filtering reads.
std::size_t texturePagesRead(const std::vector<TexelRect>& rects);

}  // namespace bench

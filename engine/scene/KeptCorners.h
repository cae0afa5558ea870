// KeptCorners: the corners of a sprite's mesh and opaque part as it last wrote them, and
// what it wrote them under - so that a sprite that has not moved (most of them, most
// frames) copies them instead of transforming each corner again. The copy is the same bytes.
//
// Usage (Sprite does this): if (kept.holds(key)) copy kept.mesh; else write, keep, kept.keep(key).
// Does not: allocate once a sprite's picture is settled (the vectors keep their room).
#pragma once

#include <cstdint>
#include <cstring>  // Required for: std::memcmp
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteFrame.h"

namespace engine {

struct KeptCorners {
    struct Key {
        Affine toWorld;
        const FrameMesh* mesh = nullptr;
        const FrameMesh* opaque = nullptr;
        std::uint32_t colour = 0;
        Size view;  // the renderer's, which decides whether the sprite is sent at all
    };
    std::vector<QuadVertex> mesh;    // four corners a quad
    std::vector<QuadVertex> opaque;  // the opaque part's, empty when none was written
    bool valid = false;

    bool holds(const Key& key) const {
        return valid && key.mesh == key_.mesh && key.opaque == key_.opaque && key.colour == key_.colour &&
               key.view.width == key_.view.width && key.view.height == key_.view.height &&
               std::memcmp(&key.toWorld, &key_.toWorld, sizeof(Affine)) == 0;
    }
    void keep(const Key& key) {
        key_ = key;
        valid = true;
    }

private:
    Key key_;
};

}  // namespace engine

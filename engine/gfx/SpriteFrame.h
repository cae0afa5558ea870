// SpriteFrame: where a picture's pixels are - a whole loose texture, or a trimmed (maybe
// rotated) rectangle of an atlas page - ready for building quads.
//
// Usage: TextureCache::frame("dressup_hair_03.png") hands one out; a sprite keeps it and
// draws `trimmed` (in the picture's own points, y up, inside 0..originalSize) with the
// texture coordinates `texCoord` at its corners, in Quad order (bottom-left, bottom-right,
// top-left, top-right). A frame with a mesh draws its triangles instead: `mesh` holds them
// in pairs, four corners a pair in the same order, so that they share the quads' index
// pattern and go out in the same draw call (a triangle without a partner repeats its last
// corner). `opaque`, in the same form, is where every fragment samples full alpha: a renderer
// that draws opaque parts first (Renderer::appendOpaqueQuad) shades nothing under it again.
// An empty frame (no texture) draws nothing.
// Does not: load anything or outlive the texture's renderer.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/gfx/Texture.h"

namespace engine {

struct TexCoord {
    float u = 0, v = 0;  // v = 0 is the texture's top row
};

// A mesh's corner: in the picture's own points (y up, as `trimmed`) with its texture coordinate.
struct MeshCorner {
    float x = 0, y = 0;
    TexCoord texCoord;
};

struct FrameMesh {
    std::vector<MeshCorner> corners;  // 4 a pair of triangles
    std::size_t quadCount() const { return corners.size() / 4; }
};

struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    Size originalSize;  // the whole picture, before trimming: the sprite's content size
    Rect trimmed;       // the part with pixels, inside 0..originalSize, y up
    TexCoord texCoord[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    bool rotated = false;
    std::shared_ptr<const FrameMesh> mesh;  // null: the frame draws its rectangle
    std::shared_ptr<const FrameMesh> opaque;  // null: no part worth drawing first

    explicit operator bool() const { return texture != nullptr; }

    // The whole of a loose picture.
    static SpriteFrame whole(std::shared_ptr<Texture> texture) {
        SpriteFrame f;
        if (!texture) return f;
        f.originalSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        f.trimmed = {{0, 0}, f.originalSize};
        f.texture = std::move(texture);
        return f;
    }
};

}  // namespace engine

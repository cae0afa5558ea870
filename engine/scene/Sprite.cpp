#include "engine/scene/Sprite.h"

#include <algorithm>  // Required for: std::minmax
#include <array>    // Required for: std::array, the colour's bytes
#include <cstddef>  // Required for: offsetof
#include <cstring>  // Required for: std::memcpy

#include "engine/gfx/TextureCache.h"
#include "engine/scene/NodeServices.h"

namespace engine {

Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

std::unique_ptr<Sprite> Sprite::create(const std::string& picture) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setPicture(picture);
    return sprite;
}

void Sprite::setPicture(const std::string& picture) {
    picture_ = picture;
    NodeServices* engine = services();
    frame_ = engine ? engine->textures().frame(picture) : SpriteFrame{};
    kept_.valid = false;
    setContentSize(frame_ ? frame_.originalSize : Size{});
}

// writeFrameQuad() copies a TexCoord onto u, v and four bytes onto r, g, b, a.
static_assert(offsetof(QuadVertex, v) == offsetof(QuadVertex, u) + sizeof(float) && sizeof(TexCoord) == 2 * sizeof(float));
static_assert(offsetof(QuadVertex, a) == offsetof(QuadVertex, r) + 3);

namespace {

// The four corners of a frame's trimmed part under a transform, in Quad order: Affine::apply()
// with the products the corners share computed once (the same operations in the same order,
// so the same bits).
struct Corners {
    float x[4], y[4];
};

[[gnu::always_inline]] inline Corners cornersOf(const Affine& t, const Rect& r) {
    const float x0 = r.minX(), x1 = r.maxX(), y0 = r.minY(), y1 = r.maxY();
    const float ax0 = t.a * x0, ax1 = t.a * x1, bx0 = t.b * x0, bx1 = t.b * x1;
    const float cy0 = t.c * y0, cy1 = t.c * y1, dy0 = t.d * y0, dy1 = t.d * y1;
    return {{ax0 + cy0 + t.tx, ax1 + cy0 + t.tx, ax0 + cy1 + t.tx, ax1 + cy1 + t.tx},
            {bx0 + dy0 + t.ty, bx1 + dy0 + t.ty, bx0 + dy1 + t.ty, bx1 + dy1 + t.ty}};
}

// White with the sprite's alpha, bytes in vertex order, as one word.
[[gnu::always_inline]] inline std::uint32_t colourWord(std::uint8_t alpha) {
    const std::array<std::uint8_t, 4> bytes{255, 255, 255, alpha};
    std::uint32_t colour;
    std::memcpy(&colour, bytes.data(), sizeof colour);
    return colour;
}

[[gnu::always_inline]] inline void writeVertex(QuadVertex& c, float x, float y, const TexCoord& uv,
                                               std::uint32_t colour) {
    c.x = x;
    c.y = y;
    std::memcpy(&c.u, &uv, sizeof(TexCoord));
    std::memcpy(&c.r, &colour, sizeof colour);
}

// writeFrameQuad()'s body, inlined into drawFrame(), the path every sprite takes each frame.
[[gnu::always_inline]] inline void writeCorners(QuadVertex* corners, const Corners& at, const SpriteFrame& frame,
                                                std::uint32_t colour) {
    for (int i = 0; i < 4; ++i) writeVertex(corners[i], at.x[i], at.y[i], frame.texCoord[i], colour);
}

// A mesh's corners go out four at a time, each four a quad of the renderer's: the same run,
// so the inline path of appendQuad() takes every one after the first. `kept` (may be null)
// gets a copy of every corner written; false when the renderer took fewer than all.
bool writeMesh(Renderer& renderer, TextureId texture, const Affine& t, const FrameMesh& mesh, std::uint32_t colour,
               std::vector<QuadVertex>* kept) {
    const MeshCorner* corner = mesh.corners.data();
    const std::size_t n = mesh.quadCount();
    if (kept) kept->resize(n * 4);
    for (std::size_t q = 0; q < n; ++q, corner += 4) {
        QuadVertex* out = renderer.appendQuad(texture, BlendMode{});
        if (!out) return false;
        for (int i = 0; i < 4; ++i) {
            const MeshCorner& c = corner[i];
            writeVertex(out[i], t.a * c.x + t.c * c.y + t.tx, t.b * c.x + t.d * c.y + t.ty, c.texCoord, colour);
        }
        if (kept) std::memcpy(kept->data() + q * 4, out, 4 * sizeof(QuadVertex));
    }
    return true;
}

// The opaque part after the picture's own quads, so that it hides them and what lay
// under them, and nothing drawn after. Only a picture drawn wholly opaque has one. A
// renderer may decline it (then nothing is kept: it would decline it again).
void writeOpaque(Renderer& renderer, TextureId texture, const Affine& t, const FrameMesh& opaque, std::uint32_t colour,
                 std::vector<QuadVertex>* kept) {
    const MeshCorner* corner = opaque.corners.data();
    if (kept) kept->clear();
    for (std::size_t q = 0, n = opaque.quadCount(); q < n; ++q, corner += 4) {
        QuadVertex* out = renderer.appendOpaqueQuad(texture);
        if (!out) return;
        for (int i = 0; i < 4; ++i) {
            const MeshCorner& c = corner[i];
            writeVertex(out[i], t.a * c.x + t.c * c.y + t.tx, t.b * c.x + t.d * c.y + t.ty, c.texCoord, colour);
        }
        if (kept) kept->insert(kept->end(), out, out + 4);
    }
}

// The corners a sprite kept, written again: a copy a quad instead of a transform a corner.
void copyKept(Renderer& renderer, TextureId texture, const KeptCorners& kept) {
    const std::size_t quads = kept.mesh.size() / 4;
    std::size_t at = 0;
    if (quads > 0) {
        QuadVertex* first = renderer.appendQuad(texture, BlendMode{});
        if (!first) return;
        std::memcpy(first, kept.mesh.data(), 4 * sizeof(QuadVertex));
        // The rest in one go where the run has room for them.
        at = 4;
        if (QuadVertex* rest = renderer.appendQuads(texture, BlendMode{}, quads - 1)) {
            std::memcpy(rest, kept.mesh.data() + 4, (quads - 1) * 4 * sizeof(QuadVertex));
            at = kept.mesh.size();
        }
    }
    for (; at < kept.mesh.size(); at += 4) {
        QuadVertex* out = renderer.appendQuad(texture, BlendMode{});
        if (!out) return;
        std::memcpy(out, kept.mesh.data() + at, 4 * sizeof(QuadVertex));
    }
    for (std::size_t at = 0; at < kept.opaque.size(); at += 4) {
        QuadVertex* out = renderer.appendOpaqueQuad(texture);
        if (!out) return;
        std::memcpy(out, kept.opaque.data() + at, 4 * sizeof(QuadVertex));
    }
}

[[gnu::always_inline]] inline bool outside(const Renderer& renderer, const Corners& at) {
    auto [minX, maxX] = std::minmax({at.x[0], at.x[1], at.x[2], at.x[3]});
    auto [minY, maxY] = std::minmax({at.y[0], at.y[1], at.y[2], at.y[3]});
    return renderer.outsideView(minX, minY, maxX, maxY);
}

}  // namespace

void writeFrameQuad(QuadVertex* corners, const Affine& toWorld, const SpriteFrame& frame, std::uint8_t alpha) {
    writeCorners(corners, cornersOf(toWorld, frame.trimmed), frame, colourWord(alpha));
}

void drawFrame(Renderer& renderer, const Affine& toWorld, const SpriteFrame& frame, std::uint8_t alpha) {
    drawFrame(renderer, toWorld, frame, alpha, nullptr);
}

void drawFrame(Renderer& renderer, const Affine& toWorld, const SpriteFrame& frame, std::uint8_t alpha,
               KeptCorners* kept) {
    if (!frame) return;
    const TextureId texture = frame.texture->id();
    const std::uint32_t colour = colourWord(alpha);
    const FrameMesh* opaque = frame.opaque && alpha == 255 ? frame.opaque.get() : nullptr;
    const bool meshes = frame.mesh && renderer.takesMeshes();
    // Kept only where it was sent: the same transform in the same view is sent again.
    const KeptCorners::Key key{toWorld, frame.mesh.get(), opaque, colour, renderer.viewSize()};
    if (meshes && kept && kept->holds(key)) return copyKept(renderer, texture, *kept);
    const Corners at = cornersOf(toWorld, frame.trimmed);
    if (outside(renderer, at)) return;
    if (meshes) {
        if (kept) kept->valid = false;
        if (!writeMesh(renderer, texture, toWorld, *frame.mesh, colour, kept ? &kept->mesh : nullptr)) return;
        if (opaque) writeOpaque(renderer, texture, toWorld, *opaque, colour, kept ? &kept->opaque : nullptr);
        else if (kept) kept->opaque.clear();
        if (kept) kept->keep(key);
        return;
    }
    QuadVertex* corners = renderer.appendQuad(texture, BlendMode{});
    if (!corners) return;
    writeCorners(corners, at, frame, colour);
    if (opaque) writeOpaque(renderer, texture, toWorld, *opaque, colour, nullptr);
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) { drawFrame(renderer, toWorld, frame_, opacity(), &kept_); }

}  // namespace engine

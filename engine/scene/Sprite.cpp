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
// so the inline path of appendQuad() takes every one after the first.
void writeMesh(Renderer& renderer, TextureId texture, const Affine& t, const FrameMesh& mesh, std::uint32_t colour) {
    const MeshCorner* corner = mesh.corners.data();
    for (std::size_t q = 0, n = mesh.quadCount(); q < n; ++q, corner += 4) {
        QuadVertex* out = renderer.appendQuad(texture, BlendMode{});
        if (!out) return;
        for (int i = 0; i < 4; ++i) {
            const MeshCorner& c = corner[i];
            writeVertex(out[i], t.a * c.x + t.c * c.y + t.tx, t.b * c.x + t.d * c.y + t.ty, c.texCoord, colour);
        }
    }
}

// The opaque part after the picture's own quads, so that it hides them and what lay
// under them, and nothing drawn after. Only a picture drawn wholly opaque has one.
void writeOpaque(Renderer& renderer, TextureId texture, const Affine& t, const FrameMesh& opaque, std::uint32_t colour) {
    const MeshCorner* corner = opaque.corners.data();
    for (std::size_t q = 0, n = opaque.quadCount(); q < n; ++q, corner += 4) {
        QuadVertex* out = renderer.appendOpaqueQuad(texture);
        if (!out) return;
        for (int i = 0; i < 4; ++i) {
            const MeshCorner& c = corner[i];
            writeVertex(out[i], t.a * c.x + t.c * c.y + t.tx, t.b * c.x + t.d * c.y + t.ty, c.texCoord, colour);
        }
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
    if (!frame) return;
    const Corners at = cornersOf(toWorld, frame.trimmed);
    if (outside(renderer, at)) return;
    const TextureId texture = frame.texture->id();
    if (frame.mesh && renderer.takesMeshes()) {
        writeMesh(renderer, texture, toWorld, *frame.mesh, colourWord(alpha));
    } else if (QuadVertex* corners = renderer.appendQuad(texture, BlendMode{})) {
        writeCorners(corners, at, frame, colourWord(alpha));
    } else {
        return;
    }
    if (frame.opaque && alpha == 255) writeOpaque(renderer, texture, toWorld, *frame.opaque, colourWord(alpha));
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) { drawFrame(renderer, toWorld, frame_, opacity()); }

}  // namespace engine

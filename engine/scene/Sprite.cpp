#include "engine/scene/Sprite.h"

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

// writeFrameQuad()'s body, inlined into Sprite::draw(), the path every sprite takes each frame.
[[gnu::always_inline]] inline void writeCorners(QuadVertex* corners, const Affine& t, const SpriteFrame& frame,
                                                std::uint8_t alpha) {
    // Affine::apply() at the four corners, with the products the corners share computed once
    // (the same operations in the same order, so the same bits).
    const Rect& r = frame.trimmed;
    const float x0 = r.minX(), x1 = r.maxX(), y0 = r.minY(), y1 = r.maxY();
    const float ax0 = t.a * x0, ax1 = t.a * x1, bx0 = t.b * x0, bx1 = t.b * x1;
    const float cy0 = t.c * y0, cy1 = t.c * y1, dy0 = t.d * y0, dy1 = t.d * y1;
    const float x[4] = {ax0 + cy0 + t.tx, ax1 + cy0 + t.tx, ax0 + cy1 + t.tx, ax1 + cy1 + t.tx};
    const float y[4] = {bx0 + dy0 + t.ty, bx1 + dy0 + t.ty, bx0 + dy1 + t.ty, bx1 + dy1 + t.ty};
    // The colour as one word: white with the sprite's alpha, bytes in vertex order.
    const std::array<std::uint8_t, 4> bytes{255, 255, 255, alpha};
    std::uint32_t colour;
    std::memcpy(&colour, bytes.data(), sizeof colour);
    auto write = [&](int i) {
        QuadVertex& c = corners[i];
        c.x = x[i];
        c.y = y[i];
        std::memcpy(&c.u, &frame.texCoord[i], sizeof(TexCoord));
        std::memcpy(&c.r, &colour, sizeof colour);
    };
    write(0);
    write(1);
    write(2);
    write(3);
}

}  // namespace

void writeFrameQuad(QuadVertex* corners, const Affine& toWorld, const SpriteFrame& frame, std::uint8_t alpha) {
    writeCorners(corners, toWorld, frame, alpha);
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) {
    if (!frame_) return;
    if (QuadVertex* corners = renderer.appendQuad(frame_.texture->id(), BlendMode{}))
        writeCorners(corners, toWorld, frame_, opacity());
}

}  // namespace engine

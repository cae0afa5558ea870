#include "engine/scene/Sprite.h"

#include "engine/director/Engine.h"
#include "engine/gfx/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

std::unique_ptr<Sprite> Sprite::create(const std::string& picture) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setPicture(picture);
    return sprite;
}

void Sprite::setPicture(const std::string& picture) {
    picture_ = picture;
    Engine* engine = Engine::current();
    frame_ = engine ? engine->textures().frame(picture) : SpriteFrame{};
    setContentSize(frame_ ? frame_.originalSize : Size{});
}

Quad makeFrameQuad(const Affine& toWorld, const SpriteFrame& frame, std::uint8_t alpha) {
    Quad quad;
    const Rect& r = frame.trimmed;
    const Vec2 local[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toWorld.apply(local[i]);
        quad.corner[i] = {p.x, p.y, frame.u[i], frame.v[i], 255, 255, 255, alpha};
    }
    return quad;
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) {
    if (!frame_) return;
    renderer.submitQuad(frame_.texture->id(), BlendMode{}, makeFrameQuad(toWorld, frame_, opacity()));
}

}  // namespace engine

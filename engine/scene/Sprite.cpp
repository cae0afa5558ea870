#include "engine/scene/Sprite.h"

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
    texture_ = engine ? engine->textures().get(picture) : nullptr;
    setContentSize(texture_ ? Size{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())}
                            : Size{});
}

Quad makePictureQuad(const Affine& toWorld, float width, float height, std::uint8_t alpha) {
    Quad quad;
    const Vec2 local[4] = {{0, 0}, {width, 0}, {0, height}, {width, height}};
    const float u[4] = {0, 1, 0, 1};
    const float v[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toWorld.apply(local[i]);
        quad.corner[i] = {p.x, p.y, u[i], v[i], 255, 255, 255, alpha};
    }
    return quad;
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) {
    if (!texture_) return;
    Size s = contentSize();
    renderer.submitQuad(texture_->id(), BlendMode{}, makePictureQuad(toWorld, s.width, s.height, opacity()));
}

}  // namespace engine

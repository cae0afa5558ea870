// Sprite: a picture by file name, centred on its position.
//
// Usage: Sprite::create("home.png") loads the picture through the texture cache of the
// node's services (see NodeServices); a picture
// that cannot be loaded gives an empty sprite (size 0, draws nothing; the cache has logged
// why). setPicture() changes the picture by file name and keeps the centre, scale, z-order
// and visibility while taking the new picture's size.
// Does not: support sub-rectangles, flipping or tinting.
#pragma once

#include <memory>
#include <string>

#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite();
    static std::unique_ptr<Sprite> create(const std::string& picture);

    const char* kind() const override { return "sprite"; }
    std::string picture() const override { return picture_; }
    void setPicture(const std::string& picture);
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    std::string picture_;
    std::shared_ptr<Texture> texture_;
};

// Builds the quad of a w x h picture under `toWorld`, with the given alpha.
Quad makePictureQuad(const Affine& toWorld, float width, float height, std::uint8_t alpha);

}  // namespace engine

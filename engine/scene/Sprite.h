// Sprite: a picture by file name, centred on its position.
//
// Usage: Sprite::create("home.png") finds the picture through the texture cache of the
// node's services (see NodeServices) - its frame on an atlas page, or the loose file; a
// picture that cannot be loaded gives an empty sprite (size 0, draws nothing; the cache has
// logged why). setPicture() changes the picture by file name and keeps the centre, scale,
// z-order and visibility while taking the new picture's size. The size is always the whole
// picture's, however an atlas trimmed it, so boxes and touches do not depend on packing;
// only the trimmed part is drawn: the frame's mesh where it has one (its non-transparent
// texels, so transparent fragments cost no fill), its rectangle where not; nothing where
// the rectangle lies wholly outside the view.
// Does not: flip or tint.
#pragma once

#include <memory>
#include <string>

#include "engine/gfx/SpriteFrame.h"
#include "engine/scene/KeptCorners.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite();
    static std::unique_ptr<Sprite> create(const std::string& picture);

    const char* kind() const override { return "sprite"; }
    std::string picture() const override { return picture_; }
    void setPicture(const std::string& picture);
    const std::shared_ptr<Texture>& texture() const { return frame_.texture; }
    const SpriteFrame& frame() const { return frame_; }

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    std::string picture_;
    SpriteFrame frame_;
    KeptCorners kept_;  // its mesh as last written, copied while it stays where it was
};

// Writes the corners (Quad order) of `frame`'s trimmed part under `toWorld`, with the given alpha.
void writeFrameQuad(QuadVertex* corners, const Affine& toWorld, const SpriteFrame& frame, std::uint8_t alpha);

// Sends `frame` under `toWorld` as a sprite does: its mesh where it has one, else its quad,
// and nothing when its rectangle lies wholly outside the renderer's view.
void drawFrame(Renderer& renderer, const Affine& toWorld, const SpriteFrame& frame, std::uint8_t alpha);
// The same, copying the corners `kept` holds where they were written under the same
// transform, alpha and mesh, and keeping what it writes otherwise.
void drawFrame(Renderer& renderer, const Affine& toWorld, const SpriteFrame& frame, std::uint8_t alpha,
               KeptCorners* kept);

}  // namespace engine

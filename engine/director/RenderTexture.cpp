/*
 * Owns one render target and remembers which GL context its picture was last drawn on. Drawing
 * goes either through begin, draw and end, or through drawFrame, which has the director draw into
 * the target. Reading back first compares the remembered context with the renderer's present one.
 */
#include "engine/director/RenderTexture.h"

#include "engine/base/Files.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace engine {

std::unique_ptr<RenderTexture> RenderTexture::create(Renderer& renderer, int width, int height) {
    // Sizes are checked before the renderer is asked, so a refused size creates no target that
    // would need destroying.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return nullptr;
    RenderTargetId target = renderer.createRenderTarget(width, height);
    if (target == 0) return nullptr;
    return std::unique_ptr<RenderTexture>(new RenderTexture(renderer, target, width, height));
}

RenderTexture::~RenderTexture() { renderer_.destroyRenderTarget(target_); }

bool RenderTexture::contentsLost() const {
    return !renderer_.hasContext() || drawnOn_ != renderer_.contextNumber();
}

// Drawing without a context leaves nothing: 0 is no context's number.
void RenderTexture::begin() {
    drawnOn_ = renderer_.hasContext() ? renderer_.contextNumber() : 0;
    renderer_.bindTarget(target_);
    renderer_.setViewport({0, 0, width_, height_});
    renderer_.clear({0, 0, 0, 1});
    renderer_.setProjection(static_cast<float>(width_), static_cast<float>(height_));
}

void RenderTexture::draw(Node& node) {
    // The node lands where it stands on screen, so its parents' transforms come along.
    Affine parent = node.parent() ? node.parent()->nodeToWorld() : Affine{};
    node.visit(renderer_, parent);
}

void RenderTexture::drawFrame(Director& director) {
    // Recorded here too, because this path does not go through begin().
    drawnOn_ = renderer_.hasContext() ? renderer_.contextNumber() : 0;
    director.drawFrame(target_);
}

void RenderTexture::end() {
    // Queued drawing is carried out while the target is still bound; after the switch it would
    // land in the host's frame.
    renderer_.flush();
    renderer_.bindTarget(0);
}

Image RenderTexture::readUpright() {
    if (contentsLost()) return {};
    renderer_.bindTarget(target_);
    Image picture = renderer_.readPixels(0, 0, width_, height_);
    renderer_.bindTarget(0);
    return picture;
}

std::string RenderTexture::savePng(const std::string& path, PngChannels channels) {
    // Tested before encoding, so that the caller gets this reason and no file is written.
    if (contentsLost()) return "its picture was lost with the GL context";
    EncodeResult png = encodePng(readUpright(), channels);
    if (!png.ok()) return png.error;
    return FileSystem::writeFileAtomically(path, png.bytes);
}

}  // namespace engine

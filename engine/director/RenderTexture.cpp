#include "engine/director/RenderTexture.h"

#include "engine/base/Files.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace engine {

std::unique_ptr<RenderTexture> RenderTexture::create(Renderer& renderer, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return nullptr;
    RenderTargetId target = renderer.createRenderTarget(width, height);
    if (target == 0) return nullptr;
    return std::unique_ptr<RenderTexture>(new RenderTexture(renderer, target, width, height));
}

RenderTexture::~RenderTexture() { renderer_.destroyRenderTarget(target_); }

void RenderTexture::begin() {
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

void RenderTexture::drawFrame(Director& director) { director.drawFrame(target_); }

void RenderTexture::end() {
    renderer_.flush();
    renderer_.bindTarget(0);
}

Image RenderTexture::readUpright() {
    renderer_.bindTarget(target_);
    Image picture = renderer_.readPixels(0, 0, width_, height_);
    renderer_.bindTarget(0);
    return picture;
}

std::string RenderTexture::savePng(const std::string& path, PngChannels channels) {
    EncodeResult png = encodePng(readUpright(), channels);
    if (!png.ok()) return png.error;
    return FileSystem::writeFileAtomically(path, png.bytes);
}

}  // namespace engine

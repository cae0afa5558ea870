#include "bench/support/QuadCapture.h"

namespace bench {
namespace {

class CapturingRenderer final : public engine::Renderer {
public:
    std::vector<CapturedQuad> quads;

    engine::TextureId createTexture(const engine::Image&) override { return 0; }
    engine::TextureId createTexture(int, int) override { return 0; }
    bool writeTexture(engine::TextureId, int, int, const engine::Image&) override { return false; }
    int maxTextureSide() const override { return engine::kMaxImageSide; }
    void destroyTexture(engine::TextureId) override {}
    engine::RenderTargetId createRenderTarget(int, int) override { return 0; }
    void destroyRenderTarget(engine::RenderTargetId) override {}
    void bindTarget(engine::RenderTargetId) override {}
    void setViewport(engine::Viewport) override {}
    void setProjection(float, float) override {}
    void clear(engine::Color4F) override {}
    engine::QuadVertex* startQuadRun(engine::TextureId texture, engine::BlendMode blend) override {
        if (texture == 0) return nullptr;
        quads.push_back({texture, blend, engine::Quad{}});
        return quads.back().quad.corner;
    }
    void submitColourRect(engine::Rect, engine::Color4F) override {}
    void flush() override {}
    engine::Image readPixels(int, int, int, int) override { return {}; }
    std::uint64_t drawCallCount() const override { return 0; }
};

}  // namespace

std::vector<CapturedQuad> captureQuads(engine::Node& root) {
    CapturingRenderer capture;
    root.visit(capture, engine::Affine{});
    return std::move(capture.quads);
}

}  // namespace bench

// NullRenderer: a Renderer that draws nothing and remembers what it was asked, so tests can
// check drawing order and batching without a GL context.
//
// Usage: give it to the engine instead of a real renderer; read quads() and drawCallCount()
// after a frame. quads() holds what was submitted since the last clear(), as a target
// would show it: each frame starts with a clear, so a long run keeps one frame's quads, in
// a buffer reused from frame to frame. Textures get fresh ids and remember their size; the
// largest side it takes is kMaxImageSide unless a test sets a device's smaller one.
// readPixels() returns a transparent image of the requested size. Without a context (see
// Renderer::contextLost) it records no quads, as nothing would be drawn, and reads back
// nothing. Opaque parts (Renderer::appendOpaqueQuad) it declines, as a backend without a
// depth buffer does, unless a test asks it to take them: then opaqueQuads() holds them, each
// with how many quads came before it. Does not: rasterise.
#pragma once

#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/null/NullDevice.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    struct SubmittedQuad {
        TextureId texture;
        BlendMode blend;
        Quad quad;
    };

    // An opaque part and its place: `after` is how many of quads() were submitted before it.
    struct SubmittedOpaqueQuad {
        TextureId texture;
        std::size_t after;
        Quad quad;
    };

    NullRenderer();

    TextureId createTexture(const Image& image) override;
    TextureId createTexture(int width, int height) override;
    bool writeTexture(TextureId id, int x, int y, const Image& image) override;
    void destroyTexture(TextureId id) override { textures_.destroyTexture(id); }
    // Counts as one write, as writeTexture() does.
    bool bindForHostWrite(TextureId id, int x, int y, int width, int height) override;
    int maxTextureSide() const override { return textures_.maxTextureSide(); }
    void setMaxTextureSide(int side) { textures_.setMaxTextureSide(side); }
    RenderTargetId createRenderTarget(int width, int height) override;
    void destroyRenderTarget(RenderTargetId) override {}
    void bindTarget(RenderTargetId id) override { flush(); boundTarget_ = id; }
    void setViewport(Viewport) override { flush(); }
    void setProjection(float width, float height) override {
        flush();
        setViewBounds(width, height);
    }
    void clear(Color4F) override;
    void submitColourRect(Rect, Color4F) override;
    void flush() override;
    Image readPixels(int x, int y, int width, int height) override;
    std::uint64_t drawCallCount() const override { return drawCalls_; }

    const std::vector<SubmittedQuad>& quads() const { return quads_; }
    void takeOpaqueParts(bool on) { takesOpaqueParts_ = on; }
    QuadVertex* appendOpaqueQuad(TextureId texture) override;
    const std::vector<SubmittedOpaqueQuad>& opaqueQuads() const { return opaqueQuads_; }
    void forgetQuads() {
        quads_.clear();
        opaqueQuads_.clear();
    }
    std::size_t liveTextureCount() const { return textures_.liveTextureCount(); }
    // The size a live texture was made with; 0 x 0 for any other id.
    Size textureSize(TextureId id) const { return textures_.textureSize(id); }
    // How many writes a live texture took since it was made or its context last came back:
    // what a restore filled in again.
    int writesSinceContext(TextureId id) const { return textures_.writesSinceContext(id); }

private:
    // Every quad comes here (the inline path is never opened), so each one is recorded.
    QuadVertex* startQuadRun(TextureId texture, BlendMode blend) override;
    void forgetDeviceObjects() override { textures_.contextLost(); }
    std::string makeDeviceObjects(unsigned hostFramebuffer) override { return textures_.contextRestored(hostFramebuffer); }

    std::vector<SubmittedQuad> quads_;
    std::vector<SubmittedOpaqueQuad> opaqueQuads_;
    bool takesOpaqueParts_ = false;
    NullDevice textures_;  // the textures' ids, sizes and writes, as a device without GL keeps them
    RenderTargetId nextTarget_ = 1;
    RenderTargetId boundTarget_ = 0;
    bool batchOpen_ = false;
    TextureId batchTexture_ = 0;
    BlendMode batchBlend_;
    std::uint64_t drawCalls_ = 0;
};

}  // namespace engine

// Gles2Renderer: the Renderer on OpenGL ES 2 (desktop via SDL, headless via EGL, web, Android).
//
// Usage: construct with a current GLES2 context; give it the host frame's framebuffer id
// (0 for a window, the host's FBO for an off-screen frame). All GL calls of the engine
// live in this folder. Quads queue until flush(), which uploads them into one vertex buffer
// and draws each run of equal texture and blend mode with one call (there is one program).
// Texture and target ids are the renderer's own handles over the GL names, so that a new
// context (see Renderer::contextRestored) gives them new names behind the same ids.
// Does not: create contexts or swap buffers - the host does.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/gfx/Renderer.h"

namespace engine {

class Gles2Renderer final : public Renderer {
public:
    explicit Gles2Renderer(unsigned hostFramebuffer = 0);
    ~Gles2Renderer() override;

    // Empty when the renderer is usable; otherwise why not (shader compile, etc.).
    const std::string& error() const { return error_; }

    TextureId createTexture(const Image& image) override;
    TextureId createTexture(int width, int height) override;
    bool writeTexture(TextureId id, int x, int y, const Image& image) override;
    bool bindForHostWrite(TextureId id, int x, int y, int width, int height) override;
    void destroyTexture(TextureId id) override;
    int maxTextureSide() const override { return maxTextureSide_; }
    RenderTargetId createRenderTarget(int width, int height) override;
    void destroyRenderTarget(RenderTargetId id) override;
    void bindTarget(RenderTargetId id) override;
    void setViewport(Viewport viewport) override;
    void setProjection(float width, float height) override;
    void clear(Color4F colour) override;
    void submitColourRect(Rect rect, Color4F colour) override;
    void flush() override;
    Image readPixels(int x, int y, int width, int height) override;
    std::uint64_t drawCallCount() const override { return drawCalls_; }

private:
    struct TextureSlot {
        unsigned name = 0;  // 0 while there is no context
        int width = 0, height = 0;
    };
    struct Target {
        unsigned framebuffer = 0;  // both 0 while there is no context
        unsigned texture = 0;
        int width = 0, height = 0;
    };
    QuadVertex* startQuadRun(TextureId texture, BlendMode blend) override;
    void forgetDeviceObjects() override;
    std::string makeDeviceObjects(unsigned hostFramebuffer) override;
    bool buildProgram(std::string& error);
    void buildBuffers();
    TextureId makeTexture(int width, int height, const std::uint8_t* rgba);
    static unsigned makeTextureStorage(int width, int height, const std::uint8_t* rgba);
    bool makeTargetStorage(Target& target);
    void deleteDeviceObjects();
    std::uint32_t queuedQuads() const { return static_cast<std::uint32_t>((next_ - pending_.data()) / 4); }
    void endBatches();

    std::string error_;
    unsigned hostFramebuffer_ = 0;
    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int projectionUniform_ = -1;
    int samplerUniform_ = -1;
    TextureId whiteTexture_ = 0;
    int maxTextureSide_ = 64;
    std::map<TextureId, TextureSlot> textures_;
    TextureId nextTextureId_ = 1;
    std::map<RenderTargetId, Target> targets_;
    RenderTargetId nextTargetId_ = 1;

    // A run of queued quads that share a texture and blend mode: one draw call. It ends
    // where the next begins (the last one at queuedQuads()).
    struct Batch {
        TextureId texture;
        BlendMode blend;
        std::uint32_t firstQuad;
    };
    // Queued vertices run from pending_.data() to next_ (see Renderer::appendQuad); end_ is
    // the end of the room while a batch is open, next_ when none is.
    std::vector<QuadVertex> pending_;
    std::uint32_t roomQuads_ = 1024;  // pending_.size() / 4
    std::vector<Batch> batches_;
    std::uint64_t drawCalls_ = 0;
};

}  // namespace engine

// Gles2Renderer: the RenderDevice on OpenGL ES 2 (desktop via SDL, headless via EGL, web,
// Android) - it uploads and draws what a FramePlan says, and keeps textures and targets.
//
// Usage: construct with a current GLES2 context; give it the host frame's framebuffer id
// (0 for a window, the host's FBO for an off-screen frame). All GL calls of the engine
// live in this folder. A batch of the plan is one upload of its quads (from the frame list
// itself, or the cut pieces of the plan) and one draw per run; its opaque parts, where it
// has any, one draw before them, with the depth test where the plan asks for it. There is
// one program.
// Texture and target ids are the device's own handles over the GL names, so that a new
// context (see DeviceContext) gives them new names behind the same ids.
// Does not: create contexts, swap buffers (the host does) or decide what a batch holds
// (FramePlanner).
#pragma once

#include <map>
#include <string>

#include "engine/gfx/RenderDevice.h"

namespace engine {

class Gles2Renderer final : public RenderDevice {
public:
    explicit Gles2Renderer(unsigned hostFramebuffer = 0);
    ~Gles2Renderer() override;

    // Empty when the device is usable; otherwise why not (shader compile, etc.).
    const std::string& error() const { return error_; }

    TextureId createTexture(const Image& image) override;
    TextureId createTexture(int width, int height) override;
    bool writeTexture(TextureId id, int x, int y, const Image& image) override;
    bool bindForHostWrite(TextureId id, int x, int y, int width, int height) override;
    void destroyTexture(TextureId id) override;
    int maxTextureSide() const override { return maxTextureSide_; }
    TextureId whiteTexture() const override { return whiteTexture_; }
    RenderTargetId createRenderTarget(int width, int height) override;
    void destroyRenderTarget(RenderTargetId id) override;
    bool targetHasDepth(RenderTargetId id) const override;
    void draw(const FrameList& list, const FramePlan& plan) override;
    void drawWithin(const FrameList& list, const FramePlan& plan, const std::vector<PixelBox>& boxes) override;
    Image readPixels(RenderTargetId target, int x, int y, int width, int height) override;
    std::uint64_t drawCallCount() const override { return drawCalls_; }
    std::uint64_t textureBytes() const override;

private:
    struct TextureSlot {
        unsigned name = 0;  // 0 while there is no context
        int width = 0, height = 0;
    };
    struct Target {
        unsigned framebuffer = 0;  // all three 0 while there is no context
        unsigned texture = 0;
        int width = 0, height = 0;
        unsigned depth = 0;  // a renderbuffer
    };
    void forgetDeviceObjects() override;
    std::string makeDeviceObjects(unsigned hostFramebuffer) override;
    void buildBuffers();
    TextureId makeTexture(int width, int height, const std::uint8_t* rgba);
    static unsigned makeTextureStorage(int width, int height, const std::uint8_t* rgba);
    bool makeTargetStorage(Target& target);
    void deleteDeviceObjects();
    void bindTarget(RenderTargetId id);
    void runCommand(const FrameCommand& command);
    void drawBatch(const FrameList& list, const FramePlan& plan, const PlannedBatch& batch);
    void drawOpaqueParts(const FramePlan& plan, const PlannedBatch& batch);
    void bindTexture(TextureId id);
    void bindDepths(const float* depths, std::uint32_t quads);
    void bindQuadVertices(unsigned buffer, const QuadVertex* vertices, std::uint32_t quads);

    std::string error_;
    unsigned hostFramebuffer_ = 0;
    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned slotDepthBuffer_ = 0;   // a batch quad's depth by its place in the batch
    unsigned opaqueBuffer_ = 0;      // a batch's opaque pieces
    unsigned depthBuffer_ = 0;       // the depths a plan gives
    int projectionUniform_ = -1;
    TextureId whiteTexture_ = 0;
    bool hostHasDepth_ = false;      // whether the host's frame has a depth buffer
    int maxTextureSide_ = 64;
    std::map<TextureId, TextureSlot> textures_;
    TextureId nextTextureId_ = 1;
    std::map<RenderTargetId, Target> targets_;
    RenderTargetId nextTargetId_ = 1;
    std::uint64_t drawCalls_ = 0;
};

}  // namespace engine

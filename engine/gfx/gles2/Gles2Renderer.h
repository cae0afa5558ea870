// Gles2Renderer: the Renderer on OpenGL ES 2 (desktop via SDL, headless via EGL, web, Android).
//
// Usage: construct with a current GLES2 context; give it the host frame's framebuffer id
// (0 for a window, the host's FBO for an off-screen frame). All GL calls of the engine
// live in this folder. Quads queue until flush(), which uploads them into one vertex buffer
// and draws each run of equal texture and blend mode with one call (there is one program).
// Opaque parts (Renderer::appendOpaqueQuad) go first where the frame has a depth buffer, in
// one draw (those of the flush's first texture with any; the rest only blended): front to
// back, unblended, each writing the depth of the last quad queued before it, then
// the queued quads back to front as always with the depth test (and no depth writes), so
// that a fragment under an opaque part is not shaded (a depth test before shading, which
// every GPU does). Unblended is the same pixel: a fragment of full alpha under the normal
// blend replaces what lies under it. Each quad's depth follows from its place in the queue
// (a static buffer), so the quads' vertices stay as they are. Where every opaque part is a
// rectangle on the screen (pictures neither turned nor shaded corner to corner), both
// passes are cut on the CPU first (OpaqueCut, BlendedCut): the opaque parts to what nearer
// ones leave, so each point gets one; the queued quads that are rectangles to what opaque
// parts in front of them leave, and the others left out where one holds them whole. The
// depth test stays for what the cut left whole over part of an opaque part; where nothing
// is, neither pass touches the depth buffer.
// Texture and target ids are the renderer's own handles over the GL names, so that a new
// context (see Renderer::contextRestored) gives them new names behind the same ids.
// Does not: create contexts or swap buffers - the host does.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/gfx/BlendedCut.h"
#include "engine/gfx/OpaqueCut.h"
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
    // Whether opaque parts go first (the default); off, every quad is drawn blended back to
    // front only, as a benchmark or a test compares. Takes effect from the next flush.
    void setOpaquePartsFirst(bool on) { opaquePartsFirst_ = on; }
    // Whether the last flush that drew opaque parts needed the depth test for what the cuts
    // left whole (false: neither pass touched the depth buffer).
    bool lastOpaqueFlushDepthTested() const { return lastOpaqueFlushDepthTested_; }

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
    QuadVertex* appendOpaqueQuad(TextureId texture) override;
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
    bool cutHiddenParts(std::uint32_t queued, bool& depthTested);
    void drawOpaqueParts(bool depthTested);
    void bindPieceDepths(std::uint32_t queued);
    void bindQuadVertices(unsigned buffer, const QuadVertex* vertices, std::uint32_t quads);

    std::string error_;
    unsigned hostFramebuffer_ = 0;
    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int projectionUniform_ = -1;
    int samplerUniform_ = -1;
    TextureId whiteTexture_ = 0;
    unsigned slotDepthBuffer_ = 0;   // a queued quad's depth by its place in the queue
    unsigned opaqueBuffer_ = 0;      // this flush's opaque quads
    unsigned opaqueDepthBuffer_ = 0;  // and their depths
    unsigned pieceDepthBuffer_ = 0;   // the depths of what BlendedCut left of the queued quads
    bool hostHasDepth_ = false;      // whether the host's frame has a depth buffer
    bool boundHasDepth_ = false;     // whether the bound frame has one
    bool opaquePartsFirst_ = true;
    bool lastOpaqueFlushDepthTested_ = false;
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
    // Opaque quads, stored from the end of their room towards its front, so that the last
    // queued (the frontmost) comes first and a draw of the stored ones goes front to back;
    // each with a depth a vertex. All of one texture, so that they take one draw.
    std::vector<QuadVertex> opaque_;
    std::vector<float> opaqueDepth_;
    std::vector<std::uint32_t> opaqueHides_;  // and the number of quads queued before each
    std::uint32_t opaqueQuads_ = 0;
    TextureId opaqueTexture_ = 0;
    OpaqueCut opaqueCut_;  // this flush's opaque quads less what nearer ones cover
    std::vector<float> cutDepth_;  // and a depth a vertex of each piece
    std::vector<Cover> covers_;  // the opaque quads' rectangles, front to back
    BlendedCut blendedCut_;  // the queued quads less what opaque parts in front cover
    std::vector<float> pieceDepth_;
    std::uint64_t drawCalls_ = 0;
};

}  // namespace engine

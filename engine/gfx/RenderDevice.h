// RenderDevice: what draws frames - textures and render targets by id, and a FrameList
// drawn by its FramePlan. The engine's drawing reaches it through FrameWriter.
//
// Usage: a host core builds one (gles2/ on every real host, null/ without GL) and a
// FrameWriter over it; draw(list, plan) when a frame is to be shown.
// Texture and render-target ids are handles owned by the device; 0 means "none". Ids stay
// valid across a lost and a restored context (DeviceContext): a texture comes back with
// undefined texels for its owner to write again, a target cleared.
// Does not: plan frames (FramePlanner does) or decide which frames are drawn.
#pragma once

#include <cstdint>

#include "engine/gfx/DeviceContext.h"
#include "engine/gfx/FrameDamage.h"
#include "engine/gfx/FrameList.h"
#include "engine/gfx/FramePlan.h"
#include "engine/image/Image.h"

namespace engine {

class RenderDevice : public DeviceContext {
public:
    virtual TextureId createTexture(const Image& image) = 0;
    // Texels undefined until written; 0 when the size is out of range.
    virtual TextureId createTexture(int width, int height) = 0;
    // Writes `image` with its top-left corner at texel (x, y); false when it does not fit.
    virtual bool writeTexture(TextureId id, int x, int y, const Image& image) = 0;
    virtual void destroyTexture(TextureId id) = 0;
    // See Renderer::bindForHostWrite.
    virtual bool bindForHostWrite(TextureId /*id*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/) {
        return false;
    }
    virtual int maxTextureSide() const = 0;
    // The texture plain coloured rectangles are drawn with (one white texel).
    virtual TextureId whiteTexture() const = 0;

    virtual RenderTargetId createRenderTarget(int width, int height) = 0;
    virtual void destroyRenderTarget(RenderTargetId id) = 0;
    // Whether opaque parts can go first on the target (0: the host's frame): it has depth.
    virtual bool targetHasDepth(RenderTargetId id) const = 0;

    // Draws `list` as `plan` (made from it) says; nothing without a context.
    virtual void draw(const FrameList& list, const FramePlan& plan) = 0;
    // The same, but only the pixels inside `boxes` of the host's frame change (one pass each,
    // scissored): on a frame that keeps its pixels, what changed since the last frame drawn.
    virtual void drawWithin(const FrameList& list, const FramePlan& plan, const std::vector<PixelBox>& boxes) = 0;
    // Pixels of `target` as last drawn, first row = top; empty without a context.
    virtual Image readPixels(RenderTargetId target, int x, int y, int width, int height) = 0;
    virtual std::uint64_t drawCallCount() const = 0;
    // The bytes of every live texture and render target's picture, as made (RGBA, 8 bits a
    // channel): what the device holds in texture memory while it has a context.
    virtual std::uint64_t textureBytes() const = 0;
};

}  // namespace engine

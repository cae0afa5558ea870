// Renderer: the one drawing interface of the engine - textured quads in points.
//
// Usage: the director sets the target and projection for a frame, nodes submit quads with
// submitQuad() - or write them in place through appendQuad(), which saves a copy on the
// path every sprite takes - and flush() ends a batch. Consecutive quads with the same
// texture and blend mode go out in one draw call, so callers need not batch themselves.
// Texture and render-target ids are handles owned by the renderer; 0 means "none".
// Losing the context (DeviceContext): contextLost() when the device took the context (its
// objects died with it), contextRestored() once a new one is current. Ids stay valid across both, so nodes
// and the caches holding them are untouched; what a texture showed is its owner's to write
// again (TextureCache does it for every texture it made), what a target showed is its
// owner's to draw again. While there is no context nothing is drawn or read back, and
// textures and targets made meanwhile get their device objects with the restore.
// Implementations: FrameWriter (writes frame lists for a RenderDevice: every host) and
// null/NullRenderer (records what was asked, for tests of nodes).
// A mesh goes out as quads too: its triangles in pairs, each pair four corners in quad order,
// so quads and meshes share one index pattern and one draw call (see SpriteFrame).
// Opaque parts: a quad given to appendOpaqueQuad() after a picture's own quads says that
// its fragments sample full alpha with the normal blend (the picture's opaque part, see
// SpriteFrame): a backend may draw such quads first, front to back, and then shade none of
// the quads queued before it where it covers them. It is only a hint: the picture's quads
// must still cover it, and what shows is the same either way.
// Does not: know about nodes, sort anything, or clip; outsideView() is for callers to ask.
#pragma once

#include <algorithm>  // Required for: std::copy
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/gfx/DeviceContext.h"
#include "engine/image/Image.h"

namespace engine {

using TextureId = std::uint32_t;
using RenderTargetId = std::uint32_t;

// GL blend factors by their GL enum numbers, as particle files spell them.
struct BlendMode {
    std::uint32_t source = 770;       // GL_SRC_ALPHA
    std::uint32_t destination = 771;  // GL_ONE_MINUS_SRC_ALPHA
    friend bool operator==(BlendMode a, BlendMode b) {
        return a.source == b.source && a.destination == b.destination;
    }
};

struct QuadVertex {
    float x = 0, y = 0;  // points, in the projection's space
    float u = 0, v = 0;  // v = 0 is the picture's top row
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex corner[4];
};

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

class Renderer : public DeviceContext {
public:

    virtual TextureId createTexture(const Image& image) = 0;
    // A texture whose texels writeTexture() fills in parts (undefined until written), so that
    // pictures decoded one at a time can share one texture; 0 when the size is out of range.
    virtual TextureId createTexture(int width, int height) = 0;
    // Writes `image` with its top-left corner at texel (x, y); false when it does not fit.
    virtual bool writeTexture(TextureId id, int x, int y, const Image& image) = 0;
    virtual void destroyTexture(TextureId id) = 0;
    // For a host that writes a picture's texels itself (HostPictures): sends what is queued
    // and binds `id` as the texture such a write goes to (GLES: GL_TEXTURE_2D of unit 0).
    // False when it is no texture, the region [x, x + width) x [y, y + height) does not fit,
    // there is no context, or the backend takes no host writes (then the caller decodes).
    virtual bool bindForHostWrite(TextureId /*id*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/) {
        return false;
    }
    // The largest side of a texture the device takes (at least 64 by GLES 2, 2048 on phones
    // of the last decade, often more).
    virtual int maxTextureSide() const = 0;

    // 0 is the host's own frame (its window or its off-screen frame).
    virtual RenderTargetId createRenderTarget(int width, int height) = 0;
    virtual void destroyRenderTarget(RenderTargetId id) = 0;
    virtual void bindTarget(RenderTargetId id) = 0;

    virtual void setViewport(Viewport viewport) = 0;
    // Points (0,0) .. (width,height) fill the viewport, y up.
    virtual void setProjection(float width, float height) = 0;
    virtual void clear(Color4F colour) = 0;

    // Queues a quad and returns its four corners (in Quad order) for the caller to fill
    // before it next calls the renderer; null, and nothing queued, for texture 0. While the
    // texture and blend mode stay those of the quad before and the backend's room lasts, this
    // is a compare and a pointer step, inline: it is the path every sprite takes every frame.
    QuadVertex* appendQuad(TextureId texture, BlendMode blend) {
        if (texture == runTexture_ && blend == runBlend_ && next_ != end_) {
            QuadVertex* corners = next_;
            next_ += 4;
            return corners;
        }
        return startQuadRun(texture, blend);
    }
    // Room for `count` more quads of the run the last appendQuad() opened, one after another,
    // or null where the backend has no such room (then appendQuad() them one at a time).
    QuadVertex* appendQuads(TextureId texture, BlendMode blend, std::size_t count) {
        if (texture == 0 || texture != runTexture_ || !(blend == runBlend_) ||
            static_cast<std::size_t>(end_ - next_) < count * 4)
            return nullptr;
        QuadVertex* corners = next_;
        next_ += count * 4;
        return corners;
    }
    void submitQuad(TextureId texture, BlendMode blend, const Quad& quad) {
        if (QuadVertex* corners = appendQuad(texture, blend)) std::copy(quad.corner, quad.corner + 4, corners);
    }
    // Room for a quad of the opaque part of the picture whose quads were queued last (its
    // four corners in Quad order), or null where the backend does not draw opaque parts
    // first or has no room left this flush: then nothing is lost but the saving.
    virtual QuadVertex* appendOpaqueQuad(TextureId /*texture*/) { return nullptr; }
    // Whether a picture whose corners span [minX, maxX] x [minY, maxY] (points) lies wholly
    // outside what the projection shows, so that it need not be sent. Nothing does before a
    // projection is set.
    bool outsideView(float minX, float minY, float maxX, float maxY) const {
        return culling_ && (maxX <= 0 || maxY <= 0 || minX >= viewWidth_ || minY >= viewHeight_);
    }
    // The view outsideView() tests against (0 x 0 before a projection is set).
    Size viewSize() const { return culling_ ? Size{viewWidth_, viewHeight_} : Size{}; }
    // Whether pictures go out as their meshes; a renderer that rebuilds each picture from its
    // rectangle (a benchmark's hand-written floor) says no and gets quads.
    virtual bool takesMeshes() const { return true; }
    // A plain coloured rectangle (the fade's black), drawn with the built-in white texture.
    virtual void submitColourRect(Rect rect, Color4F colour) = 0;
    virtual void flush() = 0;

    // Pixels of the bound target, first row = top.
    virtual Image readPixels(int x, int y, int width, int height) = 0;

    virtual std::uint64_t drawCallCount() const = 0;

protected:
    // The backend's side of appendQuad(), for every quad the inline path does not take: queue
    // it and return its corners (null for texture 0). To let the next quads of the same run
    // take the inline path, set runTexture_ and runBlend_ to this quad's and point [next_, end_)
    // at room for them, 4 vertices each. next_ == end_ sends every quad here; so must any
    // state in which runTexture_ is 0.
    virtual QuadVertex* startQuadRun(TextureId texture, BlendMode blend) = 0;
    // Backends call this from setProjection(), whose rectangle outsideView() tests against.
    void setViewBounds(float width, float height) {
        culling_ = width > 0 && height > 0;
        viewWidth_ = width;
        viewHeight_ = height;
    }
    QuadVertex* next_ = nullptr;
    QuadVertex* end_ = nullptr;
    TextureId runTexture_ = 0;
    BlendMode runBlend_;

private:
    bool culling_ = false;
    float viewWidth_ = 0, viewHeight_ = 0;
};

}  // namespace engine

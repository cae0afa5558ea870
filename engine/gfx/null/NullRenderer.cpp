/*
 * Records submitted quads in order and counts the batches they would form, leaving texture
 * bookkeeping to an inner NullDevice. A batch opens with its first quad and is counted only when
 * flush() closes it; a change of texture or blend, a clear and a read-back all go through flush().
 * A draw count read before that lacks the batch still open.
 */
#include "engine/gfx/null/NullRenderer.h"

namespace engine {

// A busy frame's worth up front, as the GLES 2 queue does, so a scene whose particles are
// still multiplying does not grow the buffer frame after frame.
NullRenderer::NullRenderer() { quads_.reserve(1024); }

TextureId NullRenderer::createTexture(const Image& image) { return textures_.createTexture(image); }

TextureId NullRenderer::createTexture(int width, int height) { return textures_.createTexture(width, height); }

bool NullRenderer::writeTexture(TextureId id, int x, int y, const Image& image) {
    return textures_.writeTexture(id, x, y, image);
}

bool NullRenderer::bindForHostWrite(TextureId id, int x, int y, int width, int height) {
    return textures_.bindForHostWrite(id, x, y, width, height);
}

RenderTargetId NullRenderer::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return nextTarget_++;
}

void NullRenderer::clear(Color4F) {
    flush();
    quads_.clear();
    opaqueQuads_.clear();
}

QuadVertex* NullRenderer::appendOpaqueQuad(TextureId texture) {
    if (texture == 0 || !takesOpaqueParts_ || !hasContext()) return nullptr;
    // With 5 quads recorded so far, the part's place is 5. The returned pointer leads into the
    // vector, so it must be used before the next append, which may move the storage.
    opaqueQuads_.push_back({texture, quads_.size(), Quad{}});
    return opaqueQuads_.back().quad.corner;
}

QuadVertex* NullRenderer::startQuadRun(TextureId texture, BlendMode blend) {
    if (texture == 0 || !hasContext()) return nullptr;
    // Two quads alike and a third with another texture make two batches: the third closes and
    // counts the first, and its own waits for a later flush().
    if (batchOpen_ && (texture != batchTexture_ || !(blend == batchBlend_))) flush();
    batchOpen_ = true;
    batchTexture_ = texture;
    batchBlend_ = blend;
    quads_.push_back({texture, blend, Quad{}});
    return quads_.back().quad.corner;
}

void NullRenderer::submitColourRect(Rect rect, Color4F) {
    Quad quad;
    quad.corner[0].x = rect.minX();
    quad.corner[0].y = rect.minY();
    quad.corner[3].x = rect.maxX();
    quad.corner[3].y = rect.maxY();
    // Id ~0u stands for the built-in white texture.
    submitQuad(~0u, BlendMode{}, quad);
}

void NullRenderer::flush() {
    if (batchOpen_) ++drawCalls_;
    batchOpen_ = false;
}

Image NullRenderer::readPixels(int, int, int width, int height) {
    flush();
    Image image;
    if (width <= 0 || height <= 0 || !hasContext()) return image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    return image;
}

}  // namespace engine

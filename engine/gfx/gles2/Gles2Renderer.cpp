#include "engine/gfx/gles2/Gles2Renderer.h"

#include <GLES2/gl2.h>  // Required for: every gl* call; only this folder includes it

#include <cstddef>  // Required for: offsetof
#include <cstdint>  // Required for: std::uintptr_t
#include <algorithm>  // Required for: std::min, std::any_of, std::fill_n
#include <cstring>

#include "engine/gfx/gles2/SpriteShaders.h"

namespace engine {
namespace {

// 16-bit indices reach 65536 vertices: one upload holds at most 16384 quads.
constexpr std::size_t kMaxQueuedQuads = 16384;
// Opaque quads a flush draws first; past that they are left out (they only save fill).
constexpr std::uint32_t kMostOpaqueQuads = 1024;

// Depths in clip space, 1 at the back (where the depth buffer is cleared to): the queued
// quad i at 1 - (i + 1) steps, an opaque quad half a step in front of the last quad queued
// before it. Half a step is 2 levels of a 16-bit depth buffer, so the test tells them apart
// after any driver's rounding.
constexpr float kDepthStep = 2.0f / static_cast<float>(kMaxQueuedQuads + 1);
float queuedQuadDepth(std::size_t i) { return 1.0f - static_cast<float>(i + 1) * kDepthStep; }
float opaqueDepthAfter(std::uint32_t queued) { return 1.0f - (static_cast<float>(queued) + 0.5f) * kDepthStep; }

unsigned compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Gles2Renderer::Gles2Renderer(unsigned hostFramebuffer) {
    // Room for a busy frame up front; frames reuse it. Set before anything can fail, so a
    // renderer without a program still queues (and drops) quads safely.
    pending_.resize(std::size_t{roomQuads_} * 4);
    batches_.reserve(64);
    opaque_.resize(std::size_t{kMostOpaqueQuads} * 4);
    opaqueDepth_.resize(std::size_t{kMostOpaqueQuads} * 4);
    opaqueHides_.resize(kMostOpaqueQuads);
    covers_.reserve(kMostOpaqueQuads);
    cutDepth_.reserve(std::size_t{kMostOpaqueQuads} * 4);
    pieceDepth_.reserve(1024 * 4);
    endBatches();
    error_ = makeDeviceObjects(hostFramebuffer);
}

Gles2Renderer::~Gles2Renderer() {
    if (hasContext()) deleteDeviceObjects();
}

void Gles2Renderer::deleteDeviceObjects() {
    for (auto& [id, target] : targets_) {
        if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
        if (target.texture) glDeleteTextures(1, &target.texture);
        if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    }
    for (auto& [id, slot] : textures_)
        if (slot.name) glDeleteTextures(1, &slot.name);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    for (unsigned buffer : {slotDepthBuffer_, opaqueBuffer_, opaqueDepthBuffer_, pieceDepthBuffer_})
        if (buffer) glDeleteBuffers(1, &buffer);
    if (program_) glDeleteProgram(program_);
}

void Gles2Renderer::forgetDeviceObjects() {
    endBatches();  // what was queued was for the frame that will not be shown
    for (auto& [id, target] : targets_) target.framebuffer = target.texture = target.depth = 0;
    for (auto& [id, slot] : textures_) slot.name = 0;
    program_ = vertexBuffer_ = indexBuffer_ = 0;
    slotDepthBuffer_ = opaqueBuffer_ = opaqueDepthBuffer_ = pieceDepthBuffer_ = 0;
    hostHasDepth_ = boundHasDepth_ = false;
    projectionUniform_ = samplerUniform_ = -1;
}

std::string Gles2Renderer::makeDeviceObjects(unsigned hostFramebuffer) {
    hostFramebuffer_ = hostFramebuffer;
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    maxTextureSide_ = std::clamp<int>(side, 64, kMaxImageSide);
    std::string error;
    if (!buildProgram(error)) return error;
    buildBuffers();
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);  // only the opaque parts write depth
    // The plain rectangles' texture is the renderer's own to fill; every other live texture
    // and target comes back the size it was, for its owner to fill again.
    if (whiteTexture_ == 0) {
        whiteTexture_ = nextTextureId_++;
        textures_[whiteTexture_] = {0, 1, 1};
    }
    static constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};
    for (auto& [id, slot] : textures_)
        slot.name = makeTextureStorage(slot.width, slot.height, id == whiteTexture_ ? kWhite : nullptr);
    for (auto& [id, target] : targets_) makeTargetStorage(target);
    glBindFramebuffer(GL_FRAMEBUFFER, hostFramebuffer_);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    hostHasDepth_ = boundHasDepth_ = depthBits >= 16;
    return {};
}

void Gles2Renderer::buildBuffers() {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    std::vector<GLushort> indices(kMaxQueuedQuads * 6);
    for (std::size_t q = 0; q < kMaxQueuedQuads; ++q) {
        GLushort base = static_cast<GLushort>(q * 4);
        GLushort* out = &indices[q * 6];
        out[0] = base; out[1] = base + 1; out[2] = base + 2;
        out[3] = base + 2; out[4] = base + 1; out[5] = base + 3;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    std::vector<float> depths(kMaxQueuedQuads * 4);
    for (std::size_t i = 0; i < depths.size(); ++i) depths[i] = queuedQuadDepth(i / 4);
    glGenBuffers(1, &slotDepthBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, slotDepthBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(depths.size() * sizeof(float)), depths.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &opaqueBuffer_);
    glGenBuffers(1, &opaqueDepthBuffer_);
    glGenBuffers(1, &pieceDepthBuffer_);
}

bool Gles2Renderer::buildProgram(std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, kSpriteVertexShader, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, kSpriteFragmentShader, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glBindAttribLocation(program_, 0, "a_position");
    glBindAttribLocation(program_, 1, "a_texCoord");
    glBindAttribLocation(program_, 2, "a_colour");
    glBindAttribLocation(program_, 3, "a_depth");
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader link failed";
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    projectionUniform_ = glGetUniformLocation(program_, "u_projection");
    samplerUniform_ = glGetUniformLocation(program_, "u_texture");
    glUseProgram(program_);
    glUniform1i(samplerUniform_, 0);
    return true;
}

TextureId Gles2Renderer::createTexture(const Image& image) {
    if (image.empty()) return 0;
    return makeTexture(image.width, image.height, image.rgba.data());
}

TextureId Gles2Renderer::createTexture(int width, int height) { return makeTexture(width, height, nullptr); }

TextureId Gles2Renderer::makeTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || width > maxTextureSide_ || height > maxTextureSide_) return 0;
    TextureSlot slot{0, width, height};
    if (hasContext()) {
        slot.name = makeTextureStorage(width, height, rgba);
        if (slot.name == 0) return 0;
    }
    TextureId id = nextTextureId_++;
    textures_[id] = slot;
    return id;
}

// Clamped edges and no mipmaps: all that GLES 2 asks of a texture whose sides are not powers
// of two, so pages laid side by side need not round their sum up.
unsigned Gles2Renderer::makeTextureStorage(int width, int height, const std::uint8_t* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) return 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

bool Gles2Renderer::writeTexture(TextureId id, int x, int y, const Image& image) {
    auto found = textures_.find(id);
    if (found == textures_.end() || image.empty() || x < 0 || y < 0 ||
        image.width > found->second.width - x || image.height > found->second.height - y)
        return false;
    // Without a context there is nowhere to put the texels; the restore asks for them again.
    if (!hasContext()) return true;
    flush();  // quads queued before the write show the texels they were queued with
    glBindTexture(GL_TEXTURE_2D, found->second.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return true;
}

bool Gles2Renderer::bindForHostWrite(TextureId id, int x, int y, int width, int height) {
    auto found = textures_.find(id);
    if (found == textures_.end() || !hasContext() || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        width > found->second.width - x || height > found->second.height - y)
        return false;
    flush();  // quads queued before the write show the texels they were queued with
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, found->second.name);
    return true;
}

void Gles2Renderer::destroyTexture(TextureId id) {
    auto found = textures_.find(id);
    if (found == textures_.end()) return;
    bool queued = std::any_of(batches_.begin(), batches_.end(), [id](const Batch& b) { return b.texture == id; }) ||
                  (opaqueQuads_ > 0 && opaqueTexture_ == id);
    if (queued) flush();
    if (found->second.name) glDeleteTextures(1, &found->second.name);
    textures_.erase(found);
}

RenderTargetId Gles2Renderer::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return 0;
    Target target{0, 0, width, height};
    if (hasContext()) {
        flush();
        bool made = makeTargetStorage(target);
        glBindFramebuffer(GL_FRAMEBUFFER, hostFramebuffer_);
        boundHasDepth_ = hostHasDepth_;
        if (!made) return 0;
    }
    RenderTargetId id = nextTargetId_++;
    targets_[id] = target;
    return id;
}

// Leaves the target's framebuffer bound; both names stay 0 when it cannot be completed.
bool Gles2Renderer::makeTargetStorage(Target& target) {
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    // A depth buffer for the opaque parts drawn first, so that a target shows what the host's
    // frame shows at the same cost; 16 bits, which every GLES 2 device has.
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, target.width, target.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.texture);
    glDeleteRenderbuffers(1, &target.depth);
    target.framebuffer = target.texture = target.depth = 0;
    return false;
}

void Gles2Renderer::destroyRenderTarget(RenderTargetId id) {
    auto found = targets_.find(id);
    if (found == targets_.end()) return;
    flush();
    if (found->second.framebuffer) glDeleteFramebuffers(1, &found->second.framebuffer);
    if (found->second.texture) glDeleteTextures(1, &found->second.texture);
    if (found->second.depth) glDeleteRenderbuffers(1, &found->second.depth);
    targets_.erase(found);
}

void Gles2Renderer::bindTarget(RenderTargetId id) {
    flush();
    if (!hasContext()) return;
    auto found = targets_.find(id);
    bool usable = found != targets_.end() && found->second.framebuffer != 0;
    glBindFramebuffer(GL_FRAMEBUFFER, usable ? found->second.framebuffer : hostFramebuffer_);
    boundHasDepth_ = usable ? found->second.depth != 0 : hostHasDepth_;
}

void Gles2Renderer::setViewport(Viewport v) {
    flush();
    if (!hasContext()) return;
    glViewport(v.x, v.y, v.width, v.height);
}

void Gles2Renderer::setProjection(float width, float height) {
    flush();
    setViewBounds(width, height);
    if (!hasContext()) return;
    glUseProgram(program_);
    glUniform2f(projectionUniform_, width > 0 ? 2.0f / width : 0.0f, height > 0 ? 2.0f / height : 0.0f);
}

void Gles2Renderer::clear(Color4F c) {
    flush();
    if (!hasContext()) return;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

QuadVertex* Gles2Renderer::startQuadRun(TextureId texture, BlendMode blend) {
    if (texture == 0 || !hasContext()) return nullptr;
    std::uint32_t queued = queuedQuads();
    if (queued == roomQuads_) {
        if (roomQuads_ < kMaxQueuedQuads) {
            // Grows (rarely, by doubling) and never shrinks, so a steady scene reuses the memory.
            roomQuads_ = std::min<std::uint32_t>(roomQuads_ * 2, kMaxQueuedQuads);
            pending_.resize(std::size_t{roomQuads_} * 4);
        } else {
            flush();
            queued = 0;
        }
    }
    if (queued == 0 || texture != runTexture_ || !(blend == runBlend_)) batches_.push_back({texture, blend, queued});
    runTexture_ = texture;
    runBlend_ = blend;
    QuadVertex* corners = pending_.data() + std::size_t{queued} * 4;
    next_ = corners + 4;
    end_ = pending_.data() + pending_.size();
    return corners;
}

QuadVertex* Gles2Renderer::appendOpaqueQuad(TextureId texture) {
    if (texture == 0 || !opaquePartsFirst_ || !boundHasDepth_ || !hasContext() || opaqueQuads_ == kMostOpaqueQuads) return nullptr;
    // One texture's opaque parts a flush, one draw: the first's, which is the backmost and
    // most often the page of the backdrop and what lies on it. Others are drawn only blended.
    if (opaqueQuads_ > 0 && opaqueTexture_ != texture) return nullptr;
    opaqueTexture_ = texture;
    opaqueHides_[kMostOpaqueQuads - 1 - opaqueQuads_] = queuedQuads();
    const std::size_t at = std::size_t{kMostOpaqueQuads - 1 - opaqueQuads_} * 4;
    ++opaqueQuads_;
    std::fill_n(opaqueDepth_.begin() + static_cast<std::ptrdiff_t>(at), 4, opaqueDepthAfter(queuedQuads()));
    return opaque_.data() + at;
}

void Gles2Renderer::submitColourRect(Rect r, Color4F c) {
    auto channel = [](float v) { return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    QuadVertex base{0, 0, 0.5f, 0.5f, channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    Quad quad;
    quad.corner[0] = base; quad.corner[0].x = r.minX(); quad.corner[0].y = r.minY();
    quad.corner[1] = base; quad.corner[1].x = r.maxX(); quad.corner[1].y = r.minY();
    quad.corner[2] = base; quad.corner[2].x = r.minX(); quad.corner[2].y = r.maxY();
    quad.corner[3] = base; quad.corner[3].x = r.maxX(); quad.corner[3].y = r.maxY();
    submitQuad(whiteTexture_, BlendMode{}, quad);
}

void Gles2Renderer::flush() {
    std::uint32_t queued = queuedQuads();
    if (queued == 0 || program_ == 0) {
        endBatches();
        return;
    }
    // The opaque parts first; then one upload of every queued vertex (or of what the cut
    // left of them) and one draw per run of texture and blend mode, each reading
    // its slice of the shared index buffer.
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    bool depthTested = false;
    const bool cut = opaqueQuads_ > 0 && cutHiddenParts(queued, depthTested);
    if (opaqueQuads_ > 0) {
        drawOpaqueParts(depthTested);
        lastOpaqueFlushDepthTested_ = depthTested;
    }
    auto firstQuadOf = [&](std::uint32_t q) { return cut ? blendedCut_.firstPieceOf(q) : q; };
    bindQuadVertices(vertexBuffer_, cut ? blendedCut_.pieces() : pending_.data(), firstQuadOf(queued));
    if (cut && depthTested)
        bindPieceDepths(queued);
    else
        glBindBuffer(GL_ARRAY_BUFFER, slotDepthBuffer_);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
    TextureId bound = 0;
    BlendMode blend{0, 0};
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Batch& b = batches_[i];
        const std::uint32_t first = firstQuadOf(b.firstQuad);
        const std::uint32_t end = firstQuadOf(i + 1 < batches_.size() ? batches_[i + 1].firstQuad : queued);
        if (end == first) continue;  // wholly hidden
        if (b.texture != bound) {
            auto slot = textures_.find(bound = b.texture);
            glBindTexture(GL_TEXTURE_2D, slot == textures_.end() ? 0 : slot->second.name);
        }
        if (!(b.blend == blend)) {
            blend = b.blend;
            glBlendFunc(blend.source, blend.destination);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * 6 * sizeof(GLushort)));
        ++drawCalls_;
    }
    if (depthTested) glDisable(GL_DEPTH_TEST);
    endBatches();
}

// Cuts the opaque parts, and where every one of them was cut, the queued quads under them;
// true when the cuts fit one draw each. `depthTested` is whether what the cuts left whole
// still needs the depth test.
bool Gles2Renderer::cutHiddenParts(std::uint32_t queued, bool& depthTested) {
    const std::uint32_t firstOpaque = kMostOpaqueQuads - opaqueQuads_;
    opaqueCut_.run(opaque_.data() + std::size_t{firstOpaque} * 4, opaqueQuads_);
    depthTested = true;
    if (!opaqueCut_.everyQuadCut()) return false;
    covers_.clear();
    for (std::uint32_t q = 0; q < opaqueQuads_; ++q) covers_.push_back({opaqueCut_.boxes()[q], opaqueHides_[firstOpaque + q]});
    blendedCut_.run(pending_.data(), queued, covers_.data(), opaqueQuads_);
    if (blendedCut_.pieceCount() > kMaxQueuedQuads || opaqueCut_.pieceCount() > kMaxQueuedQuads) return false;
    depthTested = !blendedCut_.complete();
    return true;
}

// Each piece at the depth of the quad it is part of, as the slot buffer has it for quads.
void Gles2Renderer::bindPieceDepths(std::uint32_t queued) {
    pieceDepth_.resize(std::size_t{blendedCut_.pieceCount()} * 4);
    for (std::uint32_t q = 0; q < queued; ++q)
        std::fill(pieceDepth_.begin() + static_cast<std::ptrdiff_t>(blendedCut_.firstPieceOf(q)) * 4,
                  pieceDepth_.begin() + static_cast<std::ptrdiff_t>(blendedCut_.firstPieceOf(q + 1)) * 4,
                  queuedQuadDepth(q));
    glBindBuffer(GL_ARRAY_BUFFER, pieceDepthBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pieceDepth_.size() * sizeof(float)), pieceDepth_.data(),
                 GL_STREAM_DRAW);
}

void Gles2Renderer::bindQuadVertices(unsigned buffer, const QuadVertex* vertices, std::uint32_t quads) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::size_t{quads} * 4 * sizeof(QuadVertex)), vertices,
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, r)));
}

// Front to back (the order they are stored in), as flush() cut them: each less what the
// nearer ones cover, so that no point is filled twice by them (past what one draw can index,
// the backmost pieces are left to the blended pass). With the depth test, their depths hide
// what lies under them from the queued quads, and the test stays on for those.
void Gles2Renderer::drawOpaqueParts(bool depthTested) {
    const std::size_t first = std::size_t{kMostOpaqueQuads - opaqueQuads_} * 4;
    const std::uint32_t n = std::min<std::uint32_t>(opaqueCut_.pieceCount(), kMaxQueuedQuads);
    bindQuadVertices(opaqueBuffer_, opaqueCut_.pieces(), n);
    if (depthTested) {
        cutDepth_.resize(std::size_t{n} * 4);
        for (std::uint32_t i = 0; i < n; ++i)
            std::fill_n(cutDepth_.begin() + static_cast<std::ptrdiff_t>(i) * 4, 4,
                        opaqueDepth_[first + std::size_t{opaqueCut_.source(i)} * 4]);
        glBindBuffer(GL_ARRAY_BUFFER, opaqueDepthBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::size_t{n} * 4 * sizeof(float)), cutDepth_.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisableVertexAttribArray(3);  // any depth will do with no test
        glVertexAttrib1f(3, 0.0f);
    }
    glDisable(GL_BLEND);
    auto slot = textures_.find(opaqueTexture_);
    glBindTexture(GL_TEXTURE_2D, slot == textures_.end() ? 0 : slot->second.name);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
}

void Gles2Renderer::endBatches() {
    next_ = end_ = pending_.data();  // no room: the next quad opens a batch
    runTexture_ = 0;
    batches_.clear();
    opaqueQuads_ = 0;
}

Image Gles2Renderer::readPixels(int x, int y, int width, int height) {
    flush();
    Image image;
    if (!hasContext()) return image;  // nothing was drawn
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL hands rows bottom first; callers want the top row first.
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(swap.data(), &image.rgba[top * row], row);
        std::memcpy(&image.rgba[top * row], &image.rgba[bottom * row], row);
        std::memcpy(&image.rgba[bottom * row], swap.data(), row);
    }
    return image;
}

}  // namespace engine

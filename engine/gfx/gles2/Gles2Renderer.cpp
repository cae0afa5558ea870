/*
 * Keeps the GL objects behind texture and target ids and turns a planned frame into GL calls. The
 * maps hold sizes as well as GL names, so after a lost context the names are zeroed, and
 * makeDeviceObjects gives each entry storage again under the same id. draw walks the plan's steps
 * in order: state changes go to runCommand, quads to drawBatch, which puts opaque parts down
 * before the blended runs. Batches share GL state and count on a resting state between them:
 * blending on, depth test and depth writes off.
 */
#include "engine/gfx/gles2/Gles2Renderer.h"

#include <GLES2/gl2.h>  // Required for: every gl* call; only this folder includes it

#include <algorithm>  // Required for: std::clamp, std::swap_ranges
#include <cstddef>    // Required for: offsetof
#include <cstdint>    // Required for: std::uintptr_t
#include <vector>

#include "engine/gfx/gles2/SpriteProgram.h"

namespace engine {

// When the program cannot be built, program_ stays 0 and draw and drawWithin return at once.
Gles2Renderer::Gles2Renderer(unsigned hostFramebuffer) { error_ = makeDeviceObjects(hostFramebuffer); }

// After a lost context the names went with it, so there is nothing to delete.
Gles2Renderer::~Gles2Renderer() { if (hasContext()) deleteDeviceObjects(); }

// Leaves the deleted names in the fields, so it suits only the destructor: a later use could hit
// objects GL has since given the same names.
void Gles2Renderer::deleteDeviceObjects() {
    for (auto& [id, target] : targets_) {
        if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
        if (target.texture) glDeleteTextures(1, &target.texture);
        if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    }
    for (auto& [id, slot] : textures_)
        if (slot.name) glDeleteTextures(1, &slot.name);
    for (unsigned buffer : {vertexBuffer_, indexBuffer_, slotDepthBuffer_, opaqueBuffer_, depthBuffer_})
        if (buffer) glDeleteBuffers(1, &buffer);
    if (program_) glDeleteProgram(program_);
}

// Makes no GL call: deleting old names in a new context could hit unrelated objects with the same
// numbers. Ids, sizes and id counters stay, as makeDeviceObjects rebuilds from them.
void Gles2Renderer::forgetDeviceObjects() {
    for (auto& [id, target] : targets_) target.framebuffer = target.texture = target.depth = 0;
    for (auto& [id, slot] : textures_) slot.name = 0;
    program_ = vertexBuffer_ = indexBuffer_ = slotDepthBuffer_ = opaqueBuffer_ = depthBuffer_ = 0;
    hostHasDepth_ = false;
    projectionUniform_ = -1;
}

// Expects all GL names to be 0, since it overwrites them without deleting. A program that fails to
// build ends it before any buffer, texture or target is made.
std::string Gles2Renderer::makeDeviceObjects(unsigned hostFramebuffer) {
    hostFramebuffer_ = hostFramebuffer;
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    // A failed query leaves side at 0, which becomes 64, the least GLES 2 allows a device to
    // offer.
    maxTextureSide_ = std::clamp<int>(side, 64, kMaxImageSide);
    std::string error;
    program_ = buildSpriteProgram(error);
    if (!program_) return error;
    // A location belongs to one linked program, so it is asked for again with each new one.
    projectionUniform_ = glGetUniformLocation(program_, "u_projection");
    buildBuffers();
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);  // only the opaque parts write depth
    // The plain rectangles' texture is the device's own to fill; every other live texture
    // and target comes back the size it was, for its owner to fill again.
    if (whiteTexture_ == 0) {
        // Only the entry is made here; the loop below gives it storage and its white texel. In a
        // later context the id is already set and is kept.
        whiteTexture_ = nextTextureId_++;
        textures_[whiteTexture_] = {0, 1, 1};
    }
    static constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};
    for (auto& [id, slot] : textures_)
        slot.name = makeTextureStorage(slot.width, slot.height, id == whiteTexture_ ? kWhite : nullptr);
    for (auto& [id, target] : targets_) makeTargetStorage(target);
    // makeTargetStorage leaves its own framebuffer bound, and GL_DEPTH_BITS answers for the bound
    // one, so the host's must be bound before the query.
    glBindFramebuffer(GL_FRAMEBUFFER, hostFramebuffer_);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    // 16 bits is what targets get too, so the host's frame tells a plan's depths apart at least as
    // finely.
    hostHasDepth_ = depthBits >= 16;
    return {};
}

// The index pattern of a full batch, and each batch quad's depth by its place.
void Gles2Renderer::buildBuffers() {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The indices are 16-bit, so kMostBatchQuads may be at most 16384: four corners each make
    // 65536 vertices.
    std::vector<GLushort> indices(std::size_t{kMostBatchQuads} * 6);
    for (std::size_t q = 0; q < kMostBatchQuads; ++q) {
        GLushort base = static_cast<GLushort>(q * 4);
        GLushort* out = &indices[q * 6];
        // Quad 1 has base 4 and gets 4, 5, 6 and 6, 5, 7: two triangles sharing the edge between
        // its corners 1 and 2.
        out[0] = base; out[1] = base + 1; out[2] = base + 2;
        out[3] = base + 2; out[4] = base + 1; out[5] = base + 3;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    std::vector<float> depths(std::size_t{kMostBatchQuads} * 4);
    // Dividing by 4 gives the corners of a quad one depth: entries 4 to 7 all take that of place
    // 1.
    for (std::size_t i = 0; i < depths.size(); ++i) depths[i] = batchQuadDepth(i / 4);
    glGenBuffers(1, &slotDepthBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, slotDepthBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(depths.size() * sizeof(float)), depths.data(), GL_STATIC_DRAW);
    // Only names so far; each batch that needs these buffers gives them storage.
    glGenBuffers(1, &opaqueBuffer_);
    glGenBuffers(1, &depthBuffer_);
}

// ---- Textures and targets ----

TextureId Gles2Renderer::createTexture(const Image& image) {
    return image.empty() ? 0 : makeTexture(image.width, image.height, image.rgba.data());
}

TextureId Gles2Renderer::createTexture(int width, int height) { return makeTexture(width, height, nullptr); }

// Without a context this still hands out an id, with the size recorded and the texels dropped:
// makeDeviceObjects makes the storage later and the owner writes the picture again. Returns 0 for
// a side below 1 or above maxTextureSide_.
TextureId Gles2Renderer::makeTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || width > maxTextureSide_ || height > maxTextureSide_) return 0;
    TextureSlot slot{0, width, height};
    if (hasContext()) {
        slot.name = makeTextureStorage(width, height, rgba);
        if (slot.name == 0) return 0;
    }
    // Ids count up and are not given out again, so a stale id does not come to mean another
    // texture.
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

// False for an unknown id, an empty picture or one that would reach past the texture's edge.
// Subtracting keeps the check from overflowing: at x = 200 a texture 256 wide takes at most 56
// columns.
bool Gles2Renderer::writeTexture(TextureId id, int x, int y, const Image& image) {
    auto found = textures_.find(id);
    if (found == textures_.end() || image.empty() || x < 0 || y < 0 ||
        image.width > found->second.width - x || image.height > found->second.height - y)
        return false;
    // Without a context there is nowhere to put the texels; the restore asks for them again.
    if (!hasContext()) return true;
    glBindTexture(GL_TEXTURE_2D, found->second.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return true;
}

// Checks the box as writeTexture does, but answers false without a context, since the host writes
// through the binding made here. The texture stays bound on unit 0 for that write.
bool Gles2Renderer::bindForHostWrite(TextureId id, int x, int y, int width, int height) {
    auto found = textures_.find(id);
    if (found == textures_.end() || !hasContext() || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        width > found->second.width - x || height > found->second.height - y)
        return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, found->second.name);
    return true;
}

// The white texture is refused because plain rectangles need it as long as the renderer lives.
// Without a context only the entry goes, so the next context does not rebuild it.
void Gles2Renderer::destroyTexture(TextureId id) {
    auto found = textures_.find(id);
    if (found == textures_.end() || id == whiteTexture_) return;
    if (found->second.name) glDeleteTextures(1, &found->second.name);
    textures_.erase(found);
}

// A side within kMaxImageSide that the device still cannot take shows up as an incomplete
// framebuffer in makeTargetStorage, and yields 0.
RenderTargetId Gles2Renderer::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return 0;
    Target target{0, 0, width, height};
    if (hasContext()) {
        bool made = makeTargetStorage(target);
        // Bound again before the result is looked at, as makeTargetStorage changes the binding
        // whether or not it succeeds.
        glBindFramebuffer(GL_FRAMEBUFFER, hostFramebuffer_);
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
        // New storage has undefined texels, so a target starts out transparent. Its depth needs no
        // clear here: drawOpaqueParts clears it before each use.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.texture);
    glDeleteRenderbuffers(1, &target.depth);
    // bindTarget and targetHasDepth read 0 as unusable, and deleteDeviceObjects skips it.
    target.framebuffer = target.texture = target.depth = 0;
    return false;
}

void Gles2Renderer::destroyRenderTarget(RenderTargetId id) {
    auto found = targets_.find(id);
    if (found == targets_.end()) return;
    const Target& t = found->second;
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.texture) glDeleteTextures(1, &t.texture);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    targets_.erase(found);
}

// Works from the recorded sizes at four bytes a texel, depth buffers left out: 2048 by 1024 is 8
// MiB. The 64-bit factor comes first so that the product cannot overflow an int.
std::uint64_t Gles2Renderer::textureBytes() const {
    std::uint64_t bytes = 0;
    for (const auto& [id, slot] : textures_) bytes += std::uint64_t{4} * slot.width * slot.height;
    for (const auto& [id, target] : targets_) bytes += std::uint64_t{4} * target.width * target.height;
    return hasContext() ? bytes : 0;
}

// Id 0 is the host's frame; an unknown target or one without storage has no depth.
bool Gles2Renderer::targetHasDepth(RenderTargetId id) const {
    if (id == 0) return hostHasDepth_;
    auto found = targets_.find(id);
    return found != targets_.end() && found->second.framebuffer != 0 && found->second.depth != 0;
}

// Target ids start at 1, so 0 is not in the map and leads to the host's framebuffer, as does a
// target without storage.
void Gles2Renderer::bindTarget(RenderTargetId id) {
    auto found = targets_.find(id);
    bool usable = found != targets_.end() && found->second.framebuffer != 0;
    glBindFramebuffer(GL_FRAMEBUFFER, usable ? found->second.framebuffer : hostFramebuffer_);
}

// ---- Drawing a plan ----

void Gles2Renderer::draw(const FrameList& list, const FramePlan& plan) {
    if (!hasContext() || program_ == 0) return;
    // Order matters: a batch draws with the target, viewport and projection that the commands
    // before it have set.
    for (const PlanStep& step : plan.steps) {
        if (step.batch) drawBatch(list, plan, plan.batches[step.index]);
        else runCommand(list.commands[step.index]);
    }
    // Each pass of drawWithin thus starts from the host's frame as well.
    glBindFramebuffer(GL_FRAMEBUFFER, hostFramebuffer_);
}

// The clear is scissored too, so each pass draws its box as a whole redraw would.
void Gles2Renderer::drawWithin(const FrameList& list, const FramePlan& plan, const std::vector<PixelBox>& boxes) {
    if (!hasContext() || program_ == 0) return;
    // The whole plan runs once for each box, so the cost and the draw call count grow with the
    // boxes, and an empty list draws nothing. Boxes go to GL unchanged and so count from the
    // bottom-left corner.
    glEnable(GL_SCISSOR_TEST);
    for (const PixelBox& box : boxes) {
        glScissor(box.x, box.y, box.width, box.height);
        draw(list, plan);
    }
    // Left on, it would also cut later clears, such as that of a new target.
    glDisable(GL_SCISSOR_TEST);
}

// A command's words are raw 32 bits: ids and viewport sides are integers, while sizes and colours
// are floats read through commandReal.
void Gles2Renderer::runCommand(const FrameCommand& c) {
    const std::uint32_t* w = c.word;
    switch (c.op) {
        case FrameCommand::Op::BindTarget: bindTarget(w[0]); break;
        case FrameCommand::Op::Viewport:
            glViewport(static_cast<int>(w[0]), static_cast<int>(w[1]), static_cast<int>(w[2]), static_cast<int>(w[3]));
            break;
        case FrameCommand::Op::Projection: {
            const float width = commandReal(w[0]), height = commandReal(w[1]);
            glUseProgram(program_);
            // The shader multiplies by this scale and subtracts 1: a width of 400 gives 0.005, so
            // x = 0 lands at -1 and x = 400 at 1, the two edges. A size of 0 gives scale 0 instead
            // of a division by zero.
            glUniform2f(projectionUniform_, width > 0 ? 2.0f / width : 0.0f, height > 0 ? 2.0f / height : 0.0f);
            break;
        }
        case FrameCommand::Op::Clear:
            glClearColor(commandReal(w[0]), commandReal(w[1]), commandReal(w[2]), commandReal(w[3]));
            glClear(GL_COLOR_BUFFER_BIT);
            break;
        default: break;  // quads are the plan's batches, a flush only ends one
    }
}

// An id that is gone binds GL's texture 0 rather than leaving the previous texture in place.
void Gles2Renderer::bindTexture(TextureId id) {
    auto slot = textures_.find(id);
    glBindTexture(GL_TEXTURE_2D, slot == textures_.end() ? 0 : slot->second.name);
}

// The opaque parts first; then one upload of the batch's quads (or of what the cut left of
// them) and one draw per run, each reading its slice of the shared index buffer.
void Gles2Renderer::drawBatch(const FrameList& list, const FramePlan& plan, const PlannedBatch& b) {
    // Set anew for each batch, since texture writes or the host may have changed the state in
    // between.
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    if (b.opaqueTexture != 0) drawOpaqueParts(plan, b);
    // Pieces are counted in quads and stored as vertices: firstPiece 10 starts at vertex 40.
    bindQuadVertices(vertexBuffer_, b.cut ? plan.pieces.data() + std::size_t{b.firstPiece} * 4 : list.quad(b.firstQuad),
                     b.quads);
    // A cut piece's place no longer tells its depth, so the plan supplies it when the test is on.
    // With the test off the values do not matter, but the attribute still needs a buffer that
    // covers the quads.
    if (b.cut && b.depthTested) bindDepths(plan.depths.data() + b.blendedDepth, b.quads);
    else glBindBuffer(GL_ARRAY_BUFFER, slotDepthBuffer_);  // uncut: depth by place in the batch
    // drawOpaqueParts may have switched this array off. The pointer below takes whichever depth
    // buffer was just bound.
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
    // These zeros mean nothing set yet, whatever drawOpaqueParts left bound; from then on GL is
    // told only of changes.
    TextureId bound = 0;
    BlendMode blend{0, 0};
    for (std::uint32_t i = b.firstDraw; i < b.firstDraw + b.draws; ++i) {
        const PlannedDraw& d = plan.draws[i];
        if (d.texture != bound) bindTexture(bound = d.texture);
        if (!(d.blend == blend)) {
            blend = d.blend;
            glBlendFunc(blend.source, blend.destination);
        }
        // first counts quads from the start of the batch's upload: a run at quad 10 starts at
        // index 60, byte 120. With an index buffer bound, GL reads the pointer as that byte
        // offset.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.quads * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(d.first) * 6 * sizeof(GLushort)));
        ++drawCalls_;
    }
    if (b.depthTested) glDisable(GL_DEPTH_TEST);
}

// Replaces the contents of depthBuffer_, which opaque and blended parts both use, so the opaque
// draw must be issued before the blended depths arrive. Leaves the buffer bound for the caller's
// attribute pointer.
void Gles2Renderer::bindDepths(const float* depths, std::uint32_t quads) {
    glBindBuffer(GL_ARRAY_BUFFER, depthBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::size_t{quads} * 4 * sizeof(float)), depths,
                 GL_STREAM_DRAW);
}

// The attribute pointers remember the buffer bound when they are set, so callers can bind a depth
// buffer afterwards without disturbing them.
void Gles2Renderer::bindQuadVertices(unsigned buffer, const QuadVertex* vertices, std::uint32_t quads) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::size_t{quads} * 4 * sizeof(QuadVertex)), vertices,
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, u)));
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, r)));
}

// Front to back, unblended. With the depth test, their depths hide what lies under them
// from the batch's quads, and the test stays on for those.
void Gles2Renderer::drawOpaqueParts(const FramePlan& plan, const PlannedBatch& b) {
    bindQuadVertices(opaqueBuffer_, plan.pieces.data() + std::size_t{b.firstOpaquePiece} * 4, b.opaquePieces);
    if (b.depthTested) {
        bindDepths(plan.depths.data() + b.opaqueDepth, b.opaquePieces);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
        // glClear obeys the depth mask, so writes go on before it. The clear is needed because an
        // earlier batch's depths would otherwise hide parts of this one.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisableVertexAttribArray(3);  // any depth will do with no test
        glVertexAttrib1f(3, 0.0f);
    }
    glDisable(GL_BLEND);
    bindTexture(b.opaqueTexture);
    // Starts at index 0, as opaqueBuffer_ holds these pieces alone. The index buffer covers
    // kMostBatchQuads quads, so a plan may not give more pieces than that.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.opaquePieces * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
}

// Returns an empty image for a size out of range. x and y count from the bottom-left corner, and
// an unknown target reads the host's frame. GL has to finish the drawing first, so this is slow.
Image Gles2Renderer::readPixels(RenderTargetId target, int x, int y, int width, int height) {
    Image image;
    if (!hasContext()) return image;  // nothing was drawn
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return image;
    bindTarget(target);
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, hostFramebuffer_);
    // GL hands rows bottom first; callers want the top row first.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Swaps from both ends inwards: of 5 rows, 0 with 4, then 1 with 3, and row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    return image;
}

}  // namespace engine

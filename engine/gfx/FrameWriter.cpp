#include "engine/gfx/FrameWriter.h"

#include <algorithm>  // Required for: std::max, std::copy
#include <initializer_list>

namespace engine {
namespace {

FrameCommand command(FrameCommand::Op op, std::initializer_list<std::uint32_t> words) {
    FrameCommand c{};
    c.op = op;
    std::copy(words.begin(), words.end(), c.word);
    return c;
}

std::uint32_t word(int i) { return static_cast<std::uint32_t>(i); }

[[gnu::noinline]] void grow(std::vector<QuadVertex>& vertices, std::size_t least) {
    vertices.resize(std::max(vertices.size() * 2, least));
}

// Room for one more quad's corners after the first `used` quads.
inline QuadVertex* roomFor(std::vector<QuadVertex>& vertices, std::uint32_t used) {
    const std::size_t at = std::size_t{used} * 4;
    if (at + 4 > vertices.size()) [[unlikely]] grow(vertices, at + 4);
    return vertices.data() + at;
}

}  // namespace

FrameWriter::FrameWriter(RenderDevice& device) : device_(device) { resumeWriting(); }

// ---- The frame ----

FrameList& FrameWriter::endFrame() {
    if (target_ == 0) closeRun();
    return frame_;
}

void FrameWriter::beginFrame() {
    if (target_ == 0) closeRun();
    frame_.clear();
    texturesChanged_ = false;
    captured_ = false;
    resumeWriting();
}

void FrameWriter::resumeWriting() {
    runOpen_ = false;
    runTexture_ = 0;
    FrameList& l = list();
    next_ = end_ = l.vertices.data() + std::size_t{l.quads} * 4;
}

void FrameWriter::closeRun() {
    if (!runOpen_) return;
    FrameList& l = list();
    l.quads = static_cast<std::uint32_t>((next_ - l.vertices.data()) / 4);
    FrameCommand& run = l.commands[runCommand_];
    run.word[4] = l.quads - run.word[3];
    end_ = next_;
    runTexture_ = 0;
    runOpen_ = false;
}

void FrameWriter::record(FrameCommand c) {
    closeRun();
    list().commands.push_back(c);
}

QuadVertex* FrameWriter::startQuadRun(TextureId texture, BlendMode blend) {
    if (texture == 0) return nullptr;
    FrameList& l = list();
    // The same run again means its room ran out; anything else opens a run.
    if (!(runOpen_ && texture == runTexture_ && blend == runBlend_)) {
        closeRun();
        runCommand_ = l.commands.size();
        l.commands.push_back(command(FrameCommand::Op::Quads, {texture, blend.source, blend.destination, l.quads, 0}));
        runOpen_ = true;
        next_ = l.vertices.data() + std::size_t{l.quads} * 4;
    }
    QuadVertex* corners = roomFor(l.vertices, static_cast<std::uint32_t>((next_ - l.vertices.data()) / 4));
    next_ = corners + 4;
    end_ = l.vertices.data() + l.vertices.size();
    runTexture_ = texture;
    runBlend_ = blend;
    return corners;
}

QuadVertex* FrameWriter::appendOpaqueQuad(TextureId texture) {
    if (texture == 0) return nullptr;
    FrameList& l = list();
    // The part goes after the quads written so far, the open run's included; the planner
    // places it by them (and a frame whose parts differ differs). The run stays open: the
    // next picture of the same texture goes on in it.
    const std::uint32_t before =
        runOpen_ ? static_cast<std::uint32_t>((next_ - l.vertices.data()) / 4) : l.quads;
    FrameCommand* part = l.commands.empty() ? nullptr : &l.commands.back();
    if (!part || part->op != FrameCommand::Op::OpaqueQuads || part->word[0] != texture || part->word[1] != before) {
        l.commands.push_back(command(FrameCommand::Op::OpaqueQuads, {texture, before, 0, l.opaqueQuads, 0}));
        part = &l.commands.back();
    }
    QuadVertex* corners = roomFor(l.opaqueVertices, l.opaqueQuads);
    ++part->word[4];
    ++l.opaqueQuads;
    return corners;
}

void FrameWriter::drawCapture() {
    if (target_ == 0) return;
    closeRun();
    const bool drawing = capture_.commands.size() > 1;
    if (drawing) {
        planner_.plan(capture_, device_, capturePlan_);
        device_.draw(capture_, capturePlan_);
        captured_ = true;
    }
    capture_.clear();
    // What the capture draws next goes to the same target.
    capture_.commands.push_back(command(FrameCommand::Op::BindTarget, {target_}));
    resumeWriting();
}

// ---- Context ----

void FrameWriter::forgetDeviceObjects() {
    device_.contextLost();
    if (target_ != 0) drawCapture();  // drawn into nothing: a capture is lost with its context
}

std::string FrameWriter::makeDeviceObjects(unsigned hostFramebuffer) { return device_.contextRestored(hostFramebuffer); }

// ---- Textures and targets: the device's, at once ----

TextureId FrameWriter::createTexture(const Image& image) {
    texturesChanged_ = true;
    return device_.createTexture(image);
}

TextureId FrameWriter::createTexture(int width, int height) {
    texturesChanged_ = true;
    return device_.createTexture(width, height);
}

bool FrameWriter::writeTexture(TextureId id, int x, int y, const Image& image) {
    drawCapture();  // what the capture drew before the write shows the texels it was drawn with
    texturesChanged_ = true;
    return device_.writeTexture(id, x, y, image);
}

bool FrameWriter::bindForHostWrite(TextureId id, int x, int y, int width, int height) {
    drawCapture();
    texturesChanged_ = true;
    return device_.bindForHostWrite(id, x, y, width, height);
}

void FrameWriter::destroyTexture(TextureId id) {
    drawCapture();
    texturesChanged_ = true;
    if (id != 0 && frame_.uses(id)) {
        doomed_.push_back(id);
        return;
    }
    device_.destroyTexture(id);
}

void FrameWriter::releaseDoomed() {
    for (TextureId id : doomed_) device_.destroyTexture(id);
    doomed_.clear();
}

RenderTargetId FrameWriter::createRenderTarget(int width, int height) { return device_.createRenderTarget(width, height); }

void FrameWriter::destroyRenderTarget(RenderTargetId id) {
    if (id == target_) drawCapture();
    device_.destroyRenderTarget(id);
}

// ---- Drawing, written down ----

void FrameWriter::bindTarget(RenderTargetId id) {
    closeRun();
    drawCapture();
    target_ = id;
    FrameList& l = list();
    if (id != 0) l.clear();
    // Back from a capture and then into the next frame binds twice; once is the same frame.
    bool bound = !l.commands.empty() && l.commands.back().op == FrameCommand::Op::BindTarget &&
                 l.commands.back().word[0] == id;
    if (!bound) l.commands.push_back(command(FrameCommand::Op::BindTarget, {id}));
    resumeWriting();
}

void FrameWriter::setViewport(Viewport v) {
    record(command(FrameCommand::Op::Viewport, {word(v.x), word(v.y), word(v.width), word(v.height)}));
}

void FrameWriter::setProjection(float width, float height) {
    setViewBounds(width, height);
    record(command(FrameCommand::Op::Projection, {commandWord(width), commandWord(height)}));
}

void FrameWriter::clear(Color4F c) {
    record(command(FrameCommand::Op::Clear, {commandWord(c.r), commandWord(c.g), commandWord(c.b), commandWord(c.a)}));
}

void FrameWriter::submitColourRect(Rect r, Color4F c) {
    auto channel = [](float v) { return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    QuadVertex base{0, 0, 0.5f, 0.5f, channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    Quad quad;
    for (QuadVertex& corner : quad.corner) corner = base;
    quad.corner[0].x = quad.corner[2].x = r.minX();
    quad.corner[1].x = quad.corner[3].x = r.maxX();
    quad.corner[0].y = quad.corner[1].y = r.minY();
    quad.corner[2].y = quad.corner[3].y = r.maxY();
    submitQuad(device_.whiteTexture(), BlendMode{}, quad);
}

void FrameWriter::flush() { record(command(FrameCommand::Op::Flush, {})); }

Image FrameWriter::readPixels(int x, int y, int width, int height) {
    drawCapture();
    return device_.readPixels(target_, x, y, width, height);
}

}  // namespace engine

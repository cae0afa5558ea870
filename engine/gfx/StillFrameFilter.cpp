#include "engine/gfx/StillFrameFilter.h"

#include <algorithm>  // Required for: std::copy, std::max
#include <cstring>    // Required for: std::memcmp, std::memcpy (the web's libc++ has no std::bit_cast)
#include <initializer_list>

namespace engine {
namespace {

std::uint32_t word(float f) {
    std::uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}
std::uint32_t word(int i) { return static_cast<std::uint32_t>(i); }
float real(std::uint32_t w) {
    float f;
    std::memcpy(&f, &w, sizeof f);
    return f;
}
int integer(std::uint32_t w) { return static_cast<int>(w); }

// Room for the vertices of a busy frame; grows by doubling, never shrinks.
constexpr std::size_t kFirstRoomVertices = 1024 * 4;

}  // namespace

bool StillFrameFilter::Frame::operator==(const Frame& other) const {
    return quads == other.quads && commands.size() == other.commands.size() &&
           std::memcmp(commands.data(), other.commands.data(), commands.size() * sizeof(Command)) == 0 &&
           std::memcmp(vertices.data(), other.vertices.data(), std::size_t{quads} * 4 * sizeof(QuadVertex)) == 0;
}

bool StillFrameFilter::Frame::uses(TextureId texture) const {
    return std::any_of(commands.begin(), commands.end(),
                       [texture](const Command& c) {
                           return (c.op == Command::Op::Quads || c.op == Command::Op::OpaqueQuads) && c.word[0] == texture;
                       });
}

StillFrameFilter::StillFrameFilter(Renderer& device) : device_(device) {
    current_.vertices.resize(kFirstRoomVertices);
    last_.vertices.resize(kFirstRoomVertices);
    current_.commands.reserve(64);
    last_.commands.reserve(64);
    resumeRecording();
}

// ---- The frame's end ----

StillFrameFilter::FrameEnd StillFrameFilter::endFrame() {
    closeRun();
    FrameEnd end = FrameEnd::Changed;
    if (direct_) {
        catchUp();
        end = FrameEnd::DrawnAlready;
    } else if (lastValid_ && !texturesChanged_ && current_ == last_) {
        end = FrameEnd::Unchanged;
    }
    if (end != FrameEnd::Unchanged) {
        std::swap(current_, last_);
        lastValid_ = !currentUsesGoneTexture_;
    }
    current_.commands.clear();
    current_.quads = 0;
    direct_ = false;
    caughtUp_ = 0;
    texturesChanged_ = false;
    currentUsesGoneTexture_ = false;
    resumeRecording();
    return end;
}

void StillFrameFilter::drawLast() {
    closeRun();
    if (direct_) catchUp();
    if (lastValid_) replay(last_, 0);
    // The device's target is the host's frame again, as the engine left it.
    if (target_ != deviceTarget_) bindDevice(target_);
}

// ---- Recording ----

void StillFrameFilter::resumeRecording() {
    runOpen_ = false;
    runTexture_ = 0;
    // Outside the host's frame no quad takes the inline path: each goes to the device.
    next_ = end_ = recording() ? current_.vertices.data() + std::size_t{current_.quads} * 4 : nullptr;
}

void StillFrameFilter::closeRun() {
    if (!runOpen_) return;
    current_.quads = static_cast<std::uint32_t>((next_ - current_.vertices.data()) / 4);
    Command& run = current_.commands.back();
    run.word[4] = current_.quads - run.word[3];
    end_ = next_;
    runTexture_ = 0;
    runOpen_ = false;
}

void StillFrameFilter::record(Command command) {
    closeRun();
    current_.commands.push_back(command);
    if (direct_) catchUp();
}

void StillFrameFilter::forgetDeviceObjects() {
    device_.contextLost();
    forgetLastFrame();
}

std::string StillFrameFilter::makeDeviceObjects(unsigned hostFramebuffer) {
    forgetLastFrame();
    return device_.contextRestored(hostFramebuffer);
}

QuadVertex* StillFrameFilter::startQuadRun(TextureId texture, BlendMode blend) {
    if (texture == 0) return nullptr;
    if (!recording()) return device_.appendQuad(texture, blend);
    // The same run again means its room ran out; anything else opens a run.
    bool sameRun = runOpen_ && texture == runTexture_ && blend == runBlend_;
    if (!sameRun) {
        closeRun();
        Command run{};
        run.op = Command::Op::Quads;
        run.word[0] = texture;
        run.word[1] = blend.source;
        run.word[2] = blend.destination;
        run.word[3] = current_.quads;
        current_.commands.push_back(run);
        runOpen_ = true;
        next_ = current_.vertices.data() + std::size_t{current_.quads} * 4;
    }
    QuadVertex* corners = roomForQuad();
    next_ = corners + 4;
    end_ = current_.vertices.data() + current_.vertices.size();
    runTexture_ = texture;
    runBlend_ = blend;
    return corners;
}

QuadVertex* StillFrameFilter::roomForQuad() {
    std::size_t used = static_cast<std::size_t>(next_ - current_.vertices.data());
    if (used + 4 > current_.vertices.size()) current_.vertices.resize(std::max(current_.vertices.size() * 2, used + 4));
    return current_.vertices.data() + used;
}

QuadVertex* StillFrameFilter::appendOpaqueQuad(TextureId texture) {
    if (texture == 0) return nullptr;
    if (!recording()) return device_.appendOpaqueQuad(texture);
    // The picture's quads end here: the device places an opaque part by the quads before it,
    // so it is replayed between the same quads (and a frame whose parts differ differs).
    closeRun();
    Command* part = current_.commands.empty() ? nullptr : &current_.commands.back();
    // A part already drawn (a frame drawn as it comes) is not extended: it would not be again.
    bool samePart = part && part->op == Command::Op::OpaqueQuads && part->word[0] == texture &&
                    part->word[3] + part->word[4] == current_.quads && caughtUp_ < current_.commands.size();
    if (!samePart) {
        Command opened{};
        opened.op = Command::Op::OpaqueQuads;
        opened.word[0] = texture;
        opened.word[3] = current_.quads;
        current_.commands.push_back(opened);
        part = &current_.commands.back();
    }
    next_ = current_.vertices.data() + std::size_t{current_.quads} * 4;
    QuadVertex* corners = roomForQuad();
    ++part->word[4];
    ++current_.quads;
    // The next quad opens a run of its own, after this part.
    next_ = end_ = corners + 4;
    return corners;
}

// ---- Drawing what was recorded ----

void StillFrameFilter::drawNow() {
    closeRun();
    direct_ = true;
    caughtUp_ = 0;
    catchUp();
}

void StillFrameFilter::catchUp() {
    closeRun();
    replay(current_, caughtUp_);
    caughtUp_ = current_.commands.size();
}

void StillFrameFilter::bindDevice(RenderTargetId id) {
    device_.bindTarget(id);
    deviceTarget_ = id;
}

void StillFrameFilter::replay(const Frame& frame, std::size_t fromCommand) {
    for (std::size_t i = fromCommand; i < frame.commands.size(); ++i) {
        const std::uint32_t* w = frame.commands[i].word;
        switch (frame.commands[i].op) {
            case Command::Op::BindTarget: bindDevice(w[0]); break;
            case Command::Op::Viewport: device_.setViewport({integer(w[0]), integer(w[1]), integer(w[2]), integer(w[3])}); break;
            case Command::Op::Projection: device_.setProjection(real(w[0]), real(w[1])); break;
            case Command::Op::Clear: device_.clear({real(w[0]), real(w[1]), real(w[2]), real(w[3])}); break;
            case Command::Op::ColourRect:
                device_.submitColourRect({{real(w[0]), real(w[1])}, {real(w[2]), real(w[3])}},
                                         {real(w[4]), real(w[5]), real(w[6]), real(w[7])});
                break;
            case Command::Op::Flush: device_.flush(); break;
            case Command::Op::Quads: {
                BlendMode blend{w[1], w[2]};
                const QuadVertex* quad = frame.vertices.data() + std::size_t{w[3]} * 4;
                for (std::uint32_t q = 0; q < w[4]; ++q, quad += 4)
                    if (QuadVertex* corners = device_.appendQuad(w[0], blend)) std::copy(quad, quad + 4, corners);
                break;
            }
            case Command::Op::OpaqueQuads: {
                const QuadVertex* quad = frame.vertices.data() + std::size_t{w[3]} * 4;
                for (std::uint32_t q = 0; q < w[4]; ++q, quad += 4) {
                    QuadVertex* corners = device_.appendOpaqueQuad(w[0]);
                    if (!corners) break;  // declined or out of room: the quads still show the picture
                    std::copy(quad, quad + 4, corners);
                }
                break;
            }
        }
    }
}

// ---- The Renderer ----

namespace {

template <class Command, class Op>
Command make(Op op, std::initializer_list<std::uint32_t> words) {
    Command c{};
    c.op = op;
    std::copy(words.begin(), words.end(), c.word);
    return c;
}

}  // namespace

TextureId StillFrameFilter::createTexture(const Image& image) {
    texturesChanged_ = true;
    return device_.createTexture(image);
}

TextureId StillFrameFilter::createTexture(int width, int height) {
    texturesChanged_ = true;
    return device_.createTexture(width, height);
}

bool StillFrameFilter::writeTexture(TextureId id, int x, int y, const Image& image) {
    // Quads recorded before the write show the texels they were recorded with.
    if (recording() && !direct_ && current_.uses(id)) drawNow();
    else if (direct_) catchUp();
    texturesChanged_ = true;
    return device_.writeTexture(id, x, y, image);
}

bool StillFrameFilter::bindForHostWrite(TextureId id, int x, int y, int width, int height) {
    // As writeTexture: the host fills the texels next, behind the recording's back.
    if (recording() && !direct_ && current_.uses(id)) drawNow();
    else if (direct_) catchUp();
    texturesChanged_ = true;
    return device_.bindForHostWrite(id, x, y, width, height);
}

void StillFrameFilter::destroyTexture(TextureId id) {
    if (recording() && !direct_ && current_.uses(id)) drawNow();
    else if (direct_) catchUp();
    if (current_.uses(id)) currentUsesGoneTexture_ = true;
    if (last_.uses(id)) lastValid_ = false;
    texturesChanged_ = true;
    device_.destroyTexture(id);
}

RenderTargetId StillFrameFilter::createRenderTarget(int width, int height) {
    if (direct_) catchUp();
    return device_.createRenderTarget(width, height);
}

void StillFrameFilter::destroyRenderTarget(RenderTargetId id) {
    if (direct_) catchUp();
    device_.destroyRenderTarget(id);
}

void StillFrameFilter::bindTarget(RenderTargetId id) {
    closeRun();
    if (direct_) catchUp();
    target_ = id;
    if (id != 0) {
        // A capture: drawn at once, as it comes.
        next_ = end_ = nullptr;
        bindDevice(id);
        return;
    }
    if (deviceTarget_ != 0) bindDevice(0);
    resumeRecording();
    // Back from a capture and then into the next frame binds twice; once is the same frame.
    bool bound = !current_.commands.empty() && current_.commands.back().op == Command::Op::BindTarget;
    if (!bound) record(make<Command>(Command::Op::BindTarget, {0}));
}

void StillFrameFilter::setViewport(Viewport v) {
    if (!recording()) return device_.setViewport(v);
    record(make<Command>(Command::Op::Viewport, {word(v.x), word(v.y), word(v.width), word(v.height)}));
}

void StillFrameFilter::setProjection(float width, float height) {
    if (!recording()) return device_.setProjection(width, height);
    record(make<Command>(Command::Op::Projection, {word(width), word(height)}));
}

void StillFrameFilter::clear(Color4F c) {
    if (!recording()) return device_.clear(c);
    record(make<Command>(Command::Op::Clear, {word(c.r), word(c.g), word(c.b), word(c.a)}));
}

void StillFrameFilter::submitColourRect(Rect r, Color4F c) {
    if (!recording()) return device_.submitColourRect(r, c);
    record(make<Command>(Command::Op::ColourRect, {word(r.origin.x), word(r.origin.y), word(r.size.width),
                                                   word(r.size.height), word(c.r), word(c.g), word(c.b), word(c.a)}));
}

void StillFrameFilter::flush() {
    if (!recording()) return device_.flush();
    record(make<Command>(Command::Op::Flush, {}));
}

Image StillFrameFilter::readPixels(int x, int y, int width, int height) {
    // Reading the host's frame needs what the frame drew so far; before it draws anything
    // the frame shows the last one drawn, which is there to read.
    bool drawing = current_.commands.size() > 1 ||
                   (current_.commands.size() == 1 && current_.commands[0].op != Command::Op::BindTarget);
    if (recording() && !direct_ && drawing) drawNow();
    else if (direct_) catchUp();
    return device_.readPixels(x, y, width, height);
}

}  // namespace engine

/*
 * Loads a particle description and its picture, steps the simulation built from them, and turns
 * the live particles into textured quads. All loading happens inside create(), before the emitter
 * has a parent, and a failure there leaves an emitter that holds neither simulation nor texture.
 * Those two are released together, so isFinished(), true when there is no simulation, is the one
 * guard draw() needs before using both. update() has no effect until onEnter() has run once.
 */
#include "engine/scene/ParticleEmitter.h"

#include <algorithm>    // Required for: std::clamp
#include <cmath>        // Required for: std::cos, std::sin
#include <string_view>  // Required for: std::string_view
#include <utility>      // Required for: std::move

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/base/ProcessState.h"
#include "engine/gfx/TextureCache.h"
#include "engine/particles/ParticleDescription.h"
#include "engine/scene/NodeServices.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Spreads consecutive emitters' seeds over the generator's input (2^32 / golden ratio).
constexpr std::uint32_t kSeedStride = 0x9E3779B9u;

// The count is read before it is raised, so the first emitter gets the base itself: base 10 gives
// 10, then 10 + kSeedStride, wrapping at 32 bits. The stride is odd, so seeds repeat only after
// 2^32 emitters.
std::uint32_t nextSeed() {
    RunState& run = processState().run;
    return run.particleSeedBase + kSeedStride * run.particleSeedsHandedOut++;
}

// Keeps the trailing slash so that a file name can be appended directly: "fx/star.plist" gives
// "fx/", and a bare "star.plist" gives an empty folder.
std::string folderOf(const std::string& file) {
    auto slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// Adding 0.5 rounds to nearest, as the cast truncates: 0.5 becomes 128 and 1.0 stays 255. The
// clamp comes first because converting an out-of-range float to a byte is undefined.
std::uint8_t toByte(float unit) { return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void ParticleEmitter::setDefaultSeed(std::uint32_t seed) {
    processState().run.particleSeedBase = seed;
    processState().run.particleSeedsHandedOut = 0;
}

std::unique_ptr<ParticleEmitter> ParticleEmitter::create(const std::string& descriptionFile) {
    return create(descriptionFile, nextSeed());
}

std::unique_ptr<ParticleEmitter> ParticleEmitter::create(const std::string& descriptionFile, std::uint32_t seed) {
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<ParticleEmitter> emitter(new ParticleEmitter(descriptionFile, seed));
    emitter->load();
    return emitter;
}

ParticleEmitter::ParticleEmitter(std::string file, std::uint32_t seed) : file_(std::move(file)), seed_(seed) {}

void ParticleEmitter::fail(const std::string& reason) {
    logDebugOnce("particles:" + file_, "particle file \"" + file_ + "\" not used: " + reason);
    usable_ = false;
    release();
}

void ParticleEmitter::release() {
    simulation_.reset();
    texture_.reset();
}

void ParticleEmitter::load() {
    // The node has no parent yet, so this falls back to NodeServices::current().
    NodeServices* engine = services();
    if (!engine) return fail("no engine is running");
    FileBytes bytes = engine->files().readAsset(file_, ParticleLimits::kMaxInputBytes);
    if (!bytes.ok()) return fail(bytes.error);

    ParticleParseResult parsed = parseParticleDescription(
        std::string_view(reinterpret_cast<const char*>(bytes.bytes.data()), bytes.bytes.size()));
    if (!parsed) return fail(parsed.error);
    // Each clamped value once per file and key: the same file is loaded for every burst.
    for (const std::string& warning : parsed.warnings)
        logDebugOnce("particles:" + file_ + ":" + warning, "particle file \"" + file_ + "\": " + warning);

    // Refers into the parse result and is moved into the simulation below, so the picture, blend
    // factors and flip must be read before that.
    ParticleDescription& description = *parsed.description;
    texture_ = loadTexture(description);
    // loadTexture() has already reported the failure.
    if (!texture_) return;
    blend_ = {description.blendSource, description.blendDestination};
    flipV_ = description.yCoordFlipped == -1;
    simulation_ = std::make_unique<ParticleSimulation>(std::move(description), seed_);
    usable_ = true;
}

std::shared_ptr<Texture> ParticleEmitter::loadTexture(const ParticleDescription& description) {
    TextureCache& cache = services()->textures();
    std::shared_ptr<Texture> texture;
    std::string picture;
    if (!description.textureImageData.empty()) {
        // One key per file: every emitter of this file shares the decoded picture.
        picture = file_ + "#textureImageData";
        texture = cache.fromPngBytes(picture, description.textureImageData);
    } else if (!description.textureFileName.empty()) {
        picture = folderOf(file_) + description.textureFileName;
        texture = cache.get(picture);
    } else {
        fail("it names no picture (textureFileName) and embeds none (textureImageData)");
        return nullptr;
    }
    if (!texture) fail("its picture " + quotedForLog(picture) + " did not load");
    return texture;
}

void ParticleEmitter::onEnter() {
    Node::onEnter();
    // Only the first entrance starts the clock: leaving and re-entering a scene keeps going.
    if (!started_ && simulation_) simulation_->start();
    started_ = true;
}

void ParticleEmitter::update(float dt) {
    if (!simulation_ || !started_) return;
    simulation_->update(dt);
    // It never starts again (onEnter starts only once), so nothing of it is needed any more.
    if (simulation_->isFinished()) release();
}

void ParticleEmitter::draw(Renderer& renderer, const Affine& toWorld) {
    // Also covers an emitter that failed to load or has released its texture, which is
    // dereferenced below.
    if (isFinished()) return;
    const float vTop = flipV_ ? 1.0f : 0.0f;
    const float vBottom = 1.0f - vTop;
    // Node opacity scales alpha only: opacity 128 with a particle alpha of 0.5 gives a byte of 64.
    const float alphaScale = static_cast<float>(opacity()) / 255.0f;
    const TextureId texture = texture_->id();

    for (const Particle& p : simulation_->particles()) {
        if (p.size <= 0.0f) continue;
        float half = p.size * 0.5f;
        // Spin is clockwise in degrees; corners of the square around the particle's centre.
        float radians = -p.rotation * kDegToRad;
        // Both terms already include the half size. For size 10 and rotation 90, cs is about 0 and
        // sn is -5, so the top right corner lands at (+5, -5), a clockwise quarter turn. Unrotated
        // particles skip the trigonometry.
        float cs = p.rotation == 0.0f ? half : std::cos(radians) * half;
        float sn = p.rotation == 0.0f ? 0.0f : std::sin(radians) * half;
        const Vec2 local[4] = {
            {p.position.x - cs + sn, p.position.y - sn - cs},  // bottom left
            {p.position.x + cs + sn, p.position.y + sn - cs},  // bottom right
            {p.position.x - cs - sn, p.position.y - sn + cs},  // top left
            {p.position.x + cs - sn, p.position.y + sn + cs},  // top right
        };
        // Same corner order as local; changing one array means changing all three.
        const float u[4] = {0, 1, 0, 1};
        const float v[4] = {vBottom, vBottom, vTop, vTop};
        std::uint8_t r = toByte(p.color.r), g = toByte(p.color.g), b = toByte(p.color.b);
        std::uint8_t a = toByte(p.color.a * alphaScale);

        Quad quad;
        for (int i = 0; i < 4; ++i) {
            Vec2 w = toWorld.apply(local[i]);
            quad.corner[i] = {w.x, w.y, u[i], v[i], r, g, b, a};
        }
        renderer.submitQuad(texture, blend_, quad);
    }
}

}  // namespace engine

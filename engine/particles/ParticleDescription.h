// ParticleDescription: the numbers of one particle emitter, read from an XML property list.
//
// Usage:
//   ParticleParseResult r = parseParticleDescription(xmlText);   // the file's bytes, read by the caller
//   if (!r) { log(r.error); }             // r.code (PlistError) is the stable identifier, r.error says why
//   for (auto& w : r.warnings) log(w);    // values that were clamped or replaced, by key
//   ParticleSimulation sim(std::move(*r.description), seed);
//
// A default-constructed ParticleDescription is valid and describes an emitter that emits
// nothing (maxParticles 0), so a failed load can still produce a harmless emitter.
//
// Reading rules: a <real> is accepted where an integer is expected (truncated toward zero) and
// an <integer> where a real is expected; an empty <integer></integer> or <real></real> reads as
// 0; <true/> and <false/> read as 1 and 0. Unknown keys are ignored. A known key whose value is
// not a finite number (garbage text, NaN, inf, a <string> or <dict> where a number belongs)
// rejects the whole file: a broken file should be fixed, not half-used. A number is decimal
// text (optional sign, digits with at most one point, optional exponent: "+3", ".5", "5.",
// "1.5e2"), read alike on every host and in every locale (see engine/base/Decimal.h). A
// finite value outside its bounds (see ParticleLimits) is clamped and reported in `warnings`,
// starting with the key. A repeated key: the last one counts, with a warning.
//
// Bounds:
//   maxParticles                    0 .. 10000 (integer)
//   duration                        -1 (forever) or 0 .. 86400 s; other negatives mean forever
//   particleLifespan                0 .. 3600 s; its variance -3600 .. 3600
//   emissionRate                    0 .. 100000 per second
//   start/finish colours            0 .. 1 per component; colour variances -1 .. 1
//   start/finishParticleSize        0 .. 10000 points (finish may also be -1); variances
//                                   -10000 .. 10000
//   emitterType                     0 or 1, anything else falls back to 0 (warning)
//   blend factors                   0, 1, 768..775; anything else falls back to 770 / 771
//   yCoordFlipped                   1 or -1, anything else falls back to 1 (warning)
//   every other number              -1e6 .. 1e6
//   input text                      at most 32 MiB; decoded texture at most 16 MiB
// A variance may be negative: r is symmetric, so only its magnitude matters.
//
// This is the only place the bounds are applied: the simulation takes the description as it
// comes from here. A description built in code must keep within them too.
//
// Does not: read files (the caller reads them, through FileSystem, and passes the text),
// resolve textureFileName against the plist's folder, decode the PNG, or simulate anything.
#pragma once

#include <cstddef>      // Required for: std::size_t
#include <cstdint>      // Required for: std::uint8_t, std::uint32_t
#include <optional>     // Required for: std::optional
#include <string>       // Required for: std::string
#include <string_view>  // Required for: std::string_view
#include <vector>       // Required for: std::vector

#include "engine/base/Geometry.h"
#include "engine/base/Plist.h"

namespace engine {

struct ParticleLimits {
    static constexpr int kMaxParticles = 10000;
    static constexpr float kMaxDuration = 86400.0f;
    static constexpr float kMaxLifespan = 3600.0f;
    static constexpr float kMaxEmissionRate = 100000.0f;
    static constexpr float kMaxParticleSize = 10000.0f;
    static constexpr float kMaxMagnitude = 1.0e6f;
    static constexpr std::size_t kMaxInputBytes = 32u << 20;
    static constexpr std::size_t kMaxTextureBytes = 16u << 20;
};

enum class EmitterMode : std::uint8_t {
    Gravity = 0,
    Radius = 1,
};

// GL blend factor numbers as they appear in the file; kept as numbers so this module needs no
// GL header.
struct BlendFactor {
    static constexpr std::uint32_t kZero = 0;
    static constexpr std::uint32_t kOne = 1;
    static constexpr std::uint32_t kSrcColor = 768;
    static constexpr std::uint32_t kOneMinusSrcColor = 769;
    static constexpr std::uint32_t kSrcAlpha = 770;
    static constexpr std::uint32_t kOneMinusSrcAlpha = 771;
    static constexpr std::uint32_t kDstAlpha = 772;
    static constexpr std::uint32_t kOneMinusDstAlpha = 773;
    static constexpr std::uint32_t kDstColor = 774;
    static constexpr std::uint32_t kOneMinusDstColor = 775;

    static constexpr bool isKnown(std::uint32_t f) {
        return f == kZero || f == kOne || (f >= kSrcColor && f <= kOneMinusDstColor);
    }
};

// Angles are degrees counter-clockwise from +x, except the rotation* keys, which are the
// sprite's own spin in degrees clockwise. Distances and sizes are points. Names follow the
// file's keys so the mapping is obvious; the comment gives the key where it differs.
struct ParticleDescription {
    int maxParticles = 0;
    float duration = -1.0f;  // seconds; -1 = forever
    float lifespan = 0.0f;   // particleLifespan
    float lifespanVariance = 0.0f;
    std::optional<float> emissionRate;  // absent: maxParticles / lifespan
    float angle = 0.0f;
    float angleVariance = 0.0f;
    EmitterMode mode = EmitterMode::Gravity;  // emitterType

    Vec2 sourcePosition;  // sourcePositionx/y; read but not used by the simulation
    Vec2 sourcePositionVariance;

    float startSize = 0.0f;  // startParticleSize
    float startSizeVariance = 0.0f;
    float finishSize = -1.0f;  // finishParticleSize; -1 = same as start
    float finishSizeVariance = 0.0f;

    float rotationStart = 0.0f;
    float rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f;
    float rotationEndVariance = 0.0f;

    Color4F startColor;  // startColorRed/Green/Blue/Alpha
    Color4F startColorVariance{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F finishColor;
    Color4F finishColorVariance{0.0f, 0.0f, 0.0f, 0.0f};

    std::uint32_t blendSource = BlendFactor::kSrcAlpha;  // blendFuncSource
    std::uint32_t blendDestination = BlendFactor::kOneMinusSrcAlpha;

    // Gravity mode.
    Vec2 gravity;  // gravityx/y
    float speed = 0.0f;
    float speedVariance = 0.0f;
    float radialAcceleration = 0.0f;
    float radialAccelerationVariance = 0.0f;  // radialAccelVariance
    float tangentialAcceleration = 0.0f;
    float tangentialAccelerationVariance = 0.0f;  // tangentialAccelVariance
    bool rotationIsDir = false;

    // Radius mode.
    float maxRadius = 0.0f;
    float maxRadiusVariance = 0.0f;
    float minRadius = 0.0f;
    float minRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f;
    float rotatePerSecondVariance = 0.0f;

    std::string textureFileName;
    std::vector<std::uint8_t> textureImageData;  // the PNG file's bytes, already un-gzipped
    int yCoordFlipped = 1;                       // 1 or -1
};

struct ParticleParseResult {
    std::optional<ParticleDescription> description;  // set exactly when code == None
    PlistError code = PlistError::None;  // InputTooLarge, EmptyInput, NotXml, NotPlist, RootNotDict, BadValue, BadTextureData
    std::string error;                  // empty on success
    std::vector<std::string> warnings;  // each starts with the key it is about, if any

    explicit operator bool() const { return description.has_value(); }
};

ParticleParseResult parseParticleDescription(std::string_view xmlText);

}  // namespace engine

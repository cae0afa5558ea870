// ParticleSimulation: the particles of one emitter, advanced in fixed or variable steps.
//
// Usage:
//   ParticleSimulation sim(std::move(description), seed);   // ready to emit; storage is allocated here
//   sim.start();                                 // when the emitter enters the running scene
//   each frame: sim.update(dt);
//               for (const Particle& p : sim.particles()) drawQuad(p);   // apply node transform
//   sim.isFinished()  -> nothing left to do; update() returns at once and nothing is drawn
//
// Coordinates: particles live in the emitter's own space, y up; (0, 0) is the emitter node's
// position, the node's transform is applied when drawing. The file's sourcePosition is not
// used. Emission angles are degrees counter-clockwise from +x; Particle::rotation is the
// sprite's spin in degrees clockwise (so rotationIsDir gives -atan2(vy, vx)).
//
// Timing: particles are born at times k / rate (k = 1, 2, ...) after start() while the
// duration lasts (birth times in (0, duration]), each advanced by the part of the frame it
// has lived, so counts and positions do not depend on how the time is cut into frames. A
// particle is removed in the update in which its age reaches its life. Births that find all
// maxParticles slots taken are dropped, not queued. One update does at most maxParticles
// births however large dt is (only the newest births can still be alive at its end); dt is
// capped at kMaxStep, and dt <= 0 or NaN is ignored.
//
// Each birth value is base + variance * r, r uniform in [-1, 1]. Sizes are kept >= 0 and
// colour components within 0..1 after the variance. Size, spin and colour move linearly from
// start to finish over the particle's life. In radius mode a particle circles its birth point
// (the emitter plus the birth spread), starting at the emission angle, its radius going from
// maxRadius to minRadius over its life; radial acceleration in gravity mode points away from
// the emitter's origin, positive tangential acceleration turns counter-clockwise.
//
// Removal swaps the last particle into the freed slot, so draw order among particles is not
// birth order.
//
// Does not: draw, load textures, keep the description's picture bytes (decode the picture
// first), bound the description again, move particles with the emitter after birth, or
// allocate after construction.
#pragma once

#include <cstddef>  // Required for: std::size_t
#include <cstdint>  // Required for: std::uint32_t
#include <span>     // Required for: std::span
#include <vector>   // Required for: std::vector

#include "engine/base/Geometry.h"
#include "engine/particles/ParticleDescription.h"
#include "engine/particles/ParticleRandom.h"

namespace engine {

// What the renderer needs for one textured square.
struct Particle {
    Vec2 position;        // emitter space, points
    float size = 0.0f;    // side of the square, points
    float rotation = 0.0f;  // degrees clockwise
    Color4F color;        // 0..1, straight (not premultiplied) alpha
};

class ParticleSimulation {
public:
    static constexpr float kMaxStep = 1.0e6f;  // seconds; longer than any bounded emitter's life

    // `description` must keep within ParticleLimits, as every one the parser gives does (and
    // a default-constructed one); the simulation does not bound it again.
    ParticleSimulation(ParticleDescription description, std::uint32_t seed);

    // Restarts the duration clock; particles alive keep living.
    void start();
    void update(float dt);

    bool isActive() const { return active_; }
    bool isFinished() const { return !active_ && alive_ == 0; }
    std::size_t aliveCount() const { return alive_; }
    std::size_t capacity() const { return drawn_.size(); }
    double emissionRate() const { return rate_; }
    std::span<const Particle> particles() const { return {drawn_.data(), alive_}; }

private:
    // Per-particle state the renderer does not need, kept apart so particles() stays compact.
    struct Motion {
        float age = 0.0f;
        float life = 0.0f;
        float invLife = 0.0f;
        Vec2 velocity;         // gravity mode
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        Vec2 centre;           // radius mode
        float angle = 0.0f;    // degrees at birth
        float degreesPerSecond = 0.0f;
        float radiusStart = 0.0f;
        float radiusDelta = 0.0f;
        float sizeStart = 0.0f;
        float sizeDelta = 0.0f;
        float rotationStart = 0.0f;
        float rotationDelta = 0.0f;
        Color4F colorStart;
        Color4F colorDelta;
    };

    bool canEmit() const;
    void emit(float dt);
    void spawn(float age);
    void advance(std::size_t i, float dt);
    void removeAt(std::size_t i);

    ParticleDescription d_;  // as the parser bounded it; the picture bytes are let go
    ParticleRandom rng_;
    std::vector<Particle> drawn_;
    std::vector<Motion> motion_;
    std::size_t alive_ = 0;
    double rate_ = 0.0;     // births per second
    double elapsed_ = 0.0;  // since start(), while emitting
    double credit_ = 0.0;   // fraction of the next birth already earned
    bool active_ = false;
};

}  // namespace engine

#include "engine/particles/ParticleSimulation.h"

#include <algorithm>  // Required for: std::clamp, std::max, std::min
#include <cmath>      // Required for: std::atan2, std::cos, std::floor, std::isfinite, std::sin, std::sqrt

namespace engine {
namespace {

using L = ParticleLimits;

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// Accumulated frame times are sums of floats; without a little slack a birth due exactly at
// a frame's end (16 frames of 1/16 s at 16 per second) could slip to the next frame.
constexpr double kCreditSlack = 1.0e-6;

float bounded(float v, float lo, float hi) {
    if (!std::isfinite(v)) return lo < 0.0f && hi > 0.0f ? 0.0f : lo;
    return std::clamp(v, lo, hi);
}

float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

ParticleSimulation::ParticleSimulation(const ParticleDescription& d, std::uint32_t seed)
    : rng_(seed) {
    int capacity = std::clamp(d.maxParticles, 0, L::kMaxParticles);
    drawn_.resize(static_cast<std::size_t>(capacity));
    motion_.resize(static_cast<std::size_t>(capacity));

    s_.mode = d.mode == EmitterMode::Radius ? EmitterMode::Radius : EmitterMode::Gravity;
    s_.duration = d.duration < 0.0f ? -1.0 : bounded(d.duration, 0.0f, L::kMaxDuration);
    s_.lifespan = bounded(d.lifespan, 0.0f, L::kMaxLifespan);
    s_.lifespanVariance = bounded(d.lifespanVariance, -L::kMaxLifespan, L::kMaxLifespan);
    s_.angle = d.angle;
    s_.angleVariance = d.angleVariance;
    s_.spread = d.sourcePositionVariance;
    s_.startSize = d.startSize;
    s_.startSizeVariance = d.startSizeVariance;
    s_.finishSize = d.finishSize;
    s_.finishSizeVariance = d.finishSizeVariance;
    s_.rotationStart = d.rotationStart;
    s_.rotationStartVariance = d.rotationStartVariance;
    s_.rotationEnd = d.rotationEnd;
    s_.rotationEndVariance = d.rotationEndVariance;
    s_.startColor = d.startColor;
    s_.startColorVariance = d.startColorVariance;
    s_.finishColor = d.finishColor;
    s_.finishColorVariance = d.finishColorVariance;
    s_.gravity = d.gravity;
    s_.speed = d.speed;
    s_.speedVariance = d.speedVariance;
    s_.radialAccel = d.radialAcceleration;
    s_.radialAccelVariance = d.radialAccelerationVariance;
    s_.tangentialAccel = d.tangentialAcceleration;
    s_.tangentialAccelVariance = d.tangentialAccelerationVariance;
    s_.rotationIsDir = d.rotationIsDir;
    s_.maxRadius = d.maxRadius;
    s_.maxRadiusVariance = d.maxRadiusVariance;
    s_.minRadius = d.minRadius;
    s_.minRadiusVariance = d.minRadiusVariance;
    s_.rotatePerSecond = d.rotatePerSecond;
    s_.rotatePerSecondVariance = d.rotatePerSecondVariance;

    double rate = 0.0;
    if (d.emissionRate) {
        rate = *d.emissionRate;
    } else if (s_.lifespan > 0.0f) {
        rate = static_cast<double>(capacity) / s_.lifespan;
    }
    rate_ = std::isfinite(rate) ? std::clamp(rate, 0.0, static_cast<double>(L::kMaxEmissionRate)) : 0.0;

    start();
}

bool ParticleSimulation::canEmit() const {
    return !drawn_.empty() && rate_ > 0.0 && s_.duration != 0.0;
}

void ParticleSimulation::start() {
    elapsed_ = 0.0;
    credit_ = 0.0;
    active_ = canEmit();
}

void ParticleSimulation::stop() { active_ = false; }

void ParticleSimulation::update(float dt) {
    if (isFinished()) return;
    if (!(dt > 0.0f)) return;
    dt = std::min(dt, kMaxStep);

    for (std::size_t i = 0; i < alive_;) {
        Motion& m = motion_[i];
        m.age += dt;
        if (m.age >= m.life) {
            removeAt(i);
            continue;
        }
        advance(i, dt);
        ++i;
    }
    if (active_) emit(dt);
}

void ParticleSimulation::emit(float dt) {
    double emitDt = dt;
    if (s_.duration >= 0.0) {
        emitDt = std::min(emitDt, s_.duration - elapsed_);
        elapsed_ += dt;
        if (elapsed_ >= s_.duration) active_ = false;
    }
    if (emitDt <= 0.0) return;

    double before = credit_;
    double credit = before + emitDt * rate_;
    double births = std::floor(credit + kCreditSlack);
    credit_ = std::max(0.0, credit - births);
    if (births < 1.0) return;

    // Of many births in one long frame only the newest can still be alive at its end, and no
    // more than the capacity of them: this bounds the loop for any dt.
    double first = std::max(1.0, births - static_cast<double>(capacity()) + 1.0);
    for (double k = first; k <= births && alive_ < capacity(); k += 1.0) {
        double bornAfter = (k - before) / rate_;  // seconds after the frame's start
        double age = std::clamp(static_cast<double>(dt) - bornAfter, 0.0, static_cast<double>(dt));
        spawn(static_cast<float>(age));
    }
}

void ParticleSimulation::spawn(float age) {
    auto vary = [this](float base, float variance) { return base + variance * rng_.symmetric(); };

    float life = vary(s_.lifespan, s_.lifespanVariance);
    // A particle whose life is over before the frame ends never shows; it takes no slot.
    if (!(life > 0.0f) || age >= life) return;

    std::size_t i = alive_++;
    Motion& m = motion_[i];
    Particle& p = drawn_[i];
    m.age = age;
    m.life = life;
    m.invLife = 1.0f / life;

    Vec2 birth{vary(0.0f, s_.spread.x), vary(0.0f, s_.spread.y)};
    float angle = vary(s_.angle, s_.angleVariance);

    float sizeStart = std::max(0.0f, vary(s_.startSize, s_.startSizeVariance));
    float sizeEnd = s_.finishSize == -1.0f ? sizeStart
                                           : std::max(0.0f, vary(s_.finishSize, s_.finishSizeVariance));
    m.sizeStart = sizeStart;
    m.sizeDelta = sizeEnd - sizeStart;

    float rotStart = vary(s_.rotationStart, s_.rotationStartVariance);
    float rotEnd = vary(s_.rotationEnd, s_.rotationEndVariance);
    m.rotationStart = rotStart;
    m.rotationDelta = rotEnd - rotStart;

    auto colour = [&](const Color4F& base, const Color4F& var) {
        return Color4F{unit(vary(base.r, var.r)), unit(vary(base.g, var.g)), unit(vary(base.b, var.b)),
                       unit(vary(base.a, var.a))};
    };
    Color4F c0 = colour(s_.startColor, s_.startColorVariance);
    Color4F c1 = colour(s_.finishColor, s_.finishColorVariance);
    m.colorStart = c0;
    m.colorDelta = {c1.r - c0.r, c1.g - c0.g, c1.b - c0.b, c1.a - c0.a};

    if (s_.mode == EmitterMode::Gravity) {
        float speed = vary(s_.speed, s_.speedVariance);
        float a = angle * kDegToRad;
        m.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        m.radialAccel = vary(s_.radialAccel, s_.radialAccelVariance);
        m.tangentialAccel = vary(s_.tangentialAccel, s_.tangentialAccelVariance);
        p.position = birth;
    } else {
        m.centre = birth;
        m.angle = angle;
        m.degreesPerSecond = vary(s_.rotatePerSecond, s_.rotatePerSecondVariance);
        m.radiusStart = vary(s_.maxRadius, s_.maxRadiusVariance);
        m.radiusDelta = vary(s_.minRadius, s_.minRadiusVariance) - m.radiusStart;
    }
    advance(i, age);
}

void ParticleSimulation::advance(std::size_t i, float dt) {
    Motion& m = motion_[i];
    Particle& p = drawn_[i];
    float t = m.age * m.invLife;

    p.size = m.sizeStart + m.sizeDelta * t;
    p.rotation = m.rotationStart + m.rotationDelta * t;
    p.color = {m.colorStart.r + m.colorDelta.r * t, m.colorStart.g + m.colorDelta.g * t,
               m.colorStart.b + m.colorDelta.b * t, m.colorStart.a + m.colorDelta.a * t};

    if (s_.mode == EmitterMode::Gravity) {
        Vec2 pos = p.position;
        Vec2 accel = s_.gravity;
        if (m.radialAccel != 0.0f || m.tangentialAccel != 0.0f) {
            float len = std::sqrt(pos.x * pos.x + pos.y * pos.y);
            if (len > 0.0f) {
                Vec2 out{pos.x / len, pos.y / len};
                Vec2 around{-out.y, out.x};
                accel = accel + out * m.radialAccel + around * m.tangentialAccel;
            }
        }
        // Exact for constant acceleration, so the result does not depend on the frame rate
        // when only gravity acts.
        p.position = pos + m.velocity * dt + accel * (0.5f * dt * dt);
        m.velocity = m.velocity + accel * dt;
        if (s_.rotationIsDir && (m.velocity.x != 0.0f || m.velocity.y != 0.0f)) {
            p.rotation = -std::atan2(m.velocity.y, m.velocity.x) * kRadToDeg;
        }
    } else {
        float a = (m.angle + m.degreesPerSecond * m.age) * kDegToRad;
        float radius = m.radiusStart + m.radiusDelta * t;
        p.position = {m.centre.x + std::cos(a) * radius, m.centre.y + std::sin(a) * radius};
    }
}

void ParticleSimulation::removeAt(std::size_t i) {
    std::size_t last = --alive_;
    if (i != last) {
        drawn_[i] = drawn_[last];
        motion_[i] = motion_[last];
    }
}

}  // namespace engine

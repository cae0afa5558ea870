#include "engine/particles/ParticleSimulation.h"

#include <algorithm>  // Required for: std::clamp, std::max, std::min
#include <cmath>      // Required for: std::atan2, std::cos, std::floor, std::sin, std::sqrt
#include <utility>    // Required for: std::move

namespace engine {
namespace {

using L = ParticleLimits;

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// Accumulated frame times are sums of floats; without a little slack a birth due exactly at
// a frame's end (16 frames of 1/16 s at 16 per second) could slip to the next frame.
constexpr double kCreditSlack = 1.0e-6;

float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

ParticleSimulation::ParticleSimulation(ParticleDescription description, std::uint32_t seed)
    : d_(std::move(description)), rng_(seed) {
    d_.textureImageData = {};  // the picture is decoded by now; this keeps its bytes from staying
    drawn_.resize(static_cast<std::size_t>(d_.maxParticles));
    motion_.resize(static_cast<std::size_t>(d_.maxParticles));

    // Only a rate worked out from the life needs bounding here: the parser bounds the ones
    // that are written down.
    if (d_.emissionRate) {
        rate_ = *d_.emissionRate;
    } else if (d_.lifespan > 0.0f) {
        rate_ = std::min(static_cast<double>(d_.maxParticles) / d_.lifespan,
                         static_cast<double>(L::kMaxEmissionRate));
    }
    start();
}

bool ParticleSimulation::canEmit() const {
    return !drawn_.empty() && rate_ > 0.0 && d_.duration != 0.0;
}

void ParticleSimulation::start() {
    elapsed_ = 0.0;
    credit_ = 0.0;
    active_ = canEmit();
}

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
    if (d_.duration >= 0.0) {
        emitDt = std::min(emitDt, d_.duration - elapsed_);
        elapsed_ += dt;
        if (elapsed_ >= d_.duration) active_ = false;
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

    float life = vary(d_.lifespan, d_.lifespanVariance);
    // A particle whose life is over before the frame ends never shows; it takes no slot.
    if (!(life > 0.0f) || age >= life) return;

    std::size_t i = alive_++;
    Motion& m = motion_[i];
    Particle& p = drawn_[i];
    m.age = age;
    m.life = life;
    m.invLife = 1.0f / life;

    Vec2 birth{vary(0.0f, d_.sourcePositionVariance.x), vary(0.0f, d_.sourcePositionVariance.y)};
    float angle = vary(d_.angle, d_.angleVariance);

    float sizeStart = std::max(0.0f, vary(d_.startSize, d_.startSizeVariance));
    float sizeEnd = d_.finishSize == -1.0f ? sizeStart
                                           : std::max(0.0f, vary(d_.finishSize, d_.finishSizeVariance));
    m.sizeStart = sizeStart;
    m.sizeDelta = sizeEnd - sizeStart;

    float rotStart = vary(d_.rotationStart, d_.rotationStartVariance);
    float rotEnd = vary(d_.rotationEnd, d_.rotationEndVariance);
    m.rotationStart = rotStart;
    m.rotationDelta = rotEnd - rotStart;

    auto colour = [&](const Color4F& base, const Color4F& var) {
        return Color4F{unit(vary(base.r, var.r)), unit(vary(base.g, var.g)), unit(vary(base.b, var.b)),
                       unit(vary(base.a, var.a))};
    };
    Color4F c0 = colour(d_.startColor, d_.startColorVariance);
    Color4F c1 = colour(d_.finishColor, d_.finishColorVariance);
    m.colorStart = c0;
    m.colorDelta = {c1.r - c0.r, c1.g - c0.g, c1.b - c0.b, c1.a - c0.a};

    if (d_.mode == EmitterMode::Gravity) {
        float speed = vary(d_.speed, d_.speedVariance);
        float a = angle * kDegToRad;
        m.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        m.radialAccel = vary(d_.radialAcceleration, d_.radialAccelerationVariance);
        m.tangentialAccel = vary(d_.tangentialAcceleration, d_.tangentialAccelerationVariance);
        p.position = birth;
    } else {
        m.centre = birth;
        m.angle = angle;
        m.degreesPerSecond = vary(d_.rotatePerSecond, d_.rotatePerSecondVariance);
        m.radiusStart = vary(d_.maxRadius, d_.maxRadiusVariance);
        m.radiusDelta = vary(d_.minRadius, d_.minRadiusVariance) - m.radiusStart;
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

    if (d_.mode == EmitterMode::Gravity) {
        Vec2 pos = p.position;
        Vec2 accel = d_.gravity;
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
        if (d_.rotationIsDir && (m.velocity.x != 0.0f || m.velocity.y != 0.0f)) {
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

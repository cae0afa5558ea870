// ParticleRandom: a small seeded generator (PCG32: 64-bit state, 32-bit output) so that an
// emitter's run is reproducible from its seed on every host and standard library.
//
// Usage:
//   ParticleRandom rng(seed);
//   float r = rng.symmetric();   // uniform in [-1, 1], both ends included
//
// Does not: provide cryptographic quality, share state between instances, or read any clock;
// the caller picks the seed.
#pragma once

#include <cstdint>  // Required for: std::uint32_t, std::uint64_t

namespace engine {

class ParticleRandom {
public:
    explicit ParticleRandom(std::uint64_t seed) {
        next();
        state_ += seed;
        next();
    }

    std::uint32_t next() {
        std::uint64_t old = state_;
        state_ = old * kMultiplier + kIncrement;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // 24 bits are all a float holds exactly; dividing by 2^24 - 1 makes both ends reachable.
    float symmetric() {
        double x = static_cast<double>(next() >> 8);
        return static_cast<float>(x * (2.0 / 16777215.0) - 1.0);
    }

private:
    // Constants of the PCG reference generator (O'Neill, pcg-random.org).
    static constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
    static constexpr std::uint64_t kIncrement = 1442695040888963407ull;
    std::uint64_t state_ = 0;
};

}  // namespace engine

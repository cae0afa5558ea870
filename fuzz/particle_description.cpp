// The particle description parser on any text, and what it accepts run for a few steps:
// the numbers it lets through (clamped, not rejected) drive the simulation's arithmetic.
#include <string_view>

#include "engine/particles/ParticleDescription.h"
#include "engine/particles/ParticleSimulation.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ParticleParseResult result =
        engine::parseParticleDescription(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result) return 0;
    engine::ParticleSimulation simulation(*result.description, 7);
    simulation.start();
    for (float dt : {1.0f / 60.0f, 0.5f, 3.0f}) {
        simulation.update(dt);
        if (simulation.aliveCount() > simulation.capacity()) __builtin_trap();
    }
    return 0;
}

// Cost of the particle module: one frame of a full emitter per particle, a finished emitter
// (the studio keeps every burst it ever made) as a simulation and as a node in a running
// scene, and reading a description.
#include <unistd.h>  // Required for: getpid, so parallel runs get their own folders

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioDevice.h"
#include "engine/director/Director.h"
#include "engine/director/Engine.h"
#include "engine/director/View.h"
#include "engine/gfx/null/NullRenderer.h"
#include "engine/host/TableHostBridge.h"
#include "engine/image/Image.h"
#include "engine/particles/ParticleDescription.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Scene.h"

namespace {

using engine::EmitterMode;
using engine::ParticleDescription;
using engine::ParticleSimulation;

constexpr float kFrame = 1.0f / 60.0f;

// A forever emitter that holds about maxParticles alive, with every value varying.
ParticleDescription busy(EmitterMode mode, int maxParticles) {
    ParticleDescription d;
    d.mode = mode;
    d.maxParticles = maxParticles;
    d.duration = -1.0f;
    d.lifespan = 2.0f;
    d.lifespanVariance = 0.5f;
    d.emissionRate = static_cast<float>(maxParticles);  // more than life allows: stays full
    d.angle = 90.0f;
    d.angleVariance = 30.0f;
    d.sourcePositionVariance = {40.0f, 10.0f};
    d.startSize = 24.0f;
    d.startSizeVariance = 8.0f;
    d.finishSize = 4.0f;
    d.rotationEnd = 360.0f;
    d.rotationEndVariance = 90.0f;
    d.startColorVariance = {0.2f, 0.2f, 0.2f, 0.0f};
    d.finishColor = {1.0f, 1.0f, 1.0f, 0.0f};
    d.gravity = {0.0f, -50.0f};
    d.speed = 120.0f;
    d.speedVariance = 40.0f;
    d.radialAcceleration = 10.0f;
    d.tangentialAcceleration = 20.0f;
    d.maxRadius = 200.0f;
    d.minRadius = 10.0f;
    d.rotatePerSecond = 90.0f;
    d.rotatePerSecondVariance = 45.0f;
    return d;
}

void updateFull(benchmark::State& state, EmitterMode mode) {
    ParticleSimulation sim(busy(mode, static_cast<int>(state.range(0))), 1);
    for (int i = 0; i < 300; ++i) sim.update(kFrame);  // reach the steady state
    std::int64_t updated = 0;
    for (auto _ : state) {
        sim.update(kFrame);
        updated += static_cast<std::int64_t>(sim.aliveCount());
        benchmark::DoNotOptimize(sim.particles().data());
    }
    state.SetItemsProcessed(updated);
    state.counters["alive"] = static_cast<double>(sim.aliveCount());
}

void BM_UpdateGravity(benchmark::State& state) { updateFull(state, EmitterMode::Gravity); }
void BM_UpdateRadius(benchmark::State& state) { updateFull(state, EmitterMode::Radius); }
BENCHMARK(BM_UpdateGravity)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_UpdateRadius)->Arg(1000);

// Items are emitters: the studio updates every burst it has ever made, each frame.
void BM_UpdateFinished(benchmark::State& state) {
    ParticleDescription d = busy(EmitterMode::Gravity, 200);
    d.duration = 0.2f;
    std::vector<ParticleSimulation> piled;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        piled.emplace_back(d, static_cast<std::uint32_t>(i));
        piled.back().update(1000.0f);
    }
    for (auto _ : state) {
        for (ParticleSimulation& sim : piled) sim.update(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (!piled.front().isFinished()) state.SkipWithError("emitter did not finish");
}
BENCHMARK(BM_UpdateFinished)->Arg(1)->Arg(100);

// A short burst (ten particles in a tenth of a second) and its picture, in a folder of its own.
class BurstFolder {
public:
    BurstFolder() : dir_(std::filesystem::temp_directory_path() / ("bench-burst-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        engine::Image dot{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)};
        engine::EncodeResult png = engine::encodePng(dot, engine::PngChannels::Rgba);
        std::ofstream(dir_ / "dot.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.bytes.data()), static_cast<std::streamsize>(png.bytes.size()));
        std::ofstream(dir_ / "burst.plist")
            << "<plist><dict><key>maxParticles</key><integer>10</integer><key>duration</key><real>0.1</real>"
               "<key>particleLifespan</key><real>0.2</real><key>startParticleSize</key><real>8</real>"
               "<key>textureFileName</key><string>dot.png</string></dict></plist>";
    }
    ~BurstFolder() { std::filesystem::remove_all(dir_); }
    std::string path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

// Items are finished emitters: a director frame (actions, update, timers, drawing) over a
// scene holding that many, on the null renderer, so the figure is the nodes' own CPU cost
// without the GPU's. Compare with Arg(0), the same scene empty.
void BM_FinishedEmittersFrame(benchmark::State& state) {
    BurstFolder folder;
    engine::NullRenderer renderer;
    engine::NullAudioDevice audio;
    engine::TableHostBridge bridge("bench/Host");
    {
        engine::Engine engine(renderer, audio, bridge);
        engine.files().addAssetRoot(folder.path());
        engine.director().setView(std::make_unique<engine::View>("bench", engine::Size{768, 1024}));
        auto owned = std::make_unique<engine::Scene>();
        engine::Scene* scene = owned.get();
        engine.director().runWithScene(std::move(owned));
        std::vector<engine::ParticleEmitter*> emitters;
        for (std::int64_t i = 0; i < state.range(0); ++i)
            emitters.push_back(scene->addChild(engine::ParticleEmitter::create("burst.plist", static_cast<std::uint32_t>(i)), 100));
        for (int i = 0; i < 60; ++i) engine.director().tick(kFrame);
        for (const engine::ParticleEmitter* e : emitters)
            if (!e->isFinished()) state.SkipWithError("a burst has not finished");
        for (auto _ : state) {
            engine.director().tick(kFrame);
            renderer.forgetQuads();
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
}
BENCHMARK(BM_FinishedEmittersFrame)->Arg(0)->Arg(1000);

std::string everyKeyText() {
    std::string body;
    const char* reals[] = {"duration", "particleLifespan", "particleLifespanVariance", "angle",
                           "angleVariance", "sourcePositionVariancex", "sourcePositionVariancey",
                           "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
                           "rotationEnd", "startColorRed", "startColorGreen", "startColorBlue",
                           "startColorAlpha", "finishColorAlpha", "gravityx", "gravityy", "speed",
                           "speedVariance", "radialAcceleration", "tangentialAcceleration",
                           "maxRadius", "minRadius", "rotatePerSecond"};
    for (const char* k : reals) body += std::string("<key>") + k + "</key><real>0.5</real>\n";
    body += "<key>maxParticles</key><integer>200</integer><key>emitterType</key><integer>0</integer>"
            "<key>blendFuncSource</key><integer>770</integer>"
            "<key>blendFuncDestination</key><integer>1</integer>"
            "<key>textureFileName</key><string>star.png</string>"
            "<key>textureImageData</key><string>H4sIAAAAAAAAA+sM8HPn5ZLiSsusKCktSgUAs3qsJw8AAAA=</string>";
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

void BM_ParseDescription(benchmark::State& state) {
    const std::string text = everyKeyText();
    for (auto _ : state) {
        engine::ParticleParseResult r = engine::parseParticleDescription(text);
        if (!r) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseDescription);

}  // namespace

// The character selection's costs: one frame at 1080 x 1920 on the headless host with the
// bubbles running (update, draw and the GPU's finish), and one emitter node's update plus
// draw per particle, on the null renderer so only the node's own work is measured.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <GLES2/gl2.h>  // Required for: glFinish, so a frame's cost includes the GPU's work

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/director/Engine.h"
#include "engine/gfx/null/NullRenderer.h"
#include "engine/host/TableHostBridge.h"
#include "engine/image/Image.h"
#include "engine/scene/ParticleEmitter.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "apps/runner/GameHost.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/game/DesignTap.h"

static void BM_SelectionFrame(benchmark::State& state) {
    game::resetGameState();
    headless::HeadlessHost host(runner::gameHostOptions({.width = 1080, .height = 1920}));
    host.launch(bride_entry_hook);
    host.step(1);
    testing_support::tapDesign(host, 375, 300);  // play
    host.advance(10.0);        // entrance over, bubbles at their steady count
    glFinish();                // the set-up's queued frames are not the first frame's cost
    for (auto _ : state) {
        host.step(1);
        glFinish();
    }
}
BENCHMARK(BM_SelectionFrame)->Unit(benchmark::kMillisecond);

namespace {

// A forever emitter that stays full: births faster than lives end, every value varying.
std::string busyPlist(int maxParticles) {
    auto real = [](double v) { return "<real>" + std::to_string(v) + "</real>"; };
    std::string keys;
    auto add = [&](const char* key, const std::string& value) { keys += std::string("<key>") + key + "</key>" + value; };
    add("maxParticles", "<integer>" + std::to_string(maxParticles) + "</integer>");
    add("duration", real(-1));
    add("particleLifespan", real(2));
    add("particleLifespanVariance", real(0.5));
    add("emissionRate", real(maxParticles));
    add("angle", real(90));
    add("angleVariance", real(30));
    add("speed", real(100));
    add("speedVariance", real(40));
    add("gravityy", real(-50));
    add("sourcePositionVariancex", real(40));
    add("startParticleSize", real(24));
    add("startParticleSizeVariance", real(8));
    add("finishParticleSize", real(4));
    add("rotationEnd", real(360));
    add("rotationEndVariance", real(90));
    add("startColorVarianceRed", real(0.2));
    add("finishColorAlpha", real(0));
    add("textureFileName", "<string>dot.png</string>");
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + keys + "</dict></plist>";
}

}  // namespace

static void BM_EmitterNodeUpdateAndDraw(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("bench-emitter-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Image dot{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)};
    engine::EncodeResult png = engine::encodePng(dot, engine::PngChannels::Rgba);
    std::ofstream(dir / "dot.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.bytes.data()), static_cast<std::streamsize>(png.bytes.size()));
    std::ofstream(dir / "busy.plist") << busyPlist(static_cast<int>(state.range(0)));

    engine::NullRenderer renderer;
    engine::NullAudioDevice audio;
    engine::TableHostBridge bridge("bench/Host");
    {
        engine::Engine engine(renderer, audio, bridge);
        engine.files().addAssetRoot(dir.string());
        auto emitter = engine::ParticleEmitter::create("busy.plist", 1);
        emitter->onEnter();
        for (int i = 0; i < 300; ++i) emitter->update(1.0f / 60);  // reach the steady state
        engine::Affine toWorld = engine::Affine::scaling(1.875f, 1.875f);
        std::int64_t particles = 0;
        for (auto _ : state) {
            emitter->update(1.0f / 60);
            emitter->draw(renderer, toWorld);
            renderer.forgetQuads();
            particles += static_cast<std::int64_t>(emitter->aliveCount());
        }
        state.SetItemsProcessed(particles);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EmitterNodeUpdateAndDraw)->Arg(50)->Arg(1000)->Arg(10000);

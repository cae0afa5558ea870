// The studio's costs on the headless host: building it (cold and warm texture cache), one
// frame fresh and after 1000 wardrobe taps (their finished sparkles piled up), the memory a
// sparkle keeps while it runs and once it has finished, and the photo (render, read-back, PNG
// write) on a 9:16 and a 3:4 screen.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>  // Required for: glFinish, so a frame's cost includes the GPU's work

#include <cstdint>  // Required for: std::int64_t
#include <memory>

#include "bench/LiveHeap.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "game/BrideApplication.h"
#include "game/DressUpScene.h"
#include "game/GameState.h"
#include "apps/runner/GameHost.h"
#include "platform/headless/HeadlessHost.h"

namespace {

struct StudioHost {
    explicit StudioHost(int width = 1080, int height = 1920) {
        game::resetGameState();
        host = std::make_unique<headless::HeadlessHost>(runner::gameHostOptions({.width = width, .height = height}));
        host->launch(bride_entry_hook);
        host->step(1);
        host->director().replaceScene(DressUpScene::createScene(), 0);
        host->step(1);
    }
    DressUpScene* studio() const {
        return dynamic_cast<DressUpScene*>(host->director().runningScene()->children().front().get());
    }
    std::unique_ptr<headless::HeadlessHost> host;
};

// Pixels of the page-1 buttons on 1080 x 1920 (design x 700, rows 785 .. 185).
constexpr float kColumnPixel = 984;
constexpr float kRowPixels[] = {448, 673, 898, 1123, 1348, 1573};

// Every sparkle the wardrobe makes, in the order of the categories; some add two emitters.
using Sparkle = void (DressUpScene::*)();
constexpr Sparkle kSparkleKinds[] = {&DressUpScene::Particalhair, &DressUpScene::Particaldress, &DressUpScene::ParticalNeckless,
                                     &DressUpScene::ParticalBag,  &DressUpScene::ParticalShoe,  &DressUpScene::ParticalBall,
                                     &DressUpScene::ParticalFace, &DressUpScene::ParticalCot,   &DressUpScene::ParticalBottom,
                                     &DressUpScene::ParticalSox,  &DressUpScene::Particalbreclet};
constexpr int kKinds = sizeof(kSparkleKinds) / sizeof(kSparkleKinds[0]);

void addSparkles(DressUpScene& studio, int count) {
    for (int i = 0; i < count; ++i) (studio.*kSparkleKinds[i % kKinds])();
}

}  // namespace

static void BM_StudioSetUp(benchmark::State& state) {
    const bool cold = state.range(0) == 1;
    StudioHost h;
    // Cold: nothing on screen holds a studio picture, so emptying the cache means loading
    // (decoding and uploading) every one the studio shows again.
    if (cold) {
        h.host->director().replaceScene(std::make_unique<engine::Scene>(), 0);
        h.host->step(1);
    }
    for (auto _ : state) {
        if (cold) h.host->engine().textures().removeAll();
        auto layer = DressUpScene::create();
        benchmark::DoNotOptimize(layer.get());
    }
    state.SetLabel(cold ? "cold texture cache" : "warm texture cache");
}
BENCHMARK(BM_StudioSetUp)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

static void BM_StudioFrame(benchmark::State& state) {
    const int taps = static_cast<int>(state.range(0));
    StudioHost h;
    for (int i = 0; i < taps; ++i) h.host->tap(kColumnPixel, kRowPixels[i % 6]);
    // Long enough for every burst to end: what is measured is the cost of finished emitters.
    h.host->advance(10.0);
    glFinish();  // not to bill the first timed frame for the frames queued before it
    for (auto _ : state) {
        h.host->step(1);
        glFinish();
    }
    state.counters["children"] = static_cast<double>(h.studio()->children().size());
}
BENCHMARK(BM_StudioFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// The cost of finished emitters alone: the same frames drawn before the timed ones, with and
// without 1000 sparkles added (and finished) in between. The target is 1000 within 1.05 times
// 0. Taps (above) also change what the bride wears, and the GL driver of the headless host
// keeps more of its work the more frames it has drawn, so that pair differs by more than the
// emitters.
static void BM_StudioFrameFinishedSparkles(benchmark::State& state) {
    StudioHost h;
    addSparkles(*h.studio(), static_cast<int>(state.range(0)));
    h.host->advance(10.0);
    glFinish();
    for (auto _ : state) {
        h.host->step(1);
        glFinish();
    }
    state.counters["children"] = static_cast<double>(h.studio()->children().size());
}
BENCHMARK(BM_StudioFrameFinishedSparkles)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// Memory, not time (one pass): the heap a sparkle holds while it runs and what it keeps once
// it has finished, per emitter, over 1000 sparkles of every kind the wardrobe makes, added the
// way a tap adds them. What a finished one keeps is its node in the layer (and its slot in the
// layer's list of children); the first sparkle of each kind runs before, so pictures, log lines
// and shader variants made once are not billed to the others.
static void BM_StudioSparkleBytes(benchmark::State& state) {
    constexpr int kSparkles = 1000;
    StudioHost h;
    DressUpScene* studio = h.studio();
    addSparkles(*studio, kKinds);
    h.host->advance(2.0);
    for (auto _ : state) {
        const std::size_t childrenBefore = studio->children().size();
        const std::int64_t before = liveHeapBytes();
        addSparkles(*studio, kSparkles);
        h.host->step(1);
        const std::int64_t running = liveHeapBytes();
        h.host->advance(2.0);  // the longest burst is over in 1.3 s
        const std::int64_t finished = liveHeapBytes();

        const auto& children = studio->children();
        for (const auto& child : children) {
            auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(child.get());
            if (emitter && !emitter->isFinished()) state.SkipWithError("a sparkle has not finished");
        }
        const auto emitters = static_cast<double>(children.size() - childrenBefore);
        state.counters["emitters"] = emitters;
        state.counters["running_bytes_each"] = static_cast<double>(running - before) / emitters;
        state.counters["finished_bytes_each"] = static_cast<double>(finished - before) / emitters;
    }
}
BENCHMARK(BM_StudioSparkleBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_StudioCapture(benchmark::State& state) {
    StudioHost h(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    h.studio()->Done_Method();
    h.host->step(1);
    glFinish();
    for (auto _ : state) {
        h.studio()->Camera_Method();
        glFinish();
    }
    engine::Size size = h.host->director().visibleSize();
    state.SetLabel(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)) +
                   " picture");
}
BENCHMARK(BM_StudioCapture)->Args({1080, 1920})->Args({1536, 2048})->Unit(benchmark::kMillisecond);

// The studio's costs on the headless host: building it (cold and warm texture cache), one
// frame fresh and after 1000 wardrobe taps (their finished sparkles piled up), and the photo
// (render, read-back, PNG write) on a 9:16 and a 3:4 screen.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>  // Required for: glFinish, so a frame's cost includes the GPU's work

#include <memory>

#include "engine/scene/Scene.h"
#include "game/BrideApplication.h"
#include "game/DressUpScene.h"
#include "game/GameState.h"
#include "platform/headless/HeadlessHost.h"

namespace {

struct StudioHost {
    explicit StudioHost(int width = 1080, int height = 1920) {
        game::resetGameState();
        host = std::make_unique<headless::HeadlessHost>(headless::HeadlessOptions{.width = width, .height = height});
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

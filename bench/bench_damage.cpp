// Damage-only redraw against a whole redraw, during a wardrobe tap's animation in the studio
// on a 1080 x 1920 headless host: the wall time of the 24 frames after a tap (one iteration; each ended
// with glFinish, so the GPU's work counts) and fill_screens, the screens those frames shade
// on average (the first, which loads the new picture, is drawn whole either way).
// Argument: 1 damage-only, 0 whole frames.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>  // Required for: glFinish

#include <memory>

#include "apps/runner/GameHost.h"
#include "game/BrideApplication.h"
#include "game/DressUpScene.h"
#include "game/GameState.h"
#include "platform/headless/HeadlessHost.h"

namespace {

constexpr int kAnimationFrames = 24;
constexpr float kHairButton[] = {984, 448};  // pixels of the first wardrobe button on 1080 x 1920

std::unique_ptr<headless::HeadlessHost> studioHost(bool damageOnly) {
    game::resetGameState();
    auto host = std::make_unique<headless::HeadlessHost>(runner::gameHostOptions(
        {.width = 1080, .height = 1920, .drawUnchangedFrames = false, .damageOnly = damageOnly}));
    host->launch(bride_entry_hook);
    host->step(1);
    host->director().replaceScene(DressUpScene::createScene(), 0);
    host->advance(2.0);
    return host;
}

}  // namespace

static void BM_WardrobeTapAnimation(benchmark::State& state) {
    auto host = studioHost(state.range(0) == 1);
    if (!host->error().empty()) {
        state.SkipWithError(host->error().c_str());
        return;
    }
    double fill = 0;
    long frames = 0;
    for (auto _ : state) {
        host->tap(kHairButton[0], kHairButton[1]);
        glFinish();
        for (int i = 1; i < kAnimationFrames; ++i) {
            host->step(1);
            glFinish();
            fill += host->director().lastDrawn().fillScreens;
            ++frames;
        }
        state.PauseTiming();
        host->advance(2.0);  // the sparkles over, so every tap starts from the same screen
        state.ResumeTiming();
    }
    state.counters["fill_screens"] = frames > 0 ? fill / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_WardrobeTapAnimation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

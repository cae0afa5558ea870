// The title screen's costs on the headless host at 1080 x 1920: one frame (update, draw and
// finish), and launch to the first frame.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>  // Required for: glFinish, so a frame's cost includes the GPU's work

#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "apps/runner/GameHost.h"
#include "platform/headless/HeadlessHost.h"

static void BM_TitleFrame(benchmark::State& state) {
    game::resetGameState();
    headless::HeadlessHost host(runner::gameHostOptions({.width = 1080, .height = 1920}));
    host.launch(bride_entry_hook);
    host.step(30);
    glFinish();  // the set-up's queued frames are not the first frame's cost
    for (auto _ : state) {
        host.step(1);
        glFinish();
    }
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

static void BM_LaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        game::resetGameState();
        headless::HeadlessHost host(runner::gameHostOptions({.width = 1080, .height = 1920}));
        host.launch(bride_entry_hook);
        host.step(1);
        glFinish();
    }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

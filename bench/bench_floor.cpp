// The studio against the floor: the engine's studio frame (update, visit, batching, upload,
// draws) and a hand-written GLES 2 renderer drawing the very same sprites from one atlas with
// one vertex buffer and one draw call, on the same EGL surface, frame by frame in turns (the
// order swapping every frame), so drift in the machine lands on both. Each frame ends with
// glFinish, so the GPU's (llvmpipe's) work is in it. Counters: mean wall, process CPU and
// calling-thread CPU time a frame of each, the wall and CPU ratios engine / floor, draws a
// frame, the sprites drawn, and how far the floor's picture is from the engine's (the largest
// channel difference: it must show the same scene).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>

#include "bench/support/FloorRenderer.h"
#include "bench/support/QuadCapture.h"
#include "bench/support/StudioOnHost.h"

namespace {

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall time, the whole process's CPU time (the driver's threads included) and the calling
// thread's alone (the engine's or the floor's own work plus the driver's part on that thread).
struct Clocks {
    double wall, cpu, thread;
    static Clocks now() {
        return {seconds(CLOCK_MONOTONIC), seconds(CLOCK_PROCESS_CPUTIME_ID), seconds(CLOCK_THREAD_CPUTIME_ID)};
    }
};

struct Totals {
    double wall = 0, cpu = 0, thread = 0;
    template <class Frame>
    void time(Frame frame) {
        Clocks start = Clocks::now();
        frame();
        glFinish();
        Clocks end = Clocks::now();
        wall += end.wall - start.wall;
        cpu += end.cpu - start.cpu;
        thread += end.thread - start.thread;
    }
};

int largestChannelDifference(const engine::Image& a, const engine::Image& b) {
    int worst = 0;
    for (std::size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i)
        worst = std::max(worst, std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i])));
    return a.rgba.size() == b.rgba.size() ? worst : 255;
}

}  // namespace

static void BM_StudioAgainstTheFloor(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    bench::StudioOnHost studio(width, height);
    headless::HeadlessHost& host = *studio.host;
    auto pages = bench::atlasPagePixels(host.engine());
    std::vector<bench::CapturedQuad> quads = bench::captureQuads(*host.director().runningScene());
    bench::FloorScene scene = bench::buildFloorScene(quads, [&](engine::TextureId id) -> const engine::Image* {
        auto found = pages.find(id);
        return found == pages.end() ? nullptr : &found->second;
    });
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    host.step(1);
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);  // the host's frame, as the engine left it bound
    engine::View& view = *host.director().view();
    engine::Size visible = host.director().visibleSize();
    bench::FloorRenderer floor(scene, {.framebuffer = static_cast<unsigned>(framebuffer),
                                       .frame = {0, 0, width, height},
                                       .view = view.viewport(),
                                       .projectionWidth = visible.width,
                                       .projectionHeight = visible.height});
    if (!floor.error().empty()) {
        state.SkipWithError(floor.error().c_str());
        return;
    }
    engine::Image engineShot = host.screenshot();
    floor.drawFrame();
    engine::Image floorShot = host.screenshot();

    auto engineFrame = [&] { host.step(1); };
    auto floorFrame = [&] { floor.drawFrame(); };
    for (int i = 0; i < 30; ++i) {  // warm both up, caches and the driver's buffers
        engineFrame();
        floorFrame();
    }
    glFinish();
    Totals engine, floorTotals;
    std::uint64_t engineDraws = 0, floorDraws = 0;
    engine::Renderer& renderer = host.engine().renderer();
    bool engineFirst = true;
    for (auto _ : state) {
        std::uint64_t d0 = renderer.drawCallCount(), f0 = floor.drawCallCount();
        if (engineFirst) {
            engine.time(engineFrame);
            floorTotals.time(floorFrame);
        } else {
            floorTotals.time(floorFrame);
            engine.time(engineFrame);
        }
        engineFirst = !engineFirst;
        engineDraws += renderer.drawCallCount() - d0;
        floorDraws += floor.drawCallCount() - f0;
    }
    auto frames = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engine.wall / frames * 1e3;
    state.counters["floor_ms"] = floorTotals.wall / frames * 1e3;
    state.counters["ratio"] = engine.wall / floorTotals.wall;
    state.counters["engine_cpu_ms"] = engine.cpu / frames * 1e3;
    state.counters["floor_cpu_ms"] = floorTotals.cpu / frames * 1e3;
    state.counters["cpu_ratio"] = engine.cpu / floorTotals.cpu;
    state.counters["engine_thread_ms"] = engine.thread / frames * 1e3;
    state.counters["floor_thread_ms"] = floorTotals.thread / frames * 1e3;
    state.counters["engine_draws"] = static_cast<double>(engineDraws) / frames;
    state.counters["floor_draws"] = static_cast<double>(floorDraws) / frames;
    state.counters["sprites"] = static_cast<double>(quads.size());
    state.counters["picture_diff"] = largestChannelDifference(engineShot, floorShot);
}
BENCHMARK(BM_StudioAgainstTheFloor)->Args({576, 1024})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10.0);

// The studio against the floor: the engine's studio frame (update, visit, batching, upload,
// draws) and a hand-written GLES 2 renderer drawing the very same sprites from one atlas with
// one vertex buffer and one draw call, on the same EGL surface, frame by frame in turns (the
// order swapping every frame), so drift in the machine lands on both. Each frame ends with
// glFinish, so the GPU's (llvmpipe's) work is in it. Counters: mean wall, process CPU and
// calling-thread CPU time a frame of each, the wall and CPU ratios engine / floor (of the
// means, and of the medians, which the stalls of a busy machine move less), draws a
// frame, the sprites drawn, how far the floor's picture is from the engine's (the largest
// channel difference: it must show the same scene), and the memory pages each side's texels
// lie on (TexturePages.h), which the layout of the pictures decides.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/support/FloorRenderer.h"
#include "bench/support/PlannedFrames.h"
#include "bench/support/QuadCapture.h"
#include "bench/support/SoftScene.h"
#include "bench/support/StudioOnHost.h"
#include "bench/support/TexturePages.h"
#include "engine/gfx/gles2/Gles2Renderer.h"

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

// Sums and every frame's own figures (for medians, which a busy machine's stalls move less).
struct Totals {
    double wall = 0, cpu = 0, thread = 0;
    std::vector<double> walls, cpus;
    Totals() {
        walls.reserve(1 << 16);
        cpus.reserve(1 << 16);
    }
    template <class Frame>
    void time(Frame frame) {
        Clocks start = Clocks::now();
        frame();
        glFinish();
        Clocks end = Clocks::now();
        wall += end.wall - start.wall;
        cpu += end.cpu - start.cpu;
        thread += end.thread - start.thread;
        if (walls.size() < walls.capacity()) {
            walls.push_back(end.wall - start.wall);
            cpus.push_back(end.cpu - start.cpu);
        }
    }
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

int largestChannelDifference(const engine::Image& a, const engine::Image& b) {
    int worst = 0;
    for (std::size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i)
        worst = std::max(worst, std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i])));
    return a.rgba.size() == b.rgba.size() ? worst : 255;
}

// The studio on a host and a floor renderer drawing the same quads on the host's frame.
struct FloorRig {
    FloorRig(int width, int height, const bench::StudioLook& look = bench::kStudioLooks[0],
             bench::FloorPictures floorPictures = bench::FloorPictures::upright)
        : studio(width, height, look) {
        headless::HeadlessHost& host = *studio.host;
        pages = bench::atlasPagePixels(host.engine());
        quads = bench::captureQuads(*host.director().runningScene());
        scene = bench::buildFloorScene(quads, [&](engine::TextureId id) -> const engine::Image* {
            auto found = pages.find(id);
            return found == pages.end() ? nullptr : &found->second;
        }, floorPictures);
        host.step(1);
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);  // the host's frame, as the engine left it bound
        engine::Size visible = host.director().visibleSize();
        target = {.framebuffer = static_cast<unsigned>(framebuffer),
                  .frame = {0, 0, width, height},
                  .view = host.director().view()->viewport(),
                  .projectionWidth = visible.width,
                  .projectionHeight = visible.height};
    }
    std::string error(const bench::FloorRenderer& floor) const { return scene.error.empty() ? floor.error() : scene.error; }

    // The memory pages this frame's texels lie on in the engine's textures and in the floor's atlas.
    std::size_t enginePages() const {
        std::vector<bench::TexelRect> rects;
        for (const bench::CapturedQuad& q : quads) {
            const engine::Image& page = pages.at(q.texture);
            const engine::QuadVertex* c = q.quad.corner;
            rects.push_back(bench::TexelRect::around(q.texture, page.width, page.height,
                                                     {c[0].u, c[1].u, c[2].u, c[3].u},
                                                     {c[0].v, c[1].v, c[2].v, c[3].v}));
        }
        return bench::texturePagesRead(rects);
    }
    std::size_t floorPages() const {
        std::vector<bench::TexelRect> rects;
        for (const bench::FloorSprite& s : scene.sprites)
            rects.push_back(bench::TexelRect::around(0, scene.atlas.width, scene.atlas.height,
                                                     {s.u[0], s.u[1], s.u[2], s.u[3]},
                                                     {s.v[0], s.v[1], s.v[2], s.v[3]}));
        return bench::texturePagesRead(rects);
    }

    bench::StudioOnHost studio;
    std::map<engine::TextureId, engine::Image> pages;
    std::vector<bench::CapturedQuad> quads;
    bench::FloorScene scene;
    bench::FloorTarget target;
};

// Times `a` and `b` in turns, the order swapping every frame, after a warm-up of both.
template <class A, class B>
void inTurns(benchmark::State& state, A a, B b, Totals& ta, Totals& tb) {
    for (int i = 0; i < 30; ++i) {
        a();
        b();
    }
    glFinish();
    bool aFirst = true;
    for (auto _ : state) {
        if (aFirst) {
            ta.time(a);
            tb.time(b);
        } else {
            tb.time(b);
            ta.time(a);
        }
        aFirst = !aFirst;
    }
}

void report(benchmark::State& state, const std::string& a, const std::string& b, const Totals& ta, const Totals& tb) {
    auto frames = static_cast<double>(state.iterations());
    auto& c = state.counters;
    c[a + "_ms"] = ta.wall / frames * 1e3;
    c[b + "_ms"] = tb.wall / frames * 1e3;
    c["ratio"] = ta.wall / tb.wall;
    c[a + "_cpu_ms"] = ta.cpu / frames * 1e3;
    c[b + "_cpu_ms"] = tb.cpu / frames * 1e3;
    c["cpu_ratio"] = ta.cpu / tb.cpu;
    c["median_ratio"] = median(ta.walls) / median(tb.walls);
    c["median_cpu_ratio"] = median(ta.cpus) / median(tb.cpus);
    c[a + "_thread_ms"] = ta.thread / frames * 1e3;
    c[b + "_thread_ms"] = tb.thread / frames * 1e3;
}

// The engine's frames against the floor's, in turns, with what both benchmarks report: the
// time ratios, the draws a frame, how far the two pictures lie apart and the engine's fill.
void engineAgainstFloor(benchmark::State& state, headless::HeadlessHost& host, bench::FloorRenderer& floor) {
    engine::Image engineShot = host.screenshot();
    floor.drawFrame();
    engine::Image floorShot = host.screenshot();
    engine::Renderer& renderer = host.engine().renderer();
    std::uint64_t engineDraws = renderer.drawCallCount(), floorDraws = floor.drawCallCount();
    Totals engine, floorTotals;
    inTurns(state, [&] { host.step(1); }, [&] { floor.drawFrame(); }, engine, floorTotals);
    auto frames = static_cast<double>(state.iterations());
    report(state, "engine", "floor", engine, floorTotals);
    // The warm-up's 30 frames of each are in the counts too.
    state.counters["engine_draws"] = static_cast<double>(renderer.drawCallCount() - engineDraws) / (frames + 30);
    state.counters["floor_draws"] = static_cast<double>(floor.drawCallCount() - floorDraws) / (frames + 30);
    state.counters["picture_diff"] = largestChannelDifference(engineShot, floorShot);
    const bench::Fill fill = bench::fill(*host.director().runningScene(), host.director().visibleSize());
    state.counters["fill_screens"] = fill.screens;
    state.counters["fill_screens_front_to_back"] = fill.earlyRejected;
    state.counters["fill_screens_all_blended"] = fill.allBlended;
    state.counters["fill_screens_opaque_parts"] = fill.opaqueScreens;
    state.counters["fill_screens_rasterized"] = fill.rasterized;
}

}  // namespace

static void BM_StudioAgainstTheFloor(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const bench::StudioLook& look = bench::kStudioLooks.at(static_cast<std::size_t>(state.range(2)));
    const auto floorPictures = static_cast<bench::FloorPictures>(state.range(3));
    state.SetLabel(std::string(look.name) +
                   (floorPictures == bench::FloorPictures::upright ? ", upright floor" : ", floor as on the pages"));
    FloorRig rig(width, height, look, floorPictures);
    bench::FloorRenderer floor(rig.scene, rig.target);
    if (std::string why = rig.error(floor); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    headless::HeadlessHost& host = *rig.studio.host;
    engineAgainstFloor(state, host, floor);
    state.counters["sprites"] = static_cast<double>(rig.quads.size());
    state.counters["engine_texture_pages"] = static_cast<double>(rig.enginePages());
    state.counters["floor_texture_pages"] = static_cast<double>(rig.floorPages());
}
// The opening look, then two dressed ones: the floor packs each frame's own pictures, the
// engine's layout serves every frame. The floor's pictures upright (the floor as first
// measured), then lying as the engine's pages have them (where the tall ones lie on their
// side, which the driver reads faster too: the floor to beat).
BENCHMARK(BM_StudioAgainstTheFloor)
    ->ArgsProduct({{576}, {1024}, {0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(10.0);

// The engine's own GL work replayed by hand - its pages, its texture coordinates, one call per
// run of a page - against the floor: what the engine's atlas layout costs the driver, apart
// from anything the engine does itself.
static void BM_EnginePagesAgainstTheFloor(benchmark::State& state) {
    FloorRig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::FloorRenderer floor(rig.scene, rig.target);
    bench::FloorRenderer onPages(bench::floorSceneOnPages(rig.quads), rig.target);
    if (std::string why = rig.error(floor); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    Totals pages, floorTotals;
    inTurns(state, [&] { onPages.drawFrame(); }, [&] { floor.drawFrame(); }, pages, floorTotals);
    report(state, "pages", "floor", pages, floorTotals);
    state.counters["pages_draws"] = static_cast<double>(onPages.drawCallCount()) / (static_cast<double>(state.iterations()) + 30);
}
BENCHMARK(BM_EnginePagesAgainstTheFloor)->Args({576, 1024})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10.0);

// The engine's whole frame (update, visit, batching, upload, draws) against that replay: what
// the engine itself costs over hand-written GL doing the same draws from the same pages. The
// two rows above split the engine's distance to the floor into this and the pages' share.
static void BM_StudioAgainstItsPages(benchmark::State& state) {
    FloorRig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::FloorRenderer onPages(bench::floorSceneOnPages(rig.quads), rig.target);
    if (std::string why = rig.error(onPages); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    headless::HeadlessHost& host = *rig.studio.host;
    Totals engine, pages;
    inTurns(state, [&] { host.step(1); }, [&] { onPages.drawFrame(); }, engine, pages);
    report(state, "engine", "pages", engine, pages);
}
BENCHMARK(BM_StudioAgainstItsPages)->Args({576, 1024})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10.0);

// The same harness with the floor on both sides: how far the ratios wander from 1 on this
// machine when nothing differs, the margin to read the row above with.
static void BM_FloorAgainstItself(benchmark::State& state) {
    FloorRig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::FloorRenderer first(rig.scene, rig.target), second(rig.scene, rig.target);
    if (std::string why = rig.error(first); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    Totals a, b;
    inTurns(state, [&] { first.drawFrame(); }, [&] { second.drawFrame(); }, a, b);
    report(state, "floor_again", "floor", a, b);
}
BENCHMARK(BM_FloorAgainstItself)->Args({576, 1024})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10.0);

// The engine's studio frame with its opaque parts drawn first against the same engine
// drawing every quad blended (no depth buffer used), frame by frame in turns: what the
// opaque pass itself gains or costs, on the CPU and in the driver.
static void BM_OpaquePartsAgainstAllBlended(benchmark::State& state) {
    const bench::StudioLook& look = bench::kStudioLooks.at(static_cast<std::size_t>(state.range(2)));
    state.SetLabel(look.name);
    bench::StudioOnHost studio(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), look);
    headless::HeadlessHost& host = *studio.host;
    if (!dynamic_cast<engine::Gles2Renderer*>(&host.core().device())) {
        state.SkipWithError("not a GLES 2 renderer");
        return;
    }
    // Both sides write the frame (stepped with the host's drawing off) and plan it afresh.
    bench::PlannedFrames frames;
    Totals first, blended;
    inTurns(state, [&] { host.core().step(1.0 / 60); frames.draw(host.core(), true); },
            [&] { host.core().step(1.0 / 60); frames.draw(host.core(), false); }, first, blended);
    report(state, "opaque_first", "all_blended", first, blended);
}
BENCHMARK(BM_OpaquePartsAgainstAllBlended)
    ->ArgsProduct({{576}, {1024}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(10.0);

// A scene that is not the game's (bench/data/soft: soft-edged pictures packed by
// tools/pack-atlas, each placed once) on the engine against the floor drawing the same
// pictures untrimmed, one quad each, from one page in one draw: what the engine's trimming,
// meshes and opaque parts gain on art of any kind.
static void BM_SoftPicturesAgainstUntrimmedQuads(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    bench::SoftScene soft(width, height);
    if (!soft.floor.error.empty()) {
        state.SkipWithError(soft.floor.error.c_str());
        return;
    }
    bench::FloorRenderer floor(soft.floor, soft.target);
    if (!floor.error().empty()) {
        state.SkipWithError(floor.error().c_str());
        return;
    }
    headless::HeadlessHost& host = *soft.host;
    engineAgainstFloor(state, host, floor);
    state.counters["sprites"] = soft.sprites;
    // The floor's quads are upright rectangles (no node rotates): each one's area on the view.
    const engine::Size view = host.director().visibleSize();
    double floorFill = 0;
    for (const bench::FloorSprite& f : soft.floor.sprites) {
        double w = std::min<double>(f.x + f.ax, view.width) - std::max<double>(f.x, 0);
        double h = std::min<double>(f.y + f.by, view.height) - std::max<double>(f.y, 0);
        if (w > 0 && h > 0) floorFill += w * h;
    }
    state.counters["floor_fill_screens"] = floorFill / (static_cast<double>(view.width) * view.height);
}
BENCHMARK(BM_SoftPicturesAgainstUntrimmedQuads)->Args({576, 1024})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10.0);

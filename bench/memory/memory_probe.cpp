// memory_probe: one scene of the game on the headless host in a process of its own, so that
// its peak resident memory is that scene's alone. memory_benchmarks runs it and reports.
//   memory_probe SCENE SECONDS...   SCENE: title, selection or studio; after each mark of
//                                   game time prints {"seconds", "rss_kb", "peak_rss_kb"}
//   memory_probe sparkles N         the studio idle, then N taps on the wardrobe's first page
//                                   (each one sparkle or two), all of them finished: prints
//                                   {"idle_rss_kb", "rss_kb", "idle_heap", "heap", "emitters",
//                                   "finished"}; heap is the bytes malloc has handed out and
//                                   not had back, which resident memory blurs: a new block
//                                   often fills a hole an earlier free left
// Screen 540 x 960, as the soak. Does not: judge the figures (that is the reader's part).
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/runner/ProcessMemory.h"
#include "engine/scene/ParticleEmitter.h"
#include "game/BrideApplication.h"
#include "game/DressUpScene.h"
#include "game/GameState.h"
#include "game/Select_Charactor.h"
#include "platform/headless/HeadlessHost.h"

namespace {

// The studio's first-page category buttons on 540 x 960.
constexpr float kColumnPixel = 492;
constexpr float kRowPixels[] = {224, 336, 449, 561, 674, 786};

std::unique_ptr<headless::HeadlessHost> launch() {
    game::resetGameState();
    auto host = std::make_unique<headless::HeadlessHost>(headless::HeadlessOptions{.width = 540, .height = 960});
    host->launch(bride_entry_hook);
    host->step(1);
    return host;
}

bool enterScene(headless::HeadlessHost& host, const std::string& scene) {
    if (scene == "selection") host.director().replaceScene(Select_Charactor::createScene(), 0);
    else if (scene == "studio") host.director().replaceScene(DressUpScene::createScene(), 0);
    else if (scene != "title") return false;
    host.step(1);
    return true;
}

int sceneMarks(const std::string& scene, int argc, char** argv) {
    auto host = launch();
    if (!enterScene(*host, scene)) return 2;
    double now = 0;
    for (int i = 0; i < argc; ++i) {
        double mark = std::atof(argv[i]);
        if (mark > now) host->advance(mark - now);
        now = mark;
        runner::ProcessMemory m = runner::readProcessMemory();
        std::printf("{\"seconds\":%g,\"rss_kb\":%ld,\"peak_rss_kb\":%ld}\n", mark, m.residentKb, m.peakResidentKb);
        std::fflush(stdout);
    }
    return 0;
}

long heapInUse() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

struct EmitterCount {
    int all = 0, finished = 0;
};

EmitterCount countEmitters(headless::HeadlessHost& host) {
    EmitterCount count;
    const auto& layer = host.director().runningScene()->children().front();
    for (const auto& child : layer->children()) {
        if (auto* emitter = dynamic_cast<engine::ParticleEmitter*>(child.get())) {
            ++count.all;
            if (emitter->isFinished()) ++count.finished;
        }
    }
    return count;
}

int sparkles(int n) {
    auto host = launch();
    enterScene(*host, "studio");
    // Every picture of the page once (at most 12 a category), so the texture cache and each
    // particle file's picture are not what grows below.
    for (int i = 0; i < 12 * 6; ++i) {
        host->tap(kColumnPixel, kRowPixels[i % 6]);
        host->step(1);
    }
    host->advance(10.0);
    EmitterCount before = countEmitters(*host);
    long idle = runner::readProcessMemory().residentKb;
    long idleHeap = heapInUse();
    for (int i = 0; i < n; ++i) {
        host->tap(kColumnPixel, kRowPixels[i % 6]);
        host->step(1);
    }
    host->advance(10.0);  // every burst over, every particle dead
    EmitterCount after = countEmitters(*host);
    runner::ProcessMemory m = runner::readProcessMemory();
    std::printf("{\"idle_rss_kb\":%ld,\"rss_kb\":%ld,\"idle_heap\":%ld,\"heap\":%ld,\"emitters\":%d,\"finished\":%d}\n",
                idle, m.residentKb, idleHeap, heapInUse(), after.all - before.all, after.finished - before.finished);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "";
    if (what == "sparkles" && argc == 3) return sparkles(std::atoi(argv[2]));
    if (argc > 2) return sceneMarks(what, argc - 2, argv + 2);
    std::fprintf(stderr, "usage: memory_probe title|selection|studio SECONDS... | memory_probe sparkles N\n");
    return 2;
}

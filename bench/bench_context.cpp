// A lost GL context on the studio: what the player waits for between the new context and
// the first frame on it - the EGL context destroyed and a new one made, the renderer's
// objects and every live texture made again, the pictures decoded again from their files
// band by band, then one frame drawn and finished.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>  // Required for: glFinish, so the upload's cost is in the figure

#include "bench/support/StudioOnHost.h"

static void BM_StudioContextRestore(benchmark::State& state) {
    bench::StudioOnHost studio(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                               bench::kStudioLooks[1]);
    headless::HeadlessHost& host = *studio.host;
    if (!host.error().empty()) {
        state.SkipWithError(host.error().c_str());
        return;
    }
    for (auto _ : state) {
        std::string error = host.loseContext();
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        host.step(1);
        glFinish();
    }
    state.counters["cached_textures"] = static_cast<double>(host.engine().textures().size());
}
BENCHMARK(BM_StudioContextRestore)->Args({1080, 1920})->Args({576, 1024})->Unit(benchmark::kMillisecond);

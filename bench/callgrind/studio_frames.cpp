// A fixed number of studio frames at 576 x 1024 for counting instructions under callgrind
// (tools/callgrind-sprites): set-up and warm-up first, then runMeasuredFrames(), the only
// function the count looks inside. Prints the frames run and the sprites a frame submits.
//   studio_frames [FRAMES]
#include <cstdio>
#include <cstdlib>

#include <GLES2/gl2.h>

#include "bench/support/QuadCapture.h"
#include "bench/support/StudioOnHost.h"

// Kept out of line and unmangled so callgrind can be told to count inside it alone.
extern "C" [[gnu::noinline]] void runMeasuredFrames(headless::HeadlessHost* host, int frames) {
    for (int i = 0; i < frames; ++i) host->step(1);
    glFinish();
}

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 100;
    if (frames <= 0) frames = 100;
    bench::StudioOnHost studio(576, 1024);
    if (!studio.host->error().empty()) {
        std::fprintf(stderr, "studio_frames: %s\n", studio.host->error().c_str());
        return 1;
    }
    studio.host->step(30);
    glFinish();
    std::size_t sprites = bench::captureQuads(*studio.host->director().runningScene()).size();
    runMeasuredFrames(studio.host.get(), frames);
    std::printf("frames %d sprites %zu\n", frames, sprites);
    return 0;
}

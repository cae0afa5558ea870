// What the search order costs a lookup: a file found in the base with nothing in front of it,
// behind a screen class's folder that lacks it, and behind an overlay and the class's folder
// (each a stat that finds nothing). Every picture load and every sound played looks a name up.
#include <benchmark/benchmark.h>

#include <unistd.h>  // Required for: getpid, so parallel runs get their own folders

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Files.h"

namespace fs = std::filesystem;

static void BM_FindAssetInTheBase(benchmark::State& state) {
    const fs::path base = fs::temp_directory_path() / ("bench-asset-search-" + std::to_string(::getpid()));
    fs::create_directories(base / "screen-tall");
    fs::create_directories(base / "overlay");
    std::ofstream(base / "MakeUp_Items.mp3") << "sound";
    std::ofstream(base / "screen-tall" / "title.png") << "picture";
    {
        engine::FileSystem files;
        files.addAssetRoot(base.string());
        if (state.range(0) >= 2) files.addAssetOverlay((base / "overlay").string());
        if (state.range(0) >= 1) files.useClassFolder("screen-tall");
        state.counters["places"] = static_cast<double>(files.assetRoots().size());
        for (auto _ : state) benchmark::DoNotOptimize(files.findAsset("MakeUp_Items.mp3"));
    }
    fs::remove_all(base);
}
// 0: the base alone; 1: the class's folder first; 2: an overlay, then the class's folder.
BENCHMARK(BM_FindAssetInTheBase)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Memory of the game, not time: each case runs memory_probe in a fresh process and reports
// its resident memory as counters (the time column is only how long the probe took).
//   Scene/title|selection|studio: peak resident memory after 10 s and after 10 minutes of
//     game time, and their ratio (a scene whose memory does not depend on how long it has
//     run stays near 1)
//   FinishedSparkles/600: the studio's resident memory after 600 wardrobe taps with all their
//     sparkles finished, over the same studio idle, in bytes per finished emitter (of the
//     heap, exact, and of resident memory, which reused holes make smaller), and how many
//     emitters are still the layer's children (all of them: the studio never removes one)
// The whole run takes minutes (each probe plays its game time as fast as it can) and a row
// shows only when its case ends, so each case says on stderr when it starts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The probe's output: one flat JSON object of numbers a line.
std::vector<std::map<std::string, double>> runProbe(const std::string& arguments, std::string& error) {
    std::vector<std::map<std::string, double>> lines;
    std::string command = std::string("'") + BRIDE_MEMORY_PROBE + "' " + arguments;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        error = "cannot start " + command;
        return lines;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::map<std::string, double> fields;
        std::string line = buffer;
        for (std::size_t at = line.find('"'); at != std::string::npos; at = line.find('"', at)) {
            std::size_t end = line.find('"', at + 1);
            if (end == std::string::npos) break;
            fields[line.substr(at + 1, end - at - 1)] = std::atof(line.c_str() + end + 2);
            at = line.find_first_of(",}", end);
        }
        lines.push_back(fields);
    }
    if (pclose(pipe) != 0) error = "memory_probe " + arguments + " failed";
    return lines;
}

constexpr double kMiB = 1024.0;
constexpr int kCases = 4;

void announce(int number, const std::string& what) {
    std::fprintf(stderr, "memory_benchmarks: case %d of %d: %s, in a fresh process (minutes)...\n", number,
                 kCases, what.c_str());
}

void BM_SceneMemory(benchmark::State& state, int number, const char* scene) {
    for (auto _ : state) {
        announce(number, std::string(scene) + ": 10 minutes of game time");
        std::string error;
        auto marks = runProbe(std::string(scene) + " 10 600", error);
        if (!error.empty() || marks.size() != 2) {
            state.SkipWithError(error.empty() ? "the probe printed no figures" : error.c_str());
            return;
        }
        state.counters["peak_MiB_10s"] = marks[0]["peak_rss_kb"] / kMiB;
        state.counters["peak_MiB_10min"] = marks[1]["peak_rss_kb"] / kMiB;
        state.counters["10min_over_10s"] = marks[1]["peak_rss_kb"] / marks[0]["peak_rss_kb"];
    }
}
BENCHMARK_CAPTURE(BM_SceneMemory, title, 1, "title")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SceneMemory, selection, 2, "selection")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SceneMemory, studio, 3, "studio")->Iterations(1)->Unit(benchmark::kSecond);

void BM_FinishedSparkles(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        announce(4, std::to_string(n) + " wardrobe taps with their sparkles finished");
        std::string error;
        auto result = runProbe("sparkles " + std::to_string(n), error);
        if (!error.empty() || result.size() != 1) {
            state.SkipWithError(error.empty() ? "the probe printed no figures" : error.c_str());
            return;
        }
        auto& r = result[0];
        state.counters["idle_MiB"] = r["idle_rss_kb"] / kMiB;
        state.counters["with_them_MiB"] = r["rss_kb"] / kMiB;
        state.counters["heap_bytes_per_emitter"] = (r["heap"] - r["idle_heap"]) / r["emitters"];
        state.counters["rss_bytes_per_emitter"] = (r["rss_kb"] - r["idle_rss_kb"]) * 1024.0 / r["emitters"];
        state.counters["emitters_kept"] = r["emitters"];
        state.counters["finished"] = r["finished"];
    }
}
BENCHMARK(BM_FinishedSparkles)->Arg(600)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

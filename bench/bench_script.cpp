// What a runner script costs to read, per command: the heap the reader holds beyond the
// script's own text while it goes through it (the runner's way: checkScript, then the lines
// again as they run), against keeping every command (parseScript), and how fast each reads.
//   Script/recording: the lines a recording writes (waits, touch phases, keys)
//   Script/waits: "wait 0" alone, 7 bytes a command, the densest valid script
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "apps/runner/Script.h"
#include "bench/LiveHeap.h"

namespace {

constexpr int kCommands = 200000;

std::string recordingScript() {
    std::string text = "# recorded input; the runner replays it frame for frame\n# screen 1080x1920\n";
    for (int i = 0; i < kCommands / 5; ++i)
        text += "wait 0.016667\ndown 492.5 224\nmove 488 229.5\nup 488 229.5\nkeydown back\n";
    return text;
}

std::string waitsScript() {
    std::string text;
    for (int i = 0; i < kCommands; ++i) text += "wait 0\n";
    return text;
}

// The most heap held beyond `base` between two commands, over one read of `text`.
std::int64_t heldWhileReading(const std::string& text, std::int64_t& commands) {
    const std::int64_t base = liveHeapBytes();
    std::int64_t peak = 0;
    commands = 0;
    runner::ScriptReader reader(text);
    while (std::optional<runner::Command> c = reader.next()) {
        peak = std::max(peak, liveHeapBytes() - base);
        ++commands;
    }
    return peak;
}

void BM_ReadAsItRuns(benchmark::State& state, std::string (*make)()) {
    const std::string text = make();
    std::int64_t commands = 0;
    const std::int64_t held = heldWhileReading(text, commands);
    for (auto _ : state) {
        runner::ScriptReader reader(text);
        while (std::optional<runner::Command> c = reader.next()) benchmark::DoNotOptimize(c->kind);
        if (!reader.error().empty()) state.SkipWithError(reader.error().c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["script_bytes_per_command"] = static_cast<double>(text.size()) / static_cast<double>(commands);
    state.counters["held_heap_bytes_per_command"] = static_cast<double>(held) / static_cast<double>(commands);
}

void BM_KeepEveryCommand(benchmark::State& state, std::string (*make)()) {
    const std::string text = make();
    double held = 0;
    std::size_t commands = 0;
    for (auto _ : state) {
        const std::int64_t base = liveHeapBytes();
        runner::ParsedScript parsed = runner::parseScript(text);
        held = static_cast<double>(liveHeapBytes() - base);
        commands = parsed.commands.size();
        benchmark::DoNotOptimize(parsed.commands.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["script_bytes_per_command"] = static_cast<double>(text.size()) / static_cast<double>(commands);
    state.counters["held_heap_bytes_per_command"] = held / static_cast<double>(commands);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReadAsItRuns, recording, recordingScript)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAsItRuns, waits, waitsScript)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeepEveryCommand, recording, recordingScript)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeepEveryCommand, waits, waitsScript)->Unit(benchmark::kMillisecond);

// The headless runner: the game on no screen, driven by a script, leaving records behind.
//   bride_runner [--headless] [--screen WxH] [--script FILE] [--out DIR] [--restore FILE] [--full-redraw]
// --restore starts the game from a saved-state record (a script's save-state), as a phone
// recreates a killed app; the game itself judges the record and starts at the title when
// it cannot read it. --full-redraw draws every frame whole instead of only what changed
// (the pictures are the same; it is there to show that they are, and to measure the cost);
// a recording (a script that starts as the recorder starts one) is always replayed so.
#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/runner/CommandLine.h"
#include "apps/runner/DefaultTour.h"
#include "apps/runner/GameHost.h"
#include "apps/runner/HeadlessTarget.h"
#include "apps/runner/Runner.h"
#include "apps/runner/Script.h"
#include "engine/base/Files.h"
#include "game/BrideApplication.h"
#include "platform/core/InputRecording.h"

namespace {

constexpr const char* kUsage =
    "usage: bride_runner [--headless] [--screen WxH] [--script FILE] [--out DIR] [--restore FILE] [--full-redraw]";

struct RunnerArguments : runner::ScriptArguments {
    std::string restore;  // --restore FILE
    bool fullRedraw = false;  // --full-redraw
};

RunnerArguments parseArguments(int argc, char** argv) {
    RunnerArguments a;
    a.width = 1080;
    a.height = 1920;
    a.out = "out";
    for (int i = 1; i < argc && a.error.empty(); ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") continue;
        if (arg == "--full-redraw") {
            a.fullRedraw = true;
            continue;
        }
        if (arg == "--restore") {
            a.restore = i + 1 < argc ? argv[++i] : "";
            if (a.restore.empty()) a.error = "--restore needs a saved-state file";
        } else if (!runner::readScriptOption(argc, argv, i, a)) {
            a.error = "unknown argument " + arg;
        }
    }
    return a;
}

runner::ParsedScript defaultTour() {
    runner::ParsedScript tour = runner::checkScript(runner::kDefaultTour);
    if (!tour.ok()) tour.error = "tour: " + tour.error;
    return tour;
}

}  // namespace

int main(int argc, char** argv) {
    runner::returnLargeBuffersWhenFreed();
    runner::failWritesPastTheFileSizeLimit();
    RunnerArguments args = parseArguments(argc, argv);
    if (!args.error.empty()) return runner::badCommandLine("bride_runner", args.error, kUsage);
    engine::FileBytes file;
    runner::ParsedScript script = args.script.empty() ? defaultTour() : runner::loadScript(args.script, file);
    std::string_view text = args.script.empty() ? std::string_view(runner::kDefaultTour) : runner::scriptText(file);
    if (!script.ok()) {
        std::fprintf(stderr, "bride_runner: %s\n", script.error.c_str());
        return 2;
    }
    if (!args.screenGiven && script.screenWidth > 0) {
        args.width = script.screenWidth;
        args.height = script.screenHeight;
    }
    if (std::string error = runner::makeOutFolder(args.out); !error.empty()) {
        std::fprintf(stderr, "bride_runner: %s\n", error.c_str());
        return 2;
    }
    // The tour ends with the camera's photo; one left from an earlier run must not pass for it.
    const std::string photo = args.out + "/writable/" + game::kCaptureFile;
    if (args.script.empty()) {
        std::error_code ec;
        std::filesystem::remove(photo, ec);
    }
    engine::FileBytes record;
    if (!args.restore.empty()) {
        record = engine::FileSystem::readFile(args.restore, core::HostCore::kMaxSavedStateBytes);
        if (!record.ok()) {
            std::fprintf(stderr, "bride_runner: cannot read saved state %s: %s\n", args.restore.c_str(),
                         record.error.c_str());
            return 2;
        }
    }
    // A recording is replayed as the host that made it drew (every frame whole: the desktop
    // window and the page), so that the replay's dump is the recording's, fill included.
    const bool recording = text.starts_with(core::InputRecording::kFirstLine);
    headless::HeadlessHost host(
        runner::gameHostOptions({.width = args.width, .height = args.height, .writableDir = args.out + "/writable",
                                 .drawUnchangedFrames = false, .damageOnly = !args.fullRedraw && !recording}));
    if (std::string error = host.records().streamInto(args.out); !error.empty()) {
        std::fprintf(stderr, "bride_runner: %s\n", error.c_str());
        return 2;
    }
    if (!args.restore.empty()) host.core().setSavedState(std::move(record.bytes));
    host.launch(bride_entry_hook);
    if (!host.error().empty()) std::fprintf(stderr, "bride_runner: warning: %s (no pictures)\n", host.error().c_str());
    runner::HeadlessTarget target(host);
    runner::RunResult result = runner::runScript(target, text, args.out);
    if (!result.error.empty()) {
        std::fprintf(stderr, "bride_runner: %s\n", result.error.c_str());
        return 1;
    }
    if (args.script.empty()) {
        // A tour whose taps all landed somewhere may still have missed the photo (a button
        // that did nothing): that is a failed tour, not twenty pictures of the title.
        if (std::error_code ec; !std::filesystem::exists(photo, ec)) {
            std::fprintf(stderr, "bride_runner: the tour did not reach the photo (no %s)\n", photo.c_str());
            return 1;
        }
        std::printf("The tour wrote:\n");
        for (const std::string& f : result.written) std::printf("  %s\n", f.c_str());
        // The game's own file: the photo the tour's camera tap took.
        std::printf("  %s\n", photo.c_str());
    }
    return 0;
}

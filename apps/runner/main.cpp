// The headless runner: the game on no screen, driven by a script, leaving records behind.
//   bride_runner [--headless] [--screen WxH] [--script FILE] [--out DIR]
#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/runner/CommandLine.h"
#include "apps/runner/DefaultTour.h"
#include "apps/runner/GameHost.h"
#include "apps/runner/HeadlessTarget.h"
#include "apps/runner/Runner.h"
#include "apps/runner/Script.h"
#include "game/BrideApplication.h"

namespace {

constexpr const char* kUsage = "usage: bride_runner [--headless] [--screen WxH] [--script FILE] [--out DIR]";

runner::ScriptArguments parseArguments(int argc, char** argv) {
    runner::ScriptArguments a{.width = 1080, .height = 1920, .out = "out"};
    for (int i = 1; i < argc && a.error.empty(); ++i) {
        if (std::string(argv[i]) == "--headless") continue;
        if (!runner::readScriptOption(argc, argv, i, a)) a.error = std::string("unknown argument ") + argv[i];
    }
    return a;
}

runner::ParsedScript defaultTour() {
    runner::ParsedScript tour = runner::parseScript(runner::kDefaultTour);
    if (!tour.ok()) tour.error = "tour: " + tour.error;
    return tour;
}

}  // namespace

int main(int argc, char** argv) {
    runner::returnLargeBuffersWhenFreed();
    runner::ScriptArguments args = parseArguments(argc, argv);
    if (!args.error.empty()) return runner::badCommandLine("bride_runner", args.error, kUsage);
    runner::ParsedScript script = args.script.empty() ? defaultTour() : runner::loadScript(args.script);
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
    headless::HeadlessHost host(
        runner::gameHostOptions({.width = args.width, .height = args.height, .writableDir = args.out + "/writable",
                                 .drawUnchangedFrames = false}));
    host.launch(bride_entry_hook);
    if (!host.error().empty()) std::fprintf(stderr, "bride_runner: warning: %s (no pictures)\n", host.error().c_str());
    runner::HeadlessTarget target(host);
    runner::RunResult result = runner::runScript(target, script.commands, args.out);
    if (!result.error.empty()) {
        std::fprintf(stderr, "bride_runner: %s\n", result.error.c_str());
        return 1;
    }
    if (args.script.empty()) {
        std::printf("The tour wrote:\n");
        for (const std::string& f : result.written) std::printf("  %s\n", f.c_str());
        // The game's own file: the photo the tour's camera tap took.
        std::string photo = args.out + "/writable/" + game::kCaptureFile;
        if (std::error_code ec; std::filesystem::exists(photo, ec)) std::printf("  %s\n", photo.c_str());
    }
    return 0;
}

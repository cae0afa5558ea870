// The headless runner: the game on no screen, driven by a script, leaving records behind.
//   bride_runner [--headless] [--screen WxH] [--script FILE] [--out DIR]
#include <malloc.h>  // Required for: mallopt, M_MMAP_THRESHOLD (glibc)

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "apps/runner/DefaultTour.h"
#include "apps/runner/GameHost.h"
#include "apps/runner/HeadlessTarget.h"
#include "apps/runner/Runner.h"
#include "apps/runner/Script.h"
#include "engine/base/Files.h"
#include "game/BrideApplication.h"

namespace {

struct Arguments {
    int width = 1080, height = 1920;
    bool screenGiven = false;
    std::string script;
    std::string out = "out";
    std::string error;
};

bool parseScreen(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

Arguments parseArguments(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--headless") continue;
        if (arg == "--screen") {
            if (!parseScreen(next(), a.width, a.height)) a.error = "--screen needs WxH, e.g. 1080x1920";
            a.screenGiven = true;
        } else if (arg == "--script") {
            a.script = next();
            if (a.script.empty()) a.error = "--script needs a file";
        } else if (arg == "--out") {
            a.out = next();
            if (a.out.empty()) a.error = "--out needs a folder";
        } else {
            a.error = "unknown argument " + arg;
        }
        if (!a.error.empty()) break;
    }
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    // Atlas pages decode into 8-16 MiB buffers, and the capture empties the texture cache, so
    // they come and go again and again. glibc raises its mmap threshold after the first such
    // buffer is freed and keeps the next ones in the heap, where the holes they leave keep the
    // process larger after every photo; a fixed threshold gives each one back when freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    Arguments args = parseArguments(argc, argv);
    if (!args.error.empty()) {
        std::fprintf(stderr, "bride_runner: %s\nusage: bride_runner [--headless] [--screen WxH] [--script FILE] [--out DIR]\n",
                     args.error.c_str());
        return 2;
    }
    // The script's bytes are held once, as read: the commands are read from them as they run.
    engine::FileBytes file;
    std::string_view text = runner::kDefaultTour;
    if (!args.script.empty()) {
        file = engine::FileSystem::readFile(args.script, runner::kMaxScriptBytes);
        if (!file.ok()) {
            std::fprintf(stderr, "bride_runner: cannot read script %s: %s\n", args.script.c_str(), file.error.c_str());
            return 2;
        }
        text = std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    }
    runner::ParsedScript script = runner::checkScript(text);
    if (!script.ok()) {
        std::fprintf(stderr, "bride_runner: %s: %s\n", args.script.empty() ? "tour" : args.script.c_str(),
                     script.error.c_str());
        return 2;
    }
    if (!args.screenGiven && script.screenWidth > 0) {
        args.width = script.screenWidth;
        args.height = script.screenHeight;
    }
    std::error_code ec;
    std::filesystem::create_directories(args.out + "/writable", ec);
    if (ec) {
        std::fprintf(stderr, "bride_runner: cannot make %s: %s\n", args.out.c_str(), ec.message().c_str());
        return 2;
    }
    headless::HeadlessHost host(
        runner::gameHostOptions({.width = args.width, .height = args.height, .writableDir = args.out + "/writable"}));
    host.launch(bride_entry_hook);
    if (!host.error().empty()) std::fprintf(stderr, "bride_runner: warning: %s (no pictures)\n", host.error().c_str());
    runner::HeadlessTarget target(host);
    runner::RunResult result = runner::runScript(target, text, args.out);
    if (!result.error.empty()) {
        std::fprintf(stderr, "bride_runner: %s\n", result.error.c_str());
        return 1;
    }
    if (args.script.empty()) {
        std::printf("The tour wrote:\n");
        for (const std::string& f : result.written) std::printf("  %s\n", f.c_str());
        // The game's own file: the photo the tour's camera tap took.
        std::string photo = args.out + "/writable/" + game::kCaptureFile;
        if (std::filesystem::exists(photo, ec)) std::printf("  %s\n", photo.c_str());
    }
    return 0;
}

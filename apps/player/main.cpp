// The desktop player: the game in a window, played with the mouse, heard through SDL2_mixer.
//   bride_player [--screen WxH] [--script FILE] [--out DIR]
// Without a script it plays until the window closes. With one it runs the script in real
// time (the headless runner's language) and exits 0 when the script ends. --out writes the
// runner's records (log.txt, syslog.txt, audio.jsonl, host.jsonl) and holds writable/;
// a script with no --out writes into ./out, as the runner does.
#include <SDL_timer.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/player/DesktopTarget.h"
#include "apps/player/TestHooks.h"
#include "apps/runner/Runner.h"
#include "apps/runner/Script.h"
#include "engine/base/Files.h"
#include "game/AdCall_Jni.h"
#include "game/BrideApplication.h"
#include "platform/desktop/DesktopHost.h"

namespace {

constexpr const char* kUsage = "usage: bride_player [--screen WxH] [--script FILE] [--out DIR]";

struct Arguments {
    int width = 540, height = 960;
    std::string script;
    std::string out;
    player::TestHooks hooks;
    std::string error;
};

bool parseScreen(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

bool parseSeconds(const std::string& text, double& seconds) {
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && seconds >= 0;
}

Arguments parseArguments(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc && a.error.empty(); ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--screen") {
            if (!parseScreen(next(), a.width, a.height)) a.error = "--screen needs WxH, e.g. 540x960";
        } else if (arg == "--script") {
            a.script = next();
            if (a.script.empty()) a.error = "--script needs a file";
        } else if (arg == "--out") {
            a.out = next();
            if (a.out.empty()) a.error = "--out needs a folder";
        } else if (arg == "--test-pause-music-at") {
            if (!parseSeconds(next(), a.hooks.pauseMusicAt)) a.error = arg + " needs seconds";
        } else {
            a.error = "unknown argument " + arg;
        }
    }
    return a;
}

// The script's commands, or an empty list and a message on stderr.
bool loadScript(const std::string& path, std::vector<runner::Command>& commands) {
    engine::FileBytes file = engine::FileSystem::readFile(path, runner::kMaxScriptBytes);
    if (!file.ok()) {
        std::fprintf(stderr, "bride_player: cannot read script %s: %s\n", path.c_str(), file.error.c_str());
        return false;
    }
    runner::ParsedScript script = runner::parseScript(std::string(file.bytes.begin(), file.bytes.end()));
    if (!script.ok()) {
        std::fprintf(stderr, "bride_player: %s: %s\n", path.c_str(), script.error.c_str());
        return false;
    }
    commands = std::move(script.commands);
    return true;
}

int runScripted(desktop::DesktopHost& host, const std::vector<runner::Command>& commands, const std::string& out) {
    player::DesktopTarget target(host);
    runner::RunResult result = runner::runScript(target, commands, out);
    if (!result.error.empty()) {
        std::fprintf(stderr, "bride_player: %s\n", result.error.c_str());
        return 1;
    }
    if (!host.running()) std::fprintf(stderr, "bride_player: the game ended before the script did\n");
    std::printf("The script wrote:\n");
    for (const std::string& f : result.written) std::printf("  %s\n", f.c_str());
    return 0;
}

int runInteractive(desktop::DesktopHost& host, const std::string& out) {
    while (host.runFrame()) {}
    if (out.empty()) return 0;
    std::string error = host.records().writeAll(out);
    if (!error.empty()) {
        std::fprintf(stderr, "bride_player: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv);
    if (!args.error.empty()) {
        std::fprintf(stderr, "bride_player: %s\n%s\n", args.error.c_str(), kUsage);
        return 2;
    }
    std::vector<runner::Command> commands;
    if (!args.script.empty() && !loadScript(args.script, commands)) return 2;
    if (!args.script.empty() && args.out.empty()) args.out = "out";

    desktop::DesktopOptions options{.width = args.width, .height = args.height, .hostClassPath = game::kHostActivityClass};
    if (!args.out.empty()) {
        options.writableDir = args.out + "/writable";
        options.record = true;
        std::error_code ec;
        std::filesystem::create_directories(options.writableDir, ec);
        if (ec) {
            std::fprintf(stderr, "bride_player: cannot make %s: %s\n", args.out.c_str(), ec.message().c_str());
            return 2;
        }
    }
    desktop::DesktopHost host(std::move(options));
    host.launch(bride_entry_hook);
    if (!host.error().empty()) {
        std::fprintf(stderr, "bride_player: %s\n", host.error().c_str());
        return 1;
    }
    if (args.hooks.any()) {
        std::uint64_t launched = SDL_GetPerformanceCounter();
        host.setFrameHook([&args, launched] {
            double since = static_cast<double>(SDL_GetPerformanceCounter() - launched) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
            args.hooks.poll(since);
        });
    }
    return args.script.empty() ? runInteractive(host, args.out) : runScripted(host, commands, args.out);
}

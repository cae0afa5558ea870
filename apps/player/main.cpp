// The desktop player: the game in a window, played with the mouse, heard through SDL2_mixer.
//   bride_player [--screen WxH] [--script FILE] [--out DIR] [--assets DIR] [--record FILE] [--verbose]
// Without a script it plays until the window closes. With one it runs the script in real
// time (the headless runner's language; a wait lasts that much game time) and exits 0 when
// the script ends. --out writes the runner's records (log.txt, syslog.txt, audio.jsonl,
// host.jsonl) and holds writable/; a script with no --out writes into ./out, as the runner
// does. --assets puts a folder in front of the game's assets: each picture, sound or
// particle file it holds replaces the game's own of that name (an artist's work in
// progress), the rest are the game's.
// --record writes what the person played as a runner script (FILE) and the scene as it
// stands when the player stops (FILE.dump.json); `bride_runner --script FILE` replays it
// frame for frame, since a recording player steps fixed 1/60 s frames. A FILE that cannot
// hold a recording (a folder, a FIFO, a device, a folder that takes no file) or that is the
// script being played is refused at start with exit 2, as is an --assets that is no folder.
// The records of --out are written as the game plays; a game that ends before its script
// (the back key on the title) fails the run, exit 1. The game's log goes to a file, not the
// terminal: OUT/log.txt with --out, else $XDG_STATE_HOME/bride-dress-up/log.txt (or
// ~/.local/state/...) as it comes; --verbose prints it on the terminal too.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "apps/player/DesktopTarget.h"
#include "apps/player/PlayerHostMethods.h"
#include "apps/runner/CommandLine.h"
#include "apps/runner/Runner.h"
#include "apps/runner/Script.h"
#include "game/GameState.h"
#include "platform/core/RecordingFile.h"
#include "game/BrideApplication.h"
#include "platform/desktop/DesktopHost.h"

namespace {

constexpr const char* kUsage = "usage: bride_player [--screen WxH] [--script FILE] [--out DIR] [--assets DIR] [--record FILE] [--verbose]";

struct Arguments : runner::ScriptArguments {
    std::string assets;
    std::string record;
    bool verbose = false;
};

// Empty when `path` is a folder to read assets from, otherwise why not. A symbolic link
// loop or an unreadable parent is a message, not an exception.
std::string whyNotAnAssetFolder(const std::string& path) {
    if (path.empty()) return "--assets needs a folder";
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) return {};
    if (status.type() == std::filesystem::file_type::not_found) return "--assets needs a folder: " + path + " does not exist";
    if (ec) return "--assets needs a folder: cannot look at " + path + ": " + ec.message();
    return "--assets needs a folder: " + path + " is not one";
}

// Playing a script while recording into the same file (or into its dump) would replace the
// script with the recording once the session ends. A file that is not there yet is no
// script; links and other names of the same file are.
std::string whyTheRecordingWouldOverwriteTheScript(const std::string& script, const std::string& record) {
    if (script.empty() || record.empty()) return {};
    for (const std::string& written : {record, core::InputRecording::dumpFileName(record)}) {
        std::error_code ec;
        if (std::filesystem::equivalent(script, written, ec) && !ec)
            return "--record " + record + " would write over the script " + script + " being played";
    }
    return {};
}

Arguments parseArguments(int argc, char** argv) {
    Arguments a;
    a.width = 540;
    a.height = 960;
    for (int i = 1; i < argc && a.error.empty(); ++i) {
        if (runner::readScriptOption(argc, argv, i, a)) continue;
        std::string arg = argv[i];
        if (arg == "--verbose") {
            a.verbose = true;
            continue;
        }
        std::string value = i + 1 < argc ? argv[++i] : std::string();
        if (arg == "--record") {
            a.record = value;
            if (a.record.empty()) a.error = "--record needs a file";
        } else if (arg == "--assets") {
            a.assets = value;
            a.error = whyNotAnAssetFolder(a.assets);
        } else {
            a.error = "unknown argument " + arg;
        }
    }
    if (a.error.empty()) a.error = whyTheRecordingWouldOverwriteTheScript(a.script, a.record);
    return a;
}

// The script's bytes, checked whole (its commands are read from them as they run), or false
// and a message on stderr.
bool loadScript(const std::string& path, engine::FileBytes& file) {
    runner::ParsedScript script = runner::loadScript(path, file);
    if (!script.ok()) {
        std::fprintf(stderr, "bride_player: %s\n", script.error.c_str());
        return false;
    }
    return true;
}

int runScripted(desktop::DesktopHost& host, std::string_view script, const std::string& out) {
    player::DesktopTarget target(host);
    runner::RunResult result = runner::runScript(target, script, out);
    if (!result.error.empty()) std::fprintf(stderr, "bride_player: %s\n", result.error.c_str());
    if (result.error.empty() || !result.written.empty()) {
        std::printf("The script wrote:\n");
        for (const std::string& f : result.written) std::printf("  %s\n", f.c_str());
    }
    return result.error.empty() ? 0 : 1;
}

int runInteractive(desktop::DesktopHost& host, const std::string& out) {
    while (host.runFrame()) {}
    if (out.empty()) return 0;
    std::string error = host.records()->writeAll(out);
    if (!error.empty()) {
        std::fprintf(stderr, "bride_player: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// The recording and the scene where it ends; the runner's replay dumps the same scene
// under the same name into its out folder.
bool saveRecording(core::RecordingFile& recording) {
    std::string error = recording.save();
    if (!error.empty()) {
        std::fprintf(stderr, "bride_player: recording not saved: %s\n", error.c_str());
        return false;
    }
    const char* path = recording.scriptPath().c_str();
    std::printf("Recorded %llu events into %s; replay: ./play --headless --script %s\n",
                static_cast<unsigned long long>(recording.eventCount()), path, path);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // As in the runner: atlas pages come and go with every photo; give their buffers back.
    runner::returnLargeBuffersWhenFreed();
    runner::failWritesPastTheFileSizeLimit();
    Arguments args = parseArguments(argc, argv);
    if (!args.error.empty()) return runner::badCommandLine("bride_player", args.error, kUsage);
    if (!args.record.empty()) {
        // Now, not after the session: a player should not play to learn the path was wrong.
        std::string why = core::RecordingFile::whyNotSavable(args.record);
        if (!why.empty()) {
            std::fprintf(stderr, "bride_player: --record: %s\n", why.c_str());
            return 2;
        }
    }
    engine::FileBytes script;
    if (!args.script.empty() && !loadScript(args.script, script)) return 2;
    if (!args.script.empty() && args.out.empty()) args.out = "out";

    desktop::DesktopOptions options{.width = args.width, .height = args.height, .hostClassPath = game::kHostActivityClass};
    if (!args.assets.empty()) options.assetOverlays = {args.assets};
    if (!args.record.empty()) options.frameTime = core::FrameTime::Fixed;
    options.log = {.file = args.out.empty() ? desktop::defaultLogFile() : std::string(), .terminal = args.verbose};
    if (!args.out.empty()) {
        options.writableDir = args.out + "/writable";
        options.record = true;
        if (std::string error = runner::makeOutFolder(args.out); !error.empty()) {
            std::fprintf(stderr, "bride_player: %s\n", error.c_str());
            return 2;
        }
    }
    desktop::DesktopHost host(std::move(options));
    if (!host.logError().empty())
        std::fprintf(stderr, "bride_player: the game's log: %s; it goes to the terminal instead\n", host.logError().c_str());
    else if (!args.verbose && !host.options().log.file.empty())
        std::printf("The game's log is in %s (--verbose shows it here too).\n", host.options().log.file.c_str());
    if (host.records()) {
        if (std::string error = host.records()->streamInto(args.out); !error.empty()) {
            std::fprintf(stderr, "bride_player: %s\n", error.c_str());
            return 2;
        }
    }
    player::definePlayerHostMethods(host.bridge(), host.options().writableDir, [&host] { host.quit(); });
    host.launch(bride_entry_hook);
    if (!host.error().empty()) {
        std::fprintf(stderr, "bride_player: %s\n", host.error().c_str());
        return 1;
    }
    std::unique_ptr<core::RecordingFile> recording;
    if (!args.record.empty())
        recording = std::make_unique<core::RecordingFile>(host.core(), args.record, game::gameStateMembers);
    int status = args.script.empty() ? runInteractive(host, args.out) : runScripted(host, runner::scriptText(script), args.out);
    if (recording && !saveRecording(*recording) && status == 0) status = 1;
    return status;
}

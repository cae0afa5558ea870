/*
 * Turns command-line words and script files into checked values, reporting failures as text for
 * the caller to print. The caller walks argv with one index that readScriptOption shares and
 * moves, collecting results in a single ScriptArguments. loadScript then fills a buffer the caller
 * owns, and scriptText only views it, so the buffer must outlive the view and stay unchanged while
 * the script runs.
 */
#include "apps/runner/CommandLine.h"

#include <malloc.h>  // Required for: mallopt, M_MMAP_THRESHOLD (glibc)

#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/base/Files.h"
#include "platform/core/InputRecording.h"

namespace runner {

namespace {

// Decimal digits alone (no sign, blank or hex), kMinScreenSide to kMaxScreenSide; moves
// `text` past them.
bool readSide(std::string_view& text, int& side) {
    // from_chars accepts a leading minus by itself, so the first character is tested here.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    if (error != std::errc()) return false;  // out of an int's range: never wrapped round
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return side >= kMinScreenSide && side <= kMaxScreenSide;
}

}  // namespace

bool parseScreen(const std::string& text, int& width, int& height) {
    std::string_view rest = text;
    int w = 0, h = 0;
    // For "540x960" the first readSide leaves "x960", and the second must leave nothing, so
    // "540x960x" fails.
    if (!readSide(rest, w) || !rest.starts_with('x')) return false;
    rest.remove_prefix(1);
    if (!readSide(rest, h) || !rest.empty()) return false;
    width = w;
    height = h;
    return true;
}

bool readScriptOption(int argc, char** argv, int& i, ScriptArguments& a) {
    std::string arg = argv[i];
    // Moves i only when a value exists; as the last argument an option gets an empty string, which
    // its branch rejects.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (arg == "--screen") {
        std::string example = std::to_string(a.width) + "x" + std::to_string(a.height);
        if (!parseScreen(next(), a.width, a.height))
            a.error = "--screen needs WxH, each side " + std::to_string(kMinScreenSide) + " to " +
                      std::to_string(kMaxScreenSide) + " in decimal digits, e.g. " + example;
        a.screenGiven = true;
    } else if (arg == "--script") {
        a.script = next();
        if (a.script.empty()) a.error = "--script needs a file";
    } else if (arg == "--out") {
        a.out = next();
        if (a.out.empty()) a.error = "--out needs a folder";
    } else {
        // i has not moved, so the caller can try the same argument against its own options.
        return false;
    }
    return true;
}

int badCommandLine(const char* program, const std::string& error, const char* usage) {
    std::fprintf(stderr, "%s: %s\n%s\n", program, error.c_str(), usage);
    return 2;
}

ParsedScript loadScript(const std::string& path, engine::FileBytes& file) {
    file = engine::FileSystem::readFile(path, kMaxScriptBytes);
    if (!file.ok()) return {.error = "cannot read script " + path + ": " + file.error};
    ParsedScript script = checkScript(scriptText(file));
    // Asked only of a script that passed its check, so an earlier error keeps its message.
    if (script.ok() && core::InputRecording::isCutShort(scriptText(file)))
        script.error = "the recording is incomplete: it has no line \"" +
                       std::string(core::InputRecording::kLastLine) + "\" (cut short?)";
    if (!script.ok()) script.error = path + ": " + script.error;
    return script;
}

std::string_view scriptText(const engine::FileBytes& file) {
    return {reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()};
}

std::string makeOutFolder(const std::string& out) {
    std::error_code ec;
    std::filesystem::create_directories(out + "/writable", ec);
    if (ec) return "cannot make " + out + ": " + ec.message();
    return {};
}

// Setting the threshold also stops glibc adjusting it; 1 << 20 is 1 MiB, well below an 8 MiB page.
void returnLargeBuffersWhenFreed() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

// Applies to the whole process, so it must run before the first write that could pass the limit.
void failWritesPastTheFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace runner

/*
 * Reads the options shared by the script-running programs, loads and checks the script, and
 * prepares the output folder. Option errors collect in ScriptArguments::error for the caller to
 * test, while a loaded script stays in the caller's FileBytes.
 */
#include "apps/runner/CommandLine.h"

#include <malloc.h>  // Required for: mallopt, M_MMAP_THRESHOLD (glibc)

#include <cstdio>
#include <filesystem>

#include "engine/base/Files.h"

namespace runner {

bool parseScreen(const std::string& text, int& width, int& height) {
    // sscanf writes straight into the outputs, so they may have changed even on false: "0x960"
    // leaves width 0. "540" alone fails because only one number is converted.
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0 && width <= 8192 &&
           height <= 8192;
}

bool readScriptOption(int argc, char** argv, int& i, ScriptArguments& a) {
    std::string arg = argv[i];
    // Advances i only when a value exists; at the end of argv it yields an empty string, which the
    // branches report as an error.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (arg == "--screen") {
        // Built before parsing, since parseScreen may overwrite the defaults it shows, such as
        // 540x960.
        std::string example = std::to_string(a.width) + "x" + std::to_string(a.height);
        if (!parseScreen(next(), a.width, a.height)) a.error = "--screen needs WxH, e.g. " + example;
        a.screenGiven = true;
    } else if (arg == "--script") {
        a.script = next();
        if (a.script.empty()) a.error = "--script needs a file";
    } else if (arg == "--out") {
        a.out = next();
        if (a.out.empty()) a.error = "--out needs a folder";
    } else {
        // i is untouched here, so the caller can still read argv[i] as its own option.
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
    if (!script.ok()) script.error = path + ": " + script.error;
    return script;
}

std::string_view scriptText(const engine::FileBytes& file) {
    // A view, not a copy: file must outlive it and keep its bytes unchanged.
    return {reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()};
}

std::string makeOutFolder(const std::string& out) {
    std::error_code ec;
    // Creates missing parents too, so out itself needs no separate call; folders that already
    // exist are no error.
    std::filesystem::create_directories(out + "/writable", ec);
    if (ec) return "cannot make " + out + ": " + ec.message();
    return {};
}

void returnLargeBuffersWhenFreed() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

}  // namespace runner

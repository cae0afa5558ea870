// CommandLine: what the two programs that run scripts - bride_runner and bride_player -
// do alike before the first frame: read a screen size, read and check a script, make the
// out folder, and keep large buffers from staying in the heap.
//
// Usage: the file helpers return an empty string on success, otherwise the message to
// print after the program's name.
// Does not: parse a whole command line (each program adds its own options).
#pragma once

#include <string>
#include <string_view>

#include "apps/runner/Script.h"
#include "engine/base/Files.h"

namespace runner {

inline constexpr int kMinScreenSide = 1;
inline constexpr int kMaxScreenSide = 8192;

// "WxH" and nothing more: decimal digits alone on each side (no sign, blank or hex), each
// from kMinScreenSide to kMaxScreenSide, as a script's "# screen WxH" line. False, and
// width and height untouched, for anything else.
bool parseScreen(const std::string& text, int& width, int& height);

// The options both programs take.
struct ScriptArguments {
    int width = 0, height = 0;  // the program's default until --screen WxH
    bool screenGiven = false;
    std::string script;         // --script FILE
    std::string out;            // --out DIR
    std::string error;          // why the command line is bad
};

// Reads argv[i] when it is --screen, --script or --out, and moves i past its value (a
// missing or bad value sets `error`); false for any other argument.
bool readScriptOption(int argc, char** argv, int& i, ScriptArguments& arguments);

// Prints "PROGRAM: ERROR" and the usage on stderr; the exit status of a bad command line.
int badCommandLine(const char* program, const std::string& error, const char* usage);

// Reads the script at `path` into `file` and checks it line by line, and a recording for its
// last line (InputRecording::isCutShort); `error` says why not
// (naming the file). The commands are read from the bytes again as they run, so a long
// script is held once, as read.
ParsedScript loadScript(const std::string& path, engine::FileBytes& file);
// The bytes of a loaded script as text.
std::string_view scriptText(const engine::FileBytes& file);

// DIR and DIR/writable, the game's writable folder of a scripted run.
std::string makeOutFolder(const std::string& out);

// Atlas pages decode into 8-16 MiB buffers, and the capture empties the texture cache, so
// they come and go again and again. glibc raises its mmap threshold after the first such
// buffer is freed and keeps the next ones in the heap, where the holes they leave keep the
// process larger after every photo; a fixed threshold gives each one back when freed.
void returnLargeBuffersWhenFreed();

// A file size limit (RLIMIT_FSIZE) kills a process with SIGXFSZ at the write that passes it,
// before the writer can remove its half-written file or say why; ignored, the write fails
// with EFBIG and every writer reports it and cleans up as for a full disk.
void failWritesPastTheFileSizeLimit();

}  // namespace runner

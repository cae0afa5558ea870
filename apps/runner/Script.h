// Script: the headless runner's command language, one command a line, '#' starts a comment.
//
//   wait S            advance S seconds of game time in 1/60 s frames
//   tap X Y           touch down, one frame, touch up at screen pixel (X, Y), origin top left
//   tap NAME          the same at the centre of the running scene's node NAME (a dump's
//                     `name`); an error when no node, or two, have it, or it is hidden or
//                     off stage
//   down X Y | move X Y | up X Y     one phase of a touch (down NAME, up NAME as tap NAME)
//   key NAME          press, one frame, release (back = the device's back key, code 6)
//   keydown NAME | keyup NAME        one half of that
//   background | foreground          the app is hidden / shown again
//   lose-context      the GL context is taken and a new one made, as a phone does; no game time
//   screenshot FILE   the frame as shown, PNG, under the out folder
//   dump FILE         the scene as JSON, under the out folder
//   save-state FILE   the game's saved-state record (what a killed app keeps), under the
//                     out folder; `bride_runner --restore FILE` starts from it
//   memory LABEL      the process's resident memory now and at its peak, one JSON line
//                     appended to memory.jsonl in the out folder (LABEL: letters, digits, - _ .)
//
// Numbers are decimal: digits with an optional sign, point and exponent (no hex, inf or nan).
// Key names: back (or escape), enter, space, or an engine key code number. A comment
// "# screen WxH" (recordings start with one) names the screen the script was made on; the
// runner takes it when no --screen is given, and a comment that starts with the word
// "screen" but names no such size is a bad line. A UTF-8 byte-order mark at the very start
// of the text is skipped, as editors write one.
//
// Usage:
//     ParsedScript checked = checkScript(text);      // every line, before anything runs
//     if (!checked.ok()) report(checked.error);      // "line N: why  [the line]"
//     runScript(target, text, outDir);               // Runner.h: reads the lines again as it plays
// ScriptReader goes through the text a command at a time without copying it, so a script
// costs its own bytes and no more; parseScript keeps every command, for short scripts and
// tests. An error quotes at most kMaxQuotedBytes of the bad line, however long the line is.
// Does not: read files (the caller holds the text), or run anything (Runner.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Listeners.h"

namespace runner {

struct Command {
    enum class Kind { Wait, Tap, Down, Move, Up, Key, KeyDown, KeyUp, Background, Foreground, LoseContext, Screenshot, Dump,
                      Memory, SaveState };
    Kind kind;
    int line = 0;
    double seconds = 0;
    float x = 0, y = 0;
    engine::KeyCode key = engine::KeyCode::None;
    std::string node;   // tap, down, up by a node's name (empty: at x, y)
    std::string file;   // screenshot, dump, save-state
    std::string label;  // memory
};

// A soak of 100 000 events is about 2.1 MB of script; this leaves room for far longer ones
// while still refusing a file that is plainly not a script.
inline constexpr std::size_t kMaxScriptBytes = 64u << 20;

// How much of a bad line an error message shows: a screenful, not a 10 MB line.
inline constexpr std::size_t kMaxQuotedBytes = 80;

struct ParsedScript {
    std::vector<Command> commands;  // empty from checkScript
    int screenWidth = 0, screenHeight = 0;  // from "# screen WxH"; 0 = not named
    std::string error;  // "line N: ..." when a line is bad
    bool ok() const { return error.empty(); }
};

// A script's commands in order, read from text that must outlive the reader.
class ScriptReader {
public:
    explicit ScriptReader(std::string_view text);
    // The next command; nullopt at the end of the text or at a bad line (error() says which).
    std::optional<Command> next();
    const std::string& error() const { return error_; }
    // Named by the first "# screen WxH" read so far; 0 when none was.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

private:
    std::string_view rest_;
    int line_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::string error_;
};

// Every line checked and the screen read; the commands are not kept.
ParsedScript checkScript(std::string_view text);
// The same, keeping every command.
ParsedScript parseScript(std::string_view text);

}  // namespace runner

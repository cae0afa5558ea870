// Script: the headless runner's command language, one command a line, '#' starts a comment.
//
//   wait S            advance S seconds of game time in 1/60 s frames
//   tap X Y           touch down, one frame, touch up at screen pixel (X, Y), origin top left
//   down X Y | move X Y | up X Y     one phase of a touch
//   key NAME          press, one frame, release (back = the device's back key, code 6)
//   keydown NAME | keyup NAME        one half of that
//   background | foreground          the app is hidden / shown again
//   lose-context      the GL context is taken and a new one made, as a phone does; no game time
//   screenshot FILE   the frame as shown, PNG, under the out folder
//   dump FILE         the scene as JSON, under the out folder
//   memory LABEL      the process's resident memory now and at its peak, one JSON line
//                     appended to memory.jsonl in the out folder (LABEL: letters, digits, - _ .)
//
// parseScript() checks every line before anything runs; a bad line is reported with its
// number and text. Key names: back (or escape), enter, space, or an engine key code number.
// A comment line "# screen WxH" (recordings start with one) names the screen the script
// was made on; the runner takes it when no --screen is given.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/input/Listeners.h"

namespace runner {

struct Command {
    enum class Kind { Wait, Tap, Down, Move, Up, Key, KeyDown, KeyUp, Background, Foreground, LoseContext, Screenshot, Dump,
                      Memory };
    Kind kind;
    int line = 0;
    double seconds = 0;
    float x = 0, y = 0;
    engine::KeyCode key = engine::KeyCode::None;
    std::string file;   // screenshot, dump
    std::string label;  // memory
};

// A soak of 100 000 events is about 2.1 MB of script; this leaves room for far longer ones
// while still refusing a file that is plainly not a script.
inline constexpr std::size_t kMaxScriptBytes = 64u << 20;

struct ParsedScript {
    std::vector<Command> commands;
    int screenWidth = 0, screenHeight = 0;  // from "# screen WxH"; 0 = not named
    std::string error;  // "line N: ..." when a line is bad
    bool ok() const { return error.empty(); }
};

ParsedScript parseScript(const std::string& text);

}  // namespace runner

// Runner: carries out a parsed script on a script target (headless or desktop) and writes the out folder:
// log.txt, syslog.txt, audio.jsonl, host.jsonl, the screenshots and dumps the script asks
// for, and writable/ (the game's writable directory).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "apps/runner/Script.h"
#include "engine/scene/Scene.h"
#include "apps/runner/ScriptTarget.h"

namespace runner {

struct RunResult {
    std::string error;                 // empty on success
    std::vector<std::string> written;  // files the script made, in order
};

RunResult runScript(ScriptTarget& host, const std::vector<Command>& commands, const std::string& outDir);
// The commands of a script's text, read one at a time as they run (checkScript it first:
// a bad line stops the run there).
RunResult runScript(ScriptTarget& host, std::string_view text, const std::string& outDir);

std::string writeScreenshot(const engine::Image& image, const std::string& path);

}  // namespace runner

#include "apps/runner/Runner.h"

#include <fstream>

#include "engine/base/Files.h"
#include "engine/debug/SceneDump.h"
#include "game/GameState.h"

namespace runner {

using Kind = Command::Kind;

std::string writeScreenshot(const engine::Image& image, const std::string& path) {
    engine::EncodeResult png = engine::encodePng(image, engine::PngChannels::Rgb);
    if (!png.ok()) return png.error;
    return engine::FileSystem::writeFileAtomically(path, png.bytes);
}

namespace {

std::string runOne(ScriptTarget& host, const Command& c, const std::string& outDir, RunResult& result) {
    switch (c.kind) {
        case Kind::Wait: host.advance(c.seconds); break;
        case Kind::Tap:
            host.touchDown(c.x, c.y);
            host.step(1);
            host.touchUp(c.x, c.y);
            break;
        case Kind::Down: host.touchDown(c.x, c.y); break;
        case Kind::Move: host.touchMove(c.x, c.y); break;
        case Kind::Up: host.touchUp(c.x, c.y); break;
        case Kind::Key:
            host.keyDown(c.key);
            host.step(1);
            host.keyUp(c.key);
            break;
        case Kind::KeyDown: host.keyDown(c.key); break;
        case Kind::KeyUp: host.keyUp(c.key); break;
        case Kind::Background: host.background(); break;
        case Kind::Foreground: host.foreground(); break;
        case Kind::Screenshot: {
            std::string error = writeScreenshot(host.screenshot(), outDir + "/" + c.file);
            if (!error.empty()) return error;
            result.written.push_back(outDir + "/" + c.file);
            break;
        }
        case Kind::Dump: {
            std::string json = engine::dumpScene(host.director(), game::gameStateMembers());
            std::vector<std::uint8_t> bytes(json.begin(), json.end());
            bytes.push_back('\n');
            std::string error = engine::FileSystem::writeFileAtomically(outDir + "/" + c.file, bytes);
            if (!error.empty()) return error;
            result.written.push_back(outDir + "/" + c.file);
            break;
        }
    }
    return {};
}

}  // namespace

RunResult runScript(ScriptTarget& host, const std::vector<Command>& commands, const std::string& outDir) {
    RunResult result;
    for (const Command& c : commands) {
        std::string error = runOne(host, c, outDir, result);
        if (!error.empty()) {
            result.error = "line " + std::to_string(c.line) + ": " + error;
            break;
        }
    }
    std::string error = host.records().writeAll(outDir);
    if (result.error.empty()) result.error = error;
    return result;
}

}  // namespace runner

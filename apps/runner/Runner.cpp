/*
 * Plays commands one at a time against a host and collects the files they make, stopping at the
 * first failure. Both runScript overloads give runEach a callable that yields the next command,
 * from a vector or straight from the text; runEach passes it to runOne, which drives the host or
 * writes a file. Errors travel as strings, empty meaning success. The host's records are written
 * once the commands stop, whether or not one failed.
 */
#include "apps/runner/Runner.h"

#include <cstdio>

#include "apps/runner/ProcessMemory.h"
#include "apps/runner/ScriptNodes.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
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

// memory.jsonl: started afresh by the run's first memory line, then appended to and flushed
// line by line, so a long soak's figures are there to read while it runs, or after a crash.
class MemoryLog {
public:
    explicit MemoryLog(std::string path) : path_(std::move(path)) {}

    // Adds one line for the current frame. The path joins result.written once, after the first
    // line is written, so three memory commands list one file.
    std::string append(const engine::Director& director, const std::string& label, RunResult& result) {
        ProcessMemory memory = readProcessMemory();
        engine::JsonWriter w;
        w.beginObject();
        w.key("frame"); w.value(director.frame());
        w.key("t"); w.value(director.time());
        w.key("label"); w.value(label);
        w.key("rss_kb");
        // An unknown reading becomes null, so the key is still there and cannot be mistaken for a
        // real 0.
        if (memory.known()) w.value(static_cast<std::int64_t>(memory.residentKb)); else w.null();
        w.key("peak_rss_kb");
        if (memory.known()) w.value(static_cast<std::int64_t>(memory.peakResidentKb)); else w.null();
        w.endObject();
        std::FILE* f = std::fopen(path_.c_str(), started_ ? "ab" : "wb");
        if (!f) return "cannot write " + path_;
        bool written = std::fprintf(f, "%s\n", w.str().c_str()) > 0;
        // fclose stands first in the test so that the file is closed even when fprintf failed.
        // Buffered bytes may fail to reach the file only at this point, so its result counts too.
        if (std::fclose(f) != 0 || !written) return "cannot write " + path_;
        if (!started_) result.written.push_back(path_);
        started_ = true;
        return {};
    }

private:
    std::string path_;
    bool started_ = false;
};

// Where a touch command touches: its point, or the centre of the node it names.
std::string touchPoint(ScriptTarget& host, const Command& c, engine::Vec2& pixel) {
    pixel = {c.x, c.y};
    if (c.node.empty()) return {};
    NodePoint at = nodePoint(host.director(), c.node);
    if (!at.ok()) return at.error;
    pixel = at.pixel;
    return {};
}

std::string runOne(ScriptTarget& host, const Command& c, const std::string& outDir, RunResult& result,
                   MemoryLog& memoryLog) {
    engine::Vec2 at;
    // The point is settled before any touch is sent, so a name that cannot be resolved fails the
    // command with no touch made. Move is left out because it goes to its own x and y.
    if (c.kind == Kind::Tap || c.kind == Kind::Down || c.kind == Kind::Up)
        if (std::string error = touchPoint(host, c, at); !error.empty()) return error;
    switch (c.kind) {
        case Kind::Wait: host.advance(c.seconds); break;
        case Kind::Tap:
            // Down and up share the pixel found above, so a node that moves during the frame
            // between them does not shift the release.
            host.touchDown(at.x, at.y);
            host.step(1);
            host.touchUp(at.x, at.y);
            break;
        case Kind::Down: host.touchDown(at.x, at.y); break;
        case Kind::Move: host.touchMove(c.x, c.y); break;
        case Kind::Up: host.touchUp(at.x, at.y); break;
        case Kind::Key:
            host.keyDown(c.key);
            host.step(1);
            host.keyUp(c.key);
            break;
        case Kind::KeyDown: host.keyDown(c.key); break;
        case Kind::KeyUp: host.keyUp(c.key); break;
        case Kind::Background: host.background(); break;
        case Kind::Foreground: host.foreground(); break;
        case Kind::LoseContext: return host.loseContext();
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
        case Kind::Memory: return memoryLog.append(host.director(), c.label, result);
        case Kind::SaveState: {
            std::vector<std::uint8_t> record = host.savedState();
            if (record.empty()) return "the game keeps no saved state";
            std::string error = engine::FileSystem::writeFileAtomically(outDir + "/" + c.file, record);
            if (!error.empty()) return error;
            result.written.push_back(outDir + "/" + c.file);
            break;
        }
    }
    return {};
}

}  // namespace

namespace {

// Runs each command `next` gives until it gives none or one fails, then writes the records.
template <class Next>
RunResult runEach(ScriptTarget& host, const std::string& outDir, Next next) {
    RunResult result;
    MemoryLog memoryLog(outDir + "/memory.jsonl");
    // For a script read from text, c points at a slot the following next() overwrites, so it must
    // not be kept past this pass.
    while (const Command* c = next()) {
        std::string error = runOne(host, *c, outDir, result, memoryLog);
        if (!error.empty()) {
            result.error = "line " + std::to_string(c->line) + ": " + error;
            break;
        }
    }
    std::string error = host.records().writeAll(outDir);
    // A failed command's error wins over one from writing the records.
    if (result.error.empty()) result.error = error;
    return result;
}

}  // namespace

RunResult runScript(ScriptTarget& host, const std::vector<Command>& commands, const std::string& outDir) {
    auto at = commands.begin();
    // Post-increment hands out the current element and moves on: with two commands the calls give
    // the first, the second, then nullptr.
    return runEach(host, outDir, [&]() { return at == commands.end() ? nullptr : &*at++; });
}

RunResult runScript(ScriptTarget& host, std::string_view text, const std::string& outDir) {
    ScriptReader reader(text);
    std::optional<Command> current;
    RunResult result = runEach(host, outDir, [&]() { return (current = reader.next()) ? &*current : nullptr; });
    if (result.error.empty()) result.error = reader.error();
    return result;
}

}  // namespace runner

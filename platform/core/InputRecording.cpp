/*
 * Turns the host core's input events into lines of a script for the headless runner, collected in
 * one string from construction on. The constructor writes the header and registers an observer;
 * each event then goes through record, which lets waitUntil bring the script up to the event's
 * frame before it appends the event's own line. finish and session close a copy of that string, so
 * recording can go on afterwards, and isCutShort looks for the closing line that finish puts
 * there.
 */
#include "platform/core/InputRecording.h"

#include <algorithm>
#include <cstdio>

#include "engine/debug/SceneDump.h"

namespace core {

namespace {

// The runner refuses longer waits, so long pauses become several lines.
constexpr std::uint64_t kMaxWaitFrames = 3600ull * InputRecording::kFramesPerSecond;

std::string keyName(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::Back: return "back";
        case engine::KeyCode::Enter: return "enter";
        case engine::KeyCode::Space: return "space";
        default: return std::to_string(static_cast<int>(key));
    }
}

std::string point(const char* verb, engine::Vec2 p) {
    char line[96];
    // Enough digits that the runner reads back the very float the host saw.
    std::snprintf(line, sizeof line, "%s %.9g %.9g\n", verb, static_cast<double>(p.x), static_cast<double>(p.y));
    return line;
}

}  // namespace

InputRecording::InputRecording(HostCore& core) : core_(core) {
    engine::Size screen = core.framePixels();
    script_ = std::string(kFirstLine) + "\n";
    script_ += "# screen " + std::to_string(static_cast<int>(screen.width)) + "x" +
               std::to_string(static_cast<int>(screen.height)) + "\n";
    // Counting starts at the frame the core has already reached, so time played before the
    // recording adds no wait. Before launch it starts at 0.
    lastFrame_ = core.launched() ? core.director().frame() : 0;
    core.addInputObserver([this](const InputEvent& event) { record(event); });
}

// Going from frame 100 to 190 writes "wait 1.500000". A gap of 216060 frames exceeds the limit of
// 216000 and gives two lines, 3600 s and 1 s. A frame not past lastFrame_ writes nothing, so
// events of one frame follow each other without a wait.
void InputRecording::waitUntil(std::uint64_t frame) {
    while (frame > lastFrame_) {
        std::uint64_t frames = std::min(frame - lastFrame_, kMaxWaitFrames);
        char line[64];
        // Whole frames; the runner rounds seconds * 60 to the nearest frame.
        std::snprintf(line, sizeof line, "wait %.6f\n", static_cast<double>(frames) / kFramesPerSecond);
        script_ += line;
        lastFrame_ += frames;
    }
}

void InputRecording::record(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    // Leaves before waitUntil, so the frames up to a skipped touch are counted in the next wait.
    if (event.touchId != 0) return;
    waitUntil(event.frame);
    ++events_;
    switch (event.kind) {
        case Kind::TouchBegan: script_ += point("down", event.pixel); break;
        case Kind::TouchMoved: script_ += point("move", event.pixel); break;
        case Kind::TouchEnded: script_ += point("up", event.pixel); break;
        case Kind::KeyPressed: script_ += "keydown " + keyName(event.key) + "\n"; break;
        case Kind::KeyReleased: script_ += "keyup " + keyName(event.key) + "\n"; break;
        case Kind::Background: script_ += "background\n"; break;
        case Kind::Foreground: script_ += "foreground\n"; break;
    }
}

std::string InputRecording::finish(const std::string& dumpName) {
    // This wait stays in script_ and moves lastFrame_, while the dump and closing lines go only
    // into the returned copy. A second call on the same frame therefore adds no second wait.
    if (core_.launched()) waitUntil(core_.director().frame());
    return script_ + "dump " + dumpName + "\n" + std::string(kLastLine) + "\n";
}

bool InputRecording::isCutShort(std::string_view script) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (script.starts_with(kByteOrderMark)) script.remove_prefix(kByteOrderMark.size());
    if (!script.starts_with(kFirstLine)) return false;
    // Anywhere, not only last: people add screenshot lines at the end of a recording.
    for (std::size_t at = script.find(kLastLine); at != std::string_view::npos; at = script.find(kLastLine, at + 1)) {
        std::string_view after = script.substr(at + kLastLine.size());
        // Text that merely contains the closing words, as in "x# end of recording", does not
        // count; the search then goes on behind it.
        bool startsALine = at > 0 && script[at - 1] == '\n';
        bool endsALine = after.empty() || after.starts_with('\n') || after.starts_with("\r\n");
        if (startsALine && endsALine) return false;
    }
    return true;
}

RecordedSession InputRecording::session(const std::string& scriptFileName, const engine::MemberList& state) {
    RecordedSession saved{.script = finish(dumpFileName(scriptFileName))};
    // No frame is stepped between finish and this dump, so both describe the same moment. Before
    // launch the dump stays empty.
    if (core_.launched()) saved.dump = engine::dumpScene(core_.director(), state) + "\n";
    return saved;
}

}  // namespace core

// InputRecording: what a person plays, as a script of the headless runner - every touch
// phase, key and background/foreground the host core receives, with the whole frames
// between them as waits, so the runner replays the same input on the same frames.
//
// Usage:
//     core::InputRecording recording(core);        // listens from now on
//     ... the person plays; the host steps fixed 1/60 s frames ...
//     std::string script = recording.finish("session.dump.json");
//     // or both halves of a saved recording at once, the game's members from the app:
//     core::RecordedSession saved = recording.session("session.txt", game::gameStateMembers());
// The script starts with kFirstLine and a "# screen WxH" comment (the runner's default
// screen for it) and ends with a wait up to the last frame, a dump of the scene there (what
// the recording host's own dump at that moment must equal) and kLastLine, by which a replay
// tells a whole recording from one cut short. Either call may come again
// later: the recording goes on, and the next script holds everything from the start.
// RecordingFile.h keeps a recording in files; the web page downloads session()'s halves.
// Does not: record wall-clock time, multi-touch (touch 0 only, as the runner plays it), or
// keys without a runner name other than by their engine code; a later resize of the
// surface (the runner replays at the size the recording started with).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Scene.h"
#include "platform/core/HostCore.h"

namespace core {

// A recording as its two files hold it: the runner script, which ends by dumping the
// scene under the dump file's name, and the scene at that moment as the recording host
// dumped it (what the replay's dump must equal).
struct RecordedSession {
    std::string script;
    std::string dump;
};

class InputRecording {
public:
    static constexpr int kFramesPerSecond = 60;
    // A recording's first line, and its last: a file that starts as one and does not end so
    // was cut short (a disk that filled, a copy cut off) and would replay less than was played.
    static constexpr std::string_view kFirstLine = "# recorded input; the runner replays it frame for frame";
    static constexpr std::string_view kLastLine = "# end of recording";

    explicit InputRecording(HostCore& core);

    // The script so far, closed with a wait to the current frame and `dump <dumpName>`.
    std::string finish(const std::string& dumpName);
    // The script closed with a dump named after the script file (dumpFileName), and the
    // scene now with the caller's process state (the game's members), newline-terminated.
    RecordedSession session(const std::string& scriptFileName, const engine::MemberList& state);
    // Where a recording's dump lives beside its script: "<script file name>.dump.json".
    static std::string dumpFileName(const std::string& scriptFileName) { return scriptFileName + ".dump.json"; }
    // Whether `script` starts as a recording and has no kLastLine line (CR LF line ends
    // aside; lines added after it, screenshots say, are the person's own). A script that was
    // never a recording is never cut short.
    static bool isCutShort(std::string_view script);
    std::uint64_t eventCount() const { return events_; }

private:
    void record(const InputEvent& event);
    void waitUntil(std::uint64_t frame);

    HostCore& core_;
    std::string script_;
    std::uint64_t lastFrame_ = 0;
    std::uint64_t events_ = 0;
};

}  // namespace core

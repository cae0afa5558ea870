// InputRecording: what a person plays, as a script of the headless runner - every touch
// phase, key and background/foreground the host core receives, with the whole frames
// between them as waits, so the runner replays the same input on the same frames.
//
// Usage:
//     core::InputRecording recording(core);        // listens from now on
//     ... the person plays; the host steps fixed 1/60 s frames ...
//     std::string script = recording.finish("session.dump.json");
// The script starts with a "# screen WxH" comment (the runner's default screen for it)
// and ends with a wait up to the last frame and a dump of the scene there, which is what
// the recording host's own dump at that moment must equal.
// Does not: record wall-clock time, multi-touch (touch 0 only, as the runner plays it), or
// keys without a runner name other than by their engine code.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/HostCore.h"

namespace core {

class InputRecording {
public:
    static constexpr int kFramesPerSecond = 60;

    explicit InputRecording(HostCore& core);

    // The script so far, closed with a wait to the current frame and `dump <dumpName>`.
    std::string finish(const std::string& dumpName);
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

// FrameClock: how much game time each frame of a real-time host steps - the one place
// that knows the rules, so the desktop, web, Android and JVM hosts step alike.
//
// Usage:
//     core::FrameClock clock(core::FrameTime::Real);     // FixedPaced while recording a page
//     each turn of the host's loop:
//         core::FrameStep step = clock.next(nowSeconds);  // any monotonic origin
//         if (step.due) core.frame(step.seconds);
//     clock.restart();                                    // foreground again, launched, resumed
// The rules:
//   - Real: the real time since the last frame, at most kMaxStepSeconds, so a stall (a
//     debugger, a stalled tab) never skips a fade in one step. A clock that goes backwards
//     steps nothing and measures on from where it now is.
//   - Fixed: every frame exactly kFixedStepSeconds, the runner's frame, so a recording
//     replays frame for frame (a host that must draw each frame it is given: Android's
//     renderer, the JVM library, the paced desktop window).
//   - FixedPaced: kFixedStepSeconds too, but only once real time has caught up (within
//     kPaceSlackSeconds, so refresh jitter loses no frame); earlier frames are not due.
//     A screen faster than 60 Hz then plays at 60 frames a second, a slower one plays
//     slower (never two steps in one frame). For a host that may leave a frame undrawn.
//   - The first frame after restart() (and the very first) steps kFixedStepSeconds: the
//     time spent hidden, paused or launching is no game time.
// The step is a struct so that a later rule (an idle frame that needs no drawing) can say
// more than "how long" without changing its callers.
// Does not: read a clock itself (the host passes its own now), sleep, or decide whether an
// unchanged frame is drawn.
#pragma once

#include "platform/core/InputRecording.h"

namespace core {

enum class FrameTime { Real, Fixed, FixedPaced };

struct FrameStep {
    double seconds = 0;  // game time to step
    bool due = true;     // false: leave this frame undrawn (FixedPaced only)
};

class FrameClock {
public:
    static constexpr double kMaxStepSeconds = 0.25;
    static constexpr double kFixedStepSeconds = 1.0 / InputRecording::kFramesPerSecond;
    static constexpr double kPaceSlackSeconds = kFixedStepSeconds / 4;

    explicit FrameClock(FrameTime time = FrameTime::Real) : time_(time) {}

    FrameStep next(double nowSeconds);
    void restart();
    FrameTime time() const { return time_; }

private:
    // Real seconds since the last frame, clamped; the nominal frame after a restart.
    double elapsed(double nowSeconds);

    FrameTime time_;
    bool running_ = false;
    double last_ = 0;
    double budget_ = 0;  // FixedPaced: real seconds not yet stepped
};

}  // namespace core

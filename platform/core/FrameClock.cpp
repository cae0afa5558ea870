#include "platform/core/FrameClock.h"

#include <algorithm>

namespace core {

double FrameClock::elapsed(double nowSeconds) {
    double seconds = running_ ? std::clamp(nowSeconds - last_, 0.0, kMaxStepSeconds) : kFixedStepSeconds;
    last_ = nowSeconds;
    running_ = true;
    return seconds;
}

FrameStep FrameClock::next(double nowSeconds) {
    double seconds = elapsed(nowSeconds);
    switch (time_) {
        case FrameTime::Real: return {.seconds = seconds};
        case FrameTime::Fixed: return {.seconds = kFixedStepSeconds};
        case FrameTime::FixedPaced:
            // Real time only decides whether this frame steps; at most one step a frame, and
            // no more than two steps of debt, so a 120 Hz screen does not play twice as fast
            // and a slow stretch is not made up for in a rush.
            budget_ = std::min(budget_ + seconds, 2 * kFixedStepSeconds);
            if (budget_ < kFixedStepSeconds - kPaceSlackSeconds) return {.seconds = 0, .due = false};
            budget_ -= kFixedStepSeconds;
            return {.seconds = kFixedStepSeconds};
    }
    return {.seconds = seconds};
}

void FrameClock::restart() {
    running_ = false;
    budget_ = 0;
}

}  // namespace core

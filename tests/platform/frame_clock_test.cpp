// The frame clock every real-time host steps by: each case is a run of the host's loop
// (a frame at a real time, or a restart) and the step each frame must get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FrameClock.h"
#include "tests/engine/CaseTables.h"

namespace {

using core::FrameClock;
using core::FrameTime;

constexpr double kStep = FrameClock::kFixedStepSeconds;
// Negative, so it cannot be mistaken for a frame's time: the cases use only positive ones.
constexpr double kRestart = -1;  // a turn of the loop that restarts the clock instead

// The defaults let a restart be written as {kRestart} alone; its other two fields are never
// compared.
struct Turn {
    double now;             // real seconds, or kRestart
    double seconds = 0;     // the step expected
    bool due = true;
};

struct ClockCase {
    const char* name;
    FrameTime time;
    std::vector<Turn> turns;
};

// Times matter only relative to earlier turns of the same case. A capped frame is still measured
// on from its real time: after the jump from 1.0 to 4.0, the frame at 4.01 steps 0.01. When
// pacing, a refresh half a step after the last is skipped, but one 0.8 of a step after it is
// taken. After a stall one frame is still owed, so 3.0 and half a step later both step, as does a
// whole step later, and only the refresh at one and a half steps is skipped.
const ClockCase kCases[] = {
    {"RealTimeStepsTheTimeSinceTheLastFrame", FrameTime::Real, {{10.0, kStep}, {10.02, 0.02}, {10.05, 0.03}}},
    {"TheFirstFrameIsOneNominalFrame", FrameTime::Real, {{500.0, kStep}}},
    {"ALongFrameCountsAsAQuarterSecond", FrameTime::Real, {{1.0, kStep}, {4.0, FrameClock::kMaxStepSeconds}, {4.01, 0.01}}},
    {"AClockThatGoesBackwardsStepsNothingAndMeasuresOnFromThere", FrameTime::Real,
     {{5.0, kStep}, {4.0, 0.0}, {4.02, 0.02}}},
    {"TwoFramesAtTheSameTimeStepNothing", FrameTime::Real, {{2.0, kStep}, {2.0, 0.0}}},
    {"TimeSpentHiddenIsNoGameTime", FrameTime::Real, {{1.0, kStep}, {1.02, 0.02}, {kRestart}, {61.0, kStep}, {61.03, 0.03}}},
    {"FixedStepsOneFrameWhateverTheRealTime", FrameTime::Fixed,
     {{1.0, kStep}, {1.001, kStep}, {9.0, kStep}, {8.0, kStep}, {kRestart}, {20.0, kStep}}},
    {"PacedStepsOnceARefreshAt60Hz", FrameTime::FixedPaced,
     {{1.0, kStep}, {1.0 + kStep, kStep}, {1.0 + 2 * kStep, kStep}, {1.0 + 3 * kStep, kStep}}},
    {"PacedSkipsEveryOtherRefreshAt120Hz", FrameTime::FixedPaced,
     {{1.0, kStep}, {1.0 + kStep / 2, 0, false}, {1.0 + kStep, kStep}, {1.0 + 1.5 * kStep, 0, false}, {1.0 + 2 * kStep, kStep}}},
    {"PacedTakesARefreshThatComesALittleEarly", FrameTime::FixedPaced,
     {{1.0, kStep}, {1.0 + 0.8 * kStep, kStep}, {1.0 + 1.8 * kStep, kStep}}},
    {"PacedNeverStepsTwiceInOneFrameAfterAStall", FrameTime::FixedPaced,
     {{1.0, kStep}, {3.0, kStep}, {3.0 + kStep / 2, kStep}, {3.0 + kStep, kStep}, {3.0 + 1.5 * kStep, 0, false}}},
    {"PacedForgetsItsDebtWhenRestarted", FrameTime::FixedPaced,
     {{1.0, kStep}, {3.0, kStep}, {kRestart}, {30.0, kStep}, {30.0 + kStep / 2, 0, false}}},
    {"PacedStepsNothingOnAClockThatGoesBackwards", FrameTime::FixedPaced,
     {{5.0, kStep}, {4.0, 0, false}, {4.0 + kStep, kStep}}},
};

class FrameClockRules : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FrameClockRules, StepsEachFrameAsTheRuleSays) {
    const ClockCase& c = GetParam();
    FrameClock clock(c.time);
    // One clock lives through the whole case, since each step depends on the turns before it.
    for (std::size_t i = 0; i < c.turns.size(); ++i) {
        const Turn& turn = c.turns[i];
        // Exact comparison is fine here, as the table stores this very constant.
        if (turn.now == kRestart) {
            clock.restart();
            continue;
        }
        core::FrameStep step = clock.next(turn.now);
        // The tolerance absorbs rounding: 10.05 - 10.02 is not exactly 0.03 in doubles. A skipped
        // frame is checked too, and must step 0.
        EXPECT_NEAR(step.seconds, turn.seconds, 1e-9) << "turn " << i << " at " << turn.now;
        EXPECT_EQ(step.due, turn.due) << "turn " << i << " at " << turn.now;
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, FrameClockRules, ::testing::ValuesIn(kCases), engine::CaseName{});

}  // namespace

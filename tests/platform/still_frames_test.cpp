// Frames drawn at the game's moments, on the headless host leaving unchanged frames undrawn
// as the real hosts do: a moving screen draws every frame, a still one none, a change once;
// and a capture of a still screen is the picture a host that draws every frame shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "apps/runner/GameHost.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "tests/engine/CaseTables.h"
#include "tests/game/ScreenTour.h"

using screen_tour::tapMember;

namespace {

std::unique_ptr<headless::HeadlessHost> launched(bool drawUnchangedFrames) {
    game::resetGameState();
    auto host = std::make_unique<headless::HeadlessHost>(
        runner::gameHostOptions({.width = 270, .height = 480, .drawUnchangedFrames = drawUnchangedFrames}));
    host->launch(bride_entry_hook);
    return host;
}

// The studio once its first frames are over: nothing in it moves.
void stillStudio(headless::HeadlessHost& host) {
    screen_tour::studio(host);
    host.advance(1.0);
}

enum class Drawn {
    EveryFrame,  // each frame stepped is drawn
    None,        // no frame, and no GL draw at all
    Once,        // one frame, early on; the rest are still
};

struct Moment {
    const char* name;
    void (*reach)(headless::HeadlessHost&);
    void (*act)(headless::HeadlessHost&);  // what happens at the moment
    int watched;                           // frames stepped after it, and counted
    Drawn drawn;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

const Moment kMoments[] = {
    {"title_pulse", screen_tour::title, [](headless::HeadlessHost&) {}, 90, Drawn::EveryFrame},
    {"still_studio", stillStudio, [](headless::HeadlessHost&) {}, 120, Drawn::None},
    // The sound switch shows its other picture at once, with no animation.
    {"sound_switch_tapped", stillStudio, [](headless::HeadlessHost& h) { tapMember(h, "musicItem"); }, 60, Drawn::Once},
    {"sparkles_flying", stillStudio, [](headless::HeadlessHost& h) { tapMember(h, "hairButton"); }, 40,
     Drawn::EveryFrame},
    {"sparkles_over",
     [](headless::HeadlessHost& h) {
         stillStudio(h);
         tapMember(h, "hairButton");
         h.advance(2.0);
     },
     [](headless::HeadlessHost&) {}, 60, Drawn::None},
    // A new context holds no picture: the still studio is drawn on it once, then no more.
    {"context_lost_and_made_again", stillStudio, [](headless::HeadlessHost& h) { h.loseContext(); }, 60,
     Drawn::Once},
    // Restart: a fade from a still studio to a new one.
    {"fade_to_a_new_studio", stillStudio, [](headless::HeadlessHost& h) { tapMember(h, "refreshItem"); }, 30,
     Drawn::EveryFrame},
};

class FramesDrawn : public ::testing::TestWithParam<Moment> {};

TEST_P(FramesDrawn, AreThoseWhosePictureChanged) {
    const Moment& m = GetParam();
    auto host = launched(false);
    ASSERT_TRUE(host->error().empty()) << host->error();
    m.reach(*host);
    m.act(*host);
    // From the end of the act on: a tap acts when the finger lifts, after its frame.
    engine::Director& d = host->director();
    std::uint64_t frame = d.frame(), drawn = d.framesDrawn();
    std::uint64_t draws = host->engine().renderer().drawCallCount();
    host->step(m.watched / 2);
    std::uint64_t drawnFirstHalf = d.framesDrawn() - drawn;
    host->step(m.watched - m.watched / 2);
    std::uint64_t stepped = d.frame() - frame, drawnAll = d.framesDrawn() - drawn;
    std::uint64_t drawCalls = host->engine().renderer().drawCallCount() - draws;
    switch (m.drawn) {
        case Drawn::EveryFrame: EXPECT_EQ(drawnAll, stepped); break;
        case Drawn::None:
            EXPECT_EQ(drawnAll, 0u);
            EXPECT_EQ(drawCalls, 0u) << "GL drew on a still screen";
            break;
        case Drawn::Once:
            EXPECT_EQ(drawnAll, 1u);
            EXPECT_EQ(drawnFirstHalf, 1u);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, FramesDrawn, ::testing::ValuesIn(kMoments), engine::CaseName{});

// The look after a sparkle is over, on a fresh host (one game host at a time per process).
engine::Image stillDressedStudio(headless::HeadlessHost& host) {
    stillStudio(host);
    tapMember(host, "hairButton");
    host.advance(3.0);
    return host.screenshot();
}

TEST(FramesDrawn, AStillScreenCapturedIsThePictureOfAHostThatDrawsEveryFrame) {
    engine::Image expected;
    {
        auto drawing = launched(true);
        ASSERT_TRUE(drawing->error().empty()) << drawing->error();
        expected = stillDressedStudio(*drawing);
        EXPECT_EQ(drawing->director().framesDrawn(), drawing->director().frame());
    }
    ASSERT_FALSE(expected.empty());
    auto skipping = launched(false);
    engine::Image shot = stillDressedStudio(*skipping);
    std::uint64_t drawn = skipping->director().framesDrawn();
    EXPECT_LT(drawn, skipping->director().frame());
    EXPECT_EQ(shot.rgba, expected.rgba);
    skipping->step(10);
    EXPECT_EQ(skipping->director().framesDrawn(), drawn) << "a capture made the screen draw again";
    // The screen still shows the last frame drawn, which is the same picture.
    EXPECT_EQ(skipping->core().device().readPixels(0, 0, 0, 270, 480).rgba, expected.rgba);
}

}  // namespace

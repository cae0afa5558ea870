// Draw calls a frame on real GL: every screen's pictures come from a few atlas pages and the
// renderer draws each run of one page as one call, so no screen needs more than four, and one
// more for the opaque parts it draws first (the selection: backdrop, bubbles, brides, home).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "apps/runner/GameHost.h"
#include "engine/gfx/Renderer.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "tests/engine/CaseTables.h"
#include "tests/game/ScreenTour.h"

using engine::CaseName;
using screen_tour::Screen;

namespace {

constexpr std::uint64_t kMostDrawsAFrame = 4 + 1;
constexpr int kFramesWatched = 30;

class DrawCalls : public ::testing::TestWithParam<Screen> {};

TEST_P(DrawCalls, NoFrameTakesMoreThanFive) {
    game::resetGameState();
    // Draw calls do not depend on the size; a small 9:16 frame keeps the fill cheap. A whole
    // frame's: a frame redrawn in damaged boxes makes its draws once a box.
    headless::HeadlessHost host(runner::gameHostOptions({.width = 270, .height = 480, .damageOnly = false}));
    host.launch(bride_entry_hook);
    ASSERT_TRUE(host.error().empty()) << host.error();
    host.step(1);
    GetParam().reach(host);
    engine::Renderer& renderer = host.engine().renderer();
    std::uint64_t most = 0, least = ~std::uint64_t{0};
    for (int i = 0; i < kFramesWatched; ++i) {
        std::uint64_t before = renderer.drawCallCount();
        host.step(1);
        std::uint64_t draws = renderer.drawCallCount() - before;
        most = std::max(most, draws);
        least = std::min(least, draws);
    }
    EXPECT_LE(most, kMostDrawsAFrame);
    EXPECT_GE(least, 1u) << "the screen drew nothing";
    RecordProperty("most_draws_a_frame", static_cast<int>(most));
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawCalls, ::testing::ValuesIn(screen_tour::kScreens), CaseName{});

}  // namespace

// Opaque parts drawn first on real GL, planned from the frame list the host writes: every
// screen, on the host's frame and in a render target (the photo, the runner's screenshots), shows the pixels that drawing every quad
// blended back to front shows (up to a filter's rounding), and takes one draw more for it. A depth wrongly placed
// (an opaque part hiding what is drawn after it, or letting through what it covers) or a
// part reaching where its texels are not of full alpha changes pixels here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/runner/GameHost.h"
#include "engine/director/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/gfx/FramePlanner.h"
#include "engine/gfx/FrameWriter.h"
#include "engine/gfx/gles2/Gles2Renderer.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "tests/engine/CaseTables.h"
#include "tests/game/ScreenTour.h"

using engine::CaseName;
using screen_tour::Screen;

namespace {

constexpr int kWidth = 576, kHeight = 1024;
// An opaque part's triangles are not its picture's, so a driver may interpolate a fragment's
// texture coordinate a rounding apart and filter it one level apart (where a picture is
// scaled or moved off the pixel grid); anything more is a fault.
constexpr int kRoundingChannel = 1;
constexpr std::size_t kMostPixelsRounded = kWidth * kHeight / 1000;

struct Drawn {
    engine::Image frame, target;  // the host's frame, and the same frame drawn into a target
    std::uint64_t draws = 0;      // of the host's frame
    bool depthTested = false;     // whether any batch needed the depth test
};

// The frame as the host writes it, planned and drawn on the device into the host's frame and
// into a target (the same list, bound there), with its opaque parts or without them.
Drawn drawBoth(headless::HeadlessHost& host, bool opaqueFirst) {
    auto& writer = dynamic_cast<engine::FrameWriter&>(host.engine().renderer());
    engine::RenderDevice& device = host.core().device();
    writer.beginFrame();
    host.director().drawFrame();
    engine::FrameList list = writer.endFrame();
    writer.beginFrame();
    if (!opaqueFirst)
        std::erase_if(list.commands, [](const engine::FrameCommand& c) { return c.op == engine::FrameCommand::Op::OpaqueQuads; });
    engine::FramePlanner planner;
    engine::FramePlan plan;
    planner.plan(list, device, plan);
    Drawn d;
    std::uint64_t before = device.drawCallCount();
    device.draw(list, plan);
    d.draws = device.drawCallCount() - before;
    d.depthTested = std::any_of(plan.batches.begin(), plan.batches.end(),
                                [](const engine::PlannedBatch& b) { return b.depthTested; });
    d.frame = device.readPixels(0, 0, 0, kWidth, kHeight);
    engine::RenderTargetId target = device.createRenderTarget(kWidth, kHeight);
    for (engine::FrameCommand& c : list.commands)
        if (c.op == engine::FrameCommand::Op::BindTarget) c.word[0] = target;
    planner.plan(list, device, plan);
    device.draw(list, plan);
    d.target = device.readPixels(target, 0, 0, kWidth, kHeight);
    device.destroyRenderTarget(target);
    return d;
}

// How far two pictures of one size are apart: the largest channel difference and how many
// pixels differ at all.
struct Difference {
    int worst = 0;
    std::size_t pixels = 0;
};

Difference compare(const engine::Image& a, const engine::Image& b) {
    Difference d;
    if (a.width != b.width || a.height != b.height) return {255, a.rgba.size() / 4};
    for (std::size_t p = 0; p < a.rgba.size(); p += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a.rgba[p + c] - b.rgba[p + c]));
        d.worst = std::max(d.worst, worst);
        d.pixels += worst > 0;
    }
    return d;
}

void expectSame(const engine::Image& a, const engine::Image& b, const char* what) {
    Difference d = compare(a, b);
    EXPECT_LE(d.worst, kRoundingChannel) << what << ": " << d.pixels << " pixels differ";
    EXPECT_LE(d.pixels, kMostPixelsRounded) << what << ", differing by up to " << d.worst;
}

// The game on the host's configuration, launched and one frame in.
std::unique_ptr<headless::HeadlessHost> launchedHost() {
    game::resetGameState();
    auto host = std::make_unique<headless::HeadlessHost>(
        runner::gameHostOptions({.width = kWidth, .height = kHeight, .drawUnchangedFrames = false}));
    host->launch(bride_entry_hook);
    if (host->error().empty()) host->step(1);
    return host;
}

class OpaqueParts : public ::testing::TestWithParam<Screen> {};

TEST_P(OpaqueParts, ShowExactlyWhatBlendingEveryQuadShows) {
    auto launched = launchedHost();
    headless::HeadlessHost& host = *launched;
    ASSERT_TRUE(host.error().empty()) << host.error();
    GetParam().reach(host);
    // The same frame twice, the game not stepped between: only the renderer's way differs.
    Drawn first = drawBoth(host, true), blended = drawBoth(host, false);
    expectSame(first.frame, blended.frame, "on the host's frame");
    expectSame(first.target, blended.target, "in a render target");
    expectSame(first.frame, first.target, "the target against the frame");
    // Every screen has a backdrop with an opaque part: the parts took their one draw, on the
    // host's frame through the filter as well as in the capture.
    EXPECT_EQ(first.draws, blended.draws + 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, OpaqueParts, ::testing::ValuesIn(screen_tour::kScreens), CaseName{});

// Pictures without meshes, so that every quad is a rectangle on the screen and the cuts leave
// nothing for the depth test: overlapping, one mirrored, one enlarged, one half off the
// screen, so that the pieces' texture coordinates and edges are tried where they matter.
std::unique_ptr<engine::Scene> overlappingRectangles() {
    auto scene = std::make_unique<engine::Scene>();
    struct Placed {
        const char* picture;
        float x, y, scaleX, scaleY;
    };
    const Placed placed[] = {
        {"dressup_bg.png", kWidth / 2.0f, kHeight / 2.0f, 1, 1},
        {"dressup_pnl.png", 420, 520, 1, 1},
        {"dressup_saree_05.png", 250, 430, -1, 1},
        {"dressup_bag_02.png", 300, 600, 1.37f, 1.37f},
        {"dressup_hair_03.png", 20, 820, 1, 1},
        {"dressup_bag_02.png", 330, 560, 1, 1},
    };
    for (const Placed& p : placed) {
        auto sprite = engine::Sprite::create(p.picture);
        if (!sprite) continue;
        sprite->setPosition(p.x, p.y);
        sprite->setScaleX(p.scaleX);
        sprite->setScaleY(p.scaleY);
        scene->addChild(std::move(sprite));
    }
    return scene;
}

TEST(OpaquePartsOfRectangles, AreCutWithoutTheDepthBufferAndShowWhatBlendingShows) {
    auto launched = launchedHost();
    headless::HeadlessHost& host = *launched;
    ASSERT_TRUE(host.error().empty()) << host.error();
    auto scene = overlappingRectangles();
    ASSERT_EQ(scene->children().size(), 6u) << "a picture of the test is missing";
    host.director().replaceScene(std::move(scene), 0);
    host.step(2);
    Drawn first = drawBoth(host, true);
    EXPECT_FALSE(first.depthTested);
    Drawn blended = drawBoth(host, false);
    EXPECT_EQ(first.draws, blended.draws + 1) << "the opaque parts took no draw of their own";
    expectSame(first.frame, blended.frame, "on the host's frame");
    expectSame(first.target, blended.target, "in a render target");
}

}  // namespace

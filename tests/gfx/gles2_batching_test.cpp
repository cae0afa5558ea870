// A frame's batching on real GL: runs of one texture and blend mode are one draw call
// whatever their length (the frame list grows past its first room, and past the most one
// batch holds a new batch begins), a change of texture or blend starts a new call, and
// every quad written is drawn, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx/FramePlanner.h"
#include "engine/gfx/FrameWriter.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine/CaseTables.h"

namespace {

constexpr int kSide = 256;  // one quad per pixel of a kSide x kSide frame, so each is checkable

engine::Quad pixelQuad(int x, int y) {
    engine::Quad q;
    const float xs[4] = {0, 1, 0, 1}, ys[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) q.corner[i] = {x + xs[i], y + ys[i], 0.5f, 0.5f, 255, 255, 255, 255};
    return q;
}

struct QueueRun {
    const char* name;
    int quads;
    // Which texture (0 red, 1 green) and blend (0 normal, 1 additive) quad i uses.
    int (*texture)(int i);
    int (*blend)(int i);
    std::uint64_t draws;
};

const QueueRun kRuns[] = {
    {"one_quad", 1, [](int) { return 0; }, [](int) { return 0; }, 1},
    {"past_the_first_room", 3000, [](int) { return 0; }, [](int) { return 0; }, 1},
    {"past_one_upload", 20000, [](int) { return 0; }, [](int) { return 0; }, 2},
    {"textures_in_runs", 4000, [](int i) { return i < 2000 ? 0 : 1; }, [](int) { return 0; }, 2},
    {"textures_alternating", 10, [](int i) { return i % 2; }, [](int) { return 0; }, 10},
    {"blend_changes", 30, [](int) { return 0; }, [](int i) { return i / 10 % 2; }, 3},
};

class Gles2Batching : public ::testing::TestWithParam<QueueRun> {};

TEST_P(Gles2Batching, DrawsEveryQuadWithOneCallARun) {
    const QueueRun& run = GetParam();
    headless::HeadlessHost host({.width = kSide, .height = kSide});
    host.launch(nullptr);  // an engine and a view, no game
    ASSERT_TRUE(host.error().empty()) << host.error();
    engine::Renderer& r = host.engine().renderer();
    const engine::TextureId textures[2] = {r.createTexture({1, 1, {255, 0, 0, 255}}),
                                           r.createTexture({1, 1, {0, 255, 0, 255}})};
    const engine::BlendMode blends[2] = {engine::BlendMode{}, engine::BlendMode{770, 1}};
    r.bindTarget(0);
    r.setViewport({0, 0, kSide, kSide});
    r.setProjection(kSide, kSide);
    r.clear({0, 0, 0, 1});
    std::uint64_t before = r.drawCallCount();
    for (int i = 0; i < run.quads; ++i)
        r.submitQuad(textures[run.texture(i)], blends[run.blend(i)], pixelQuad(i % kSide, i / kSide % kSide));
    r.flush();
    // What the host core does with the frame written: plan it and draw it.
    engine::FrameList& list = dynamic_cast<engine::FrameWriter&>(r).endFrame();
    engine::FramePlan plan;
    engine::FramePlanner().plan(list, host.core().device(), plan);
    host.core().device().draw(list, plan);
    EXPECT_EQ(r.drawCallCount() - before, run.draws);
    engine::Image shot = host.core().device().readPixels(0, 0, 0, kSide, kSide);
    // The last quad drawn on each pixel shows (additive green over black is still green).
    int wrong = 0;
    for (int i = std::max(0, run.quads - kSide * kSide); i < run.quads; ++i) {
        int x = i % kSide, y = kSide - 1 - i / kSide % kSide;  // read back with the top row first
        const std::uint8_t* p = shot.pixel(x, y);
        bool green = run.texture(i) == 1;
        wrong += p[0] != (green ? 0 : 255) || p[1] != (green ? 255 : 0);
    }
    EXPECT_EQ(wrong, 0) << "quads not drawn";
}

INSTANTIATE_TEST_SUITE_P(Runs, Gles2Batching, ::testing::ValuesIn(kRuns), engine::CaseName{});

TEST(Gles2BatchingTexture, ATextureDestroyedWhileTheFrameUsesItIsDrawnWithIt) {
    headless::HeadlessHost host({.width = 4, .height = 4});
    host.launch(nullptr);  // an engine and a view, no game
    ASSERT_TRUE(host.error().empty()) << host.error();
    auto& writer = dynamic_cast<engine::FrameWriter&>(host.engine().renderer());
    engine::TextureId red = writer.createTexture({1, 1, {255, 0, 0, 255}});
    writer.bindTarget(0);
    writer.setViewport({0, 0, 4, 4});
    writer.setProjection(4, 4);
    writer.clear({0, 0, 0, 1});
    writer.submitQuad(red, engine::BlendMode{}, pixelQuad(1, 1));
    writer.destroyTexture(red);
    writer.flush();
    engine::FrameList& list = writer.endFrame();
    engine::FramePlan plan;
    engine::FramePlanner().plan(list, host.core().device(), plan);
    host.core().device().draw(list, plan);
    EXPECT_EQ(host.core().device().readPixels(0, 0, 0, 4, 4).pixel(1, 2)[0], 255) << "drawn without its texture";
    std::uint64_t bytes = host.core().device().textureBytes();
    writer.releaseTextures();
    EXPECT_EQ(host.core().device().textureBytes(), bytes - 4) << "the texture outlived its frame";
}

}  // namespace

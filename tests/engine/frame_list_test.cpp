// The frame as a value, without GL: which frames the still-screen rule counts as changed,
// what the planner makes of a frame (runs, opaque parts, cuts, batch limits), and that a
// capture is drawn when it is wanted rather than with the host's frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/gfx/FramePlanner.h"
#include "engine/gfx/FrameWriter.h"
#include "engine/gfx/StillScreen.h"
#include "engine/gfx/null/NullDevice.h"
#include "tests/engine/CaseTables.h"

using engine::BlendMode;

namespace {

struct FrameLook {
    float x = 0;
    BlendMode blend;
    engine::Color4F clear{0, 0, 0, 1};
    engine::Viewport viewport{0, 0, 64, 64};
    bool readBack = false;  // reads the host's frame half-way through
    // An opaque part of the first texture's pictures, after that many of them (0: none).
    int opaqueAfter = 3;
    float opaqueX = 0;
    bool opaqueOfSecondTexture = false;
};

engine::Quad quadAt(float x, float y, float side = 4) {
    engine::Quad q;
    q.corner[0] = {x, y, 0, 1};
    q.corner[1] = {x + side, y, 1, 1};
    q.corner[2] = {x, y + side, 0, 0};
    q.corner[3] = {x + side, y + side, 1, 0};
    return q;
}

void submitOpaque(engine::Renderer& r, engine::TextureId texture, const engine::Quad& quad) {
    if (engine::QuadVertex* corners = r.appendOpaqueQuad(texture)) std::copy(quad.corner, quad.corner + 4, corners);
}

struct Rig {
    engine::NullDevice device;
    engine::FrameWriter writer{device};
    engine::StillScreen screen;
    engine::TextureId a = writer.createTexture({1, 1, {255, 0, 0, 255}});
    engine::TextureId b = writer.createTexture({1, 1, {0, 255, 0, 255}});

    void draw(const FrameLook& look) {
        engine::Renderer& r = writer;
        r.bindTarget(0);
        r.setViewport(look.viewport);
        r.clear(look.clear);
        r.setProjection(64, 64);
        for (int i = 0; i < 3; ++i) {
            r.submitQuad(a, look.blend, quadAt(look.x + 5.0f * i, 1));
            if (i + 1 == look.opaqueAfter)
                submitOpaque(r, look.opaqueOfSecondTexture ? b : a, quadAt(look.opaqueX + 5.0f * i + 1, 2));
        }
        if (look.readBack) r.readPixels(0, 0, 4, 4);
        r.submitQuad(b, look.blend, quadAt(look.x, 20));
        r.submitColourRect({{0, 0}, {64, 64}}, {0, 0, 0, 0.5f});
        r.flush();
    }
    // The host core's step and draw: true when the frame counted as changed.
    bool frame(const FrameLook& look) {
        draw(look);
        bool changed = screen.take(writer.endFrame(), writer.texturesChanged());
        writer.beginFrame();
        if (changed) screen.draw(device);
        return changed;
    }
};

struct Between {
    const char* name;
    // Runs between a first frame and a second; may change what the second draws.
    std::function<void(Rig&, FrameLook&)> happen;
    bool changed;
};

const Between kBetween[] = {
    {"nothing", [](Rig&, FrameLook&) {}, false},
    {"a_vertex_moves", [](Rig&, FrameLook& l) { l.x = 0.25f; }, true},
    {"the_blend_changes", [](Rig&, FrameLook& l) { l.blend = BlendMode{770, 1}; }, true},
    {"the_clear_colour_changes", [](Rig&, FrameLook& l) { l.clear = {1, 1, 1, 1}; }, true},
    {"the_viewport_changes", [](Rig&, FrameLook& l) { l.viewport = {0, 0, 32, 64}; }, true},
    {"an_opaque_part_moves", [](Rig&, FrameLook& l) { l.opaqueX = 0.25f; }, true},
    {"an_opaque_part_goes", [](Rig&, FrameLook& l) { l.opaqueAfter = 0; }, true},
    // The same vertices, one picture earlier: in front of one quad fewer.
    {"an_opaque_part_comes_earlier", [](Rig&, FrameLook& l) { l.opaqueAfter = 2; l.opaqueX = 5; }, true},
    {"an_opaque_part_changes_texture", [](Rig&, FrameLook& l) { l.opaqueOfSecondTexture = true; }, true},
    {"a_texture_is_written", [](Rig& r, FrameLook&) { r.writer.writeTexture(r.a, 0, 0, {1, 1, {9, 9, 9, 255}}); }, true},
    {"the_host_writes_a_texture", [](Rig& r, FrameLook&) { r.writer.bindForHostWrite(r.a, 0, 0, 1, 1); }, true},
    {"a_texture_is_made", [](Rig& r, FrameLook&) { r.writer.createTexture(2, 2); }, true},
    {"an_unused_texture_goes", [](Rig& r, FrameLook&) { r.writer.destroyTexture(r.writer.createTexture(2, 2)); }, true},
    {"the_picture_is_forgotten", [](Rig& r, FrameLook&) { r.screen.forget(); }, true},
    {"a_capture_into_a_target",
     [](Rig& r, FrameLook&) {
         engine::RenderTargetId target = r.writer.createRenderTarget(8, 8);
         r.writer.bindTarget(target);
         r.writer.clear({0, 0, 0, 1});
         r.writer.submitQuad(r.b, BlendMode{}, quadAt(1, 1));
         r.writer.flush();
         r.writer.bindTarget(0);
         r.writer.readPixels(0, 0, 8, 8);
         r.writer.destroyRenderTarget(target);
     },
     false},
    {"a_read_back_of_the_frame_shown", [](Rig& r, FrameLook&) { r.writer.readPixels(0, 0, 4, 4); }, false},
    {"a_read_back_half_way_through", [](Rig&, FrameLook& l) { l.readBack = true; }, false},
};

class StillFrames : public ::testing::TestWithParam<Between> {};

TEST_P(StillFrames, TheSecondOfTwoFramesIsDrawnOnlyIfItDiffers) {
    Rig rig;
    FrameLook look;
    ASSERT_TRUE(rig.frame(look)) << "the first frame is always drawn";
    GetParam().happen(rig, look);
    std::uint64_t lists = rig.device.listsDrawn();
    bool changed = rig.frame(look);
    EXPECT_EQ(changed, GetParam().changed);
    EXPECT_EQ(rig.device.listsDrawn() - lists, changed ? 1u : 0u) << "the device drew what did not change";
    // Whatever the second frame was, a third that draws the same is still.
    EXPECT_FALSE(rig.frame(look));
}

INSTANTIATE_TEST_SUITE_P(Between, StillFrames, ::testing::ValuesIn(kBetween), engine::CaseName{});

// Writes one frame into the rig's writer and plans it.
engine::FramePlan planOf(Rig& rig, const std::function<void(engine::Renderer&)>& draw) {
    rig.writer.bindTarget(0);
    draw(rig.writer);
    engine::FramePlan plan;
    engine::FramePlanner().plan(rig.writer.endFrame(), rig.device, plan);
    return plan;
}

TEST(FramePlanner, RunsOfOneTextureAndBlendAreOneDrawAndAFlushEndsABatch) {
    Rig rig;
    rig.device.setDepth(false);  // no opaque pass, whose cut would split the first quad
    engine::FramePlan plan = planOf(rig, [&](engine::Renderer& r) {
        r.submitQuad(rig.a, {}, quadAt(0, 0));
        submitOpaque(r, rig.b, quadAt(0, 0, 1));
        r.submitQuad(rig.a, {}, quadAt(5, 0));
        r.submitQuad(rig.b, {}, quadAt(10, 0));
        r.flush();
        r.submitQuad(rig.b, {}, quadAt(15, 0));
    });
    ASSERT_EQ(plan.batches.size(), 2u);
    EXPECT_EQ(plan.batches[0].draws, 2u) << "a | b: the part between the a's does not split their run";
    EXPECT_EQ(plan.draws[0].quads, 2u);
    EXPECT_EQ(plan.batches[1].draws, 1u);
    EXPECT_EQ(plan.batches[1].firstQuad, 3u);
}

TEST(FramePlanner, OnlyTheFirstTexturesOpaquePartsGoFirstAndOnlyWhereTheTargetHasDepth) {
    for (bool depth : {true, false}) {
        Rig rig;
        rig.device.setDepth(depth);
        engine::FramePlan plan = planOf(rig, [&](engine::Renderer& r) {
            r.submitQuad(rig.a, {}, quadAt(0, 0));
            submitOpaque(r, rig.a, quadAt(1, 1, 2));
            r.submitQuad(rig.b, {}, quadAt(10, 0));
            submitOpaque(r, rig.b, quadAt(11, 1, 2));  // another texture's: drawn blended only
            r.submitQuad(rig.a, {}, quadAt(20, 0));
            submitOpaque(r, rig.a, quadAt(21, 1, 2));
        });
        ASSERT_EQ(plan.batches.size(), 1u);
        const engine::PlannedBatch& batch = plan.batches[0];
        if (!depth) {
            EXPECT_EQ(batch.opaqueTexture, 0u);
            continue;
        }
        EXPECT_EQ(batch.opaqueTexture, rig.a);
        EXPECT_EQ(batch.opaquePieces, 2u);
        // Rectangles all: cut, so each point is shaded once and no depth test is needed.
        EXPECT_TRUE(batch.cut);
        EXPECT_FALSE(batch.depthTested);
        // Each of a's quads loses the 2 x 2 middle its own part covers: four strips each.
        EXPECT_EQ(batch.quads, 4u + 1u + 4u);
    }
}

TEST(FramePlanner, AQuadWhollyUnderAnOpaquePartInFrontIsNotDrawn) {
    Rig rig;
    engine::FramePlan plan = planOf(rig, [&](engine::Renderer& r) {
        r.submitQuad(rig.b, {}, quadAt(10, 10));  // under the backdrop's opaque part
        r.submitQuad(rig.a, {}, quadAt(0, 0, 64));
        submitOpaque(r, rig.a, quadAt(0, 0, 64));
    });
    ASSERT_EQ(plan.batches.size(), 1u);
    EXPECT_EQ(plan.batches[0].quads, 0u);
    EXPECT_EQ(plan.batches[0].draws, 0u);
    EXPECT_EQ(plan.batches[0].opaquePieces, 1u);
}

TEST(FramePlanner, ABusyFrameKeepsEveryQuadInBatchesOneDrawCanIndex) {
    Rig rig;
    const std::uint32_t quads = engine::kMostBatchQuads + 100;
    engine::FramePlan plan = planOf(rig, [&](engine::Renderer& r) {
        for (std::uint32_t i = 0; i < quads; ++i) r.submitQuad(rig.a, {}, quadAt(static_cast<float>(i % 60), 1));
    });
    ASSERT_EQ(plan.batches.size(), 2u);
    EXPECT_EQ(plan.batches[0].quads, engine::kMostBatchQuads);
    EXPECT_EQ(plan.batches[1].quads, 100u);
    EXPECT_EQ(plan.batches[1].firstQuad, engine::kMostBatchQuads);
}

struct FillCase {
    const char* name;
    int viewportSide;   // pixels; the projection is 64 x 64 points
    engine::Quad quad;  // one quad, no opaque part
    double pixels;
};

engine::Quad turned() {  // a diamond of side 8 * sqrt(2): 64 points, not a screen rectangle
    engine::Quad q;
    q.corner[0] = {20, 12, 0, 0};
    q.corner[1] = {28, 20, 1, 0};
    q.corner[2] = {12, 20, 0, 1};
    q.corner[3] = {20, 28, 1, 1};
    return q;
}

const FillCase kFills[] = {
    {"a_whole_screen", 64, quadAt(0, 0, 64), 64.0 * 64},
    {"half_past_the_right_edge", 64, quadAt(60, 0, 8), 4.0 * 8},
    {"wholly_past_the_top", 64, quadAt(0, 70, 8), 0},
    {"a_point_two_pixels_wide", 128, quadAt(0, 0, 8), 8.0 * 8 * 4},
    {"turned", 64, turned(), 128},
};

class FrameFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(FrameFill, CountsThePixelsItsQuadsShadeInTheView) {
    const FillCase& c = GetParam();
    Rig rig;
    engine::FramePlan plan = planOf(rig, [&](engine::Renderer& r) {
        r.setViewport({0, 0, c.viewportSide, c.viewportSide});
        r.setProjection(64, 64);
        r.submitQuad(rig.a, {}, c.quad);
    });
    EXPECT_DOUBLE_EQ(plan.filledPixels, c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Quads, FrameFill, ::testing::ValuesIn(kFills), engine::CaseName{});

TEST(FrameFill, CountsWhatTheOpaquePassAndTheCutLeaveEachOnce) {
    Rig rig;
    engine::FramePlan plan = planOf(rig, [&](engine::Renderer& r) {
        r.setViewport({0, 0, 64, 64});
        r.setProjection(64, 64);
        r.submitQuad(rig.a, {}, quadAt(0, 0, 64));   // the backdrop, opaque in its middle
        submitOpaque(r, rig.a, quadAt(16, 16, 32));
        r.submitQuad(rig.b, {}, quadAt(24, 24, 8));  // a picture on it, shaded over the part
    });
    EXPECT_DOUBLE_EQ(plan.filledPixels, 64.0 * 64 + 8 * 8) << "the backdrop's middle shaded twice";
}

TEST(FrameWriter, ACaptureIsDrawnWhenBoundAwayAndTheHostsFrameOnlyWhenTheCoreDrawsIt) {
    Rig rig;
    engine::RenderTargetId target = rig.writer.createRenderTarget(8, 8);
    rig.writer.bindTarget(target);
    rig.writer.clear({0, 0, 0, 1});
    rig.writer.submitQuad(rig.b, BlendMode{}, quadAt(1, 1));
    EXPECT_EQ(rig.device.listsDrawn(), 0u);
    EXPECT_FALSE(rig.writer.readPixels(0, 0, 8, 8).empty());
    EXPECT_EQ(rig.device.listsDrawn(), 1u) << "the read-back came before the capture was drawn";
    rig.writer.bindTarget(0);
    EXPECT_EQ(rig.device.listsDrawn(), 1u) << "a capture read back and drawn again";
    rig.draw({});
    EXPECT_EQ(rig.device.listsDrawn(), 1u) << "the host's frame went to the device before the core drew it";
    EXPECT_EQ(rig.writer.endFrame().quads, 5u) << "the capture's quad went into the host's frame";
}

}  // namespace

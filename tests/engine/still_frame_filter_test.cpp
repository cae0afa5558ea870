// The still-frame filter on the null renderer: which frames count as changed, that a kept
// frame reaches the device exactly as it was drawn, and that captures and read-backs are
// drawn when they are asked for; opaque parts are part of the frame, in their place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/gfx/StillFrameFilter.h"
#include "engine/gfx/null/NullRenderer.h"
#include "tests/engine/CaseTables.h"

using engine::BlendMode;
using engine::NullRenderer;
using engine::StillFrameFilter;
using FrameEnd = StillFrameFilter::FrameEnd;

namespace {

// What one frame draws: a clear and a row of quads of two textures.
struct FrameLook {
    // Shifts the three quads of the first texture and the one of the second; the opaque part has
    // its own offset.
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

// A 4 x 4 quad with its lower-left corner at (x, y). Corners run bottom-left, bottom-right,
// top-left, top-right, and v is 1 along the bottom edge, so the texture's top row is drawn at the
// top.
engine::Quad quadAt(float x, float y) {
    engine::Quad q;
    q.corner[0] = {x, y, 0, 1};
    q.corner[1] = {x + 4, y, 1, 1};
    q.corner[2] = {x, y + 4, 0, 0};
    q.corner[3] = {x + 4, y + 4, 1, 0};
    return q;
}

// The renderer returns room for four corners, filled in place, or null when it declines opaque
// parts. A null is passed on as false, and a caller may ignore it, since the ordinary quads are
// submitted separately.
bool submitOpaque(engine::Renderer& r, engine::TextureId texture, const engine::Quad& quad) {
    engine::QuadVertex* corners = r.appendOpaqueQuad(texture);
    if (corners) std::copy(quad.corner, quad.corner + 4, corners);
    return corners != nullptr;
}

// The frame `look` describes, drawn into `r` (the filter, or a device for reference).
void drawLook(engine::Renderer& r, engine::TextureId a, engine::TextureId b, const FrameLook& look) {
    r.bindTarget(0);
    r.setViewport(look.viewport);
    r.clear(look.clear);
    r.setProjection(64, 64);
    // The quads are 4 wide and 5 apart, so they never overlap, and sharing texture and blend they
    // form one run.
    for (int i = 0; i < 3; ++i) {
        r.submitQuad(a, look.blend, quadAt(look.x + 5.0f * i, 1));
        // With 0 this never matches, so no opaque part is drawn. By default it matches at i = 2
        // and the part lies at 0 + 10 + 1 = 11; with opaqueAfter 2 and opaqueX 5 it lies at 5 + 5
        // + 1 = 11 too, so those two looks differ only in the part's place in the order.
        if (i + 1 == look.opaqueAfter)
            submitOpaque(r, look.opaqueOfSecondTexture ? b : a, quadAt(look.opaqueX + 5.0f * i + 1, 2));
    }
    // Falls after the first texture's quads and any opaque part but before the second texture's
    // quad, so the frame still has drawing to come when it is read.
    if (look.readBack) r.readPixels(0, 0, 4, 4);
    r.submitQuad(b, look.blend, quadAt(look.x, 20));
    r.submitColourRect({{0, 0}, {64, 64}}, {0, 0, 0, 0.5f});
    r.flush();
}

// The device is declared before the filter because members are built in that order and the filter
// is constructed from it. Both textures are made through the filter, so their ids are the ones to
// use with `frames`.
struct Rig {
    Rig() { device.takeOpaqueParts(true); }
    NullRenderer device;
    StillFrameFilter frames{device};
    engine::TextureId a = frames.createTexture({1, 1, {255, 0, 0, 255}});
    engine::TextureId b = frames.createTexture({1, 1, {0, 255, 0, 255}});

    void draw(const FrameLook& look) { drawLook(frames, a, b, look); }
    // Runs a whole frame as a host would. Only a Changed frame is passed on with drawLast; an
    // Unchanged one needs no drawing, and a DrawnAlready one has reached the device while it was
    // being drawn.
    FrameEnd frame(const FrameLook& look) {
        draw(look);
        FrameEnd end = frames.endFrame();
        if (end == FrameEnd::Changed) frames.drawLast();
        return end;
    }
};

struct Between {
    const char* name;
    // Runs between a first frame and a second; may change what the second draws.
    std::function<void(Rig&, FrameLook&)> happen;
    // What endFrame must return for the second frame, after `happen` has run.
    FrameEnd second;
};

// Creating, writing or destroying a texture through the filter makes the next frame count as
// changed, even if the frame does not use that texture. Drawing into another target or reading
// back between frames does not.
const Between kBetween[] = {
    {"nothing", [](Rig&, FrameLook&) {}, FrameEnd::Unchanged},
    {"a_vertex_moves", [](Rig&, FrameLook& l) { l.x = 0.25f; }, FrameEnd::Changed},
    {"the_blend_changes", [](Rig&, FrameLook& l) { l.blend = BlendMode{770, 1}; }, FrameEnd::Changed},
    {"the_clear_colour_changes", [](Rig&, FrameLook& l) { l.clear = {1, 1, 1, 1}; }, FrameEnd::Changed},
    {"the_viewport_changes", [](Rig&, FrameLook& l) { l.viewport = {0, 0, 32, 64}; }, FrameEnd::Changed},
    {"an_opaque_part_moves", [](Rig&, FrameLook& l) { l.opaqueX = 0.25f; }, FrameEnd::Changed},
    {"an_opaque_part_goes", [](Rig&, FrameLook& l) { l.opaqueAfter = 0; }, FrameEnd::Changed},
    // The same vertices, one picture earlier: in front of one quad fewer.
    {"an_opaque_part_comes_earlier", [](Rig&, FrameLook& l) { l.opaqueAfter = 2; l.opaqueX = 5; }, FrameEnd::Changed},
    {"an_opaque_part_changes_texture", [](Rig&, FrameLook& l) { l.opaqueOfSecondTexture = true; }, FrameEnd::Changed},
    {"a_texture_is_written", [](Rig& r, FrameLook&) { r.frames.writeTexture(r.a, 0, 0, {1, 1, {9, 9, 9, 255}}); },
     FrameEnd::Changed},
    {"the_host_writes_a_texture", [](Rig& r, FrameLook&) { r.frames.bindForHostWrite(r.a, 0, 0, 1, 1); },
     FrameEnd::Changed},
    {"a_texture_is_made", [](Rig& r, FrameLook&) { r.frames.createTexture(2, 2); }, FrameEnd::Changed},
    {"an_unused_texture_goes", [](Rig& r, FrameLook&) { r.frames.destroyTexture(r.frames.createTexture(2, 2)); },
     FrameEnd::Changed},
    {"the_picture_is_forgotten", [](Rig& r, FrameLook&) { r.frames.forgetLastFrame(); }, FrameEnd::Changed},
    {"a_capture_into_a_target",
     [](Rig& r, FrameLook&) {
         // A complete capture: it draws into its own target, goes back to target 0, reads pixels
         // and frees the target, all before the second frame starts.
         engine::RenderTargetId target = r.frames.createRenderTarget(8, 8);
         r.frames.bindTarget(target);
         r.frames.clear({0, 0, 0, 1});
         r.frames.submitQuad(r.b, BlendMode{}, quadAt(1, 1));
         r.frames.flush();
         r.frames.bindTarget(0);
         r.frames.readPixels(0, 0, 8, 8);
         r.frames.destroyRenderTarget(target);
     },
     FrameEnd::Unchanged},
    {"a_read_back_of_the_frame_shown", [](Rig& r, FrameLook&) { r.frames.readPixels(0, 0, 4, 4); }, FrameEnd::Unchanged},
    {"a_read_back_half_way_through", [](Rig&, FrameLook& l) { l.readBack = true; }, FrameEnd::DrawnAlready},
};

class StillFrames : public ::testing::TestWithParam<Between> {};

TEST_P(StillFrames, TheSecondOfTwoFramesIsDrawnOnlyIfItDiffers) {
    Rig rig;
    FrameLook look;
    ASSERT_EQ(rig.frame(look), FrameEnd::Changed) << "the first frame is always drawn";
    GetParam().happen(rig, look);
    // Counted after `happen`, so draws made by a capture in between are not mistaken for draws of
    // the second frame.
    std::uint64_t draws = rig.device.drawCallCount();
    FrameEnd second = rig.frame(look);
    EXPECT_EQ(second, GetParam().second);
    if (second == FrameEnd::Unchanged) EXPECT_EQ(rig.device.drawCallCount(), draws) << "GL work on a still frame";
    else EXPECT_GT(rig.device.drawCallCount(), draws);
    // Whatever the second frame was, a third that draws the same is still.
    look.readBack = false;
    // In the half-way read-back case the second frame drew the same things as the first, so this
    // also shows that a frame drawn early does not make the next one count as changed.
    EXPECT_EQ(rig.frame(look), FrameEnd::Unchanged);
}

INSTANTIATE_TEST_SUITE_P(Between, StillFrames, ::testing::ValuesIn(kBetween), engine::CaseName{});

// Compares exactly, without a tolerance, because a kept frame should come out with the very values
// that went in.
bool sameCorners(const engine::Quad& a, const engine::Quad& b) {
    for (int c = 0; c < 4; ++c) {
        const engine::QuadVertex &p = a.corner[c], &q = b.corner[c];
        if (p.x != q.x || p.y != q.y || p.u != q.u || p.v != q.v || p.a != q.a) return false;
    }
    return true;
}

bool sameQuads(const std::vector<NullRenderer::SubmittedQuad>& a, const std::vector<NullRenderer::SubmittedQuad>& b) {
    // Unequal lengths must end the comparison here, since the loop indexes both lists by the first
    // one's size. Order counts as well: the same quads in another order are not the same frame.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].texture != b[i].texture || !(a[i].blend == b[i].blend) || !sameCorners(a[i].quad, b[i].quad))
            return false;
    return true;
}

// Besides texture and corners this compares `after`, the number of quads submitted ahead of the
// part, so a part that slipped to another place in the order is caught.
bool sameOpaqueQuads(const std::vector<NullRenderer::SubmittedOpaqueQuad>& a,
                     const std::vector<NullRenderer::SubmittedOpaqueQuad>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].texture != b[i].texture || a[i].after != b[i].after || !sameCorners(a[i].quad, b[i].quad))
            return false;
    return true;
}

TEST(StillFrameFilter, AKeptFrameReachesTheDeviceOnlyWhenDrawnAndAsItWasDrawn) {
    NullRenderer direct;  // the reference: the same frame drawn on a device with no filter
    // Must match the setting Rig gives its device, or the reference would hold no opaque part to
    // compare with.
    direct.takeOpaqueParts(true);
    FrameLook look;
    look.opaqueAfter = 2;  // between two quads of one run
    {
        // Made in the same order as Rig makes its own textures, because the comparisons below
        // include texture ids.
        engine::TextureId a = direct.createTexture({1, 1, {255, 0, 0, 255}});
        engine::TextureId b = direct.createTexture({1, 1, {0, 255, 0, 255}});
        drawLook(direct, a, b, look);
    }
    // Guards against the later comparison passing on two empty lists.
    ASSERT_EQ(direct.opaqueQuads().size(), 1u);
    Rig rig;
    // drawLook ends with a flush, and even that must not send the held frame to the device.
    rig.draw(look);
    EXPECT_TRUE(rig.device.quads().empty()) << "drawn before the frame's end";
    ASSERT_EQ(rig.frames.endFrame(), FrameEnd::Changed);
    EXPECT_TRUE(rig.device.quads().empty()) << "the comparison drew";
    EXPECT_TRUE(rig.device.opaqueQuads().empty()) << "the comparison drew";
    rig.frames.drawLast();
    EXPECT_TRUE(sameQuads(rig.device.quads(), direct.quads()));
    EXPECT_TRUE(sameOpaqueQuads(rig.device.opaqueQuads(), direct.opaqueQuads()));
    // Equal counts show that the replay keeps the runs together and does not split them into more
    // draws.
    EXPECT_EQ(rig.device.drawCallCount(), direct.drawCallCount());
    // A damaged window asks for the same picture again.
    rig.frames.drawLast();
    // The match holds only if the replay starts the device's list over; had the quads been added
    // to the earlier ones, there would be twice as many.
    EXPECT_TRUE(sameQuads(rig.device.quads(), direct.quads()));
    EXPECT_TRUE(sameOpaqueQuads(rig.device.opaqueQuads(), direct.opaqueQuads()));
}

TEST(StillFrameFilter, ADeviceThatDeclinesOpaquePartsStillGetsEveryQuad) {
    NullRenderer direct;
    Rig rig;
    // Undoes what Rig's constructor set, so the default look's opaque part is refused while its
    // five ordinary quads must still arrive.
    rig.device.takeOpaqueParts(false);
    engine::TextureId a = direct.createTexture({1, 1, {255, 0, 0, 255}});
    drawLook(direct, a, direct.createTexture({1, 1, {0, 255, 0, 255}}), {});
    ASSERT_EQ(rig.frame({}), FrameEnd::Changed);
    EXPECT_TRUE(sameQuads(rig.device.quads(), direct.quads()));
    EXPECT_TRUE(rig.device.opaqueQuads().empty());
}

TEST(StillFrameFilter, OpaquePartsOfACaptureOrAFrameDrawnAsItComesKeepTheirPlace) {
    Rig rig;
    engine::RenderTargetId target = rig.frames.createRenderTarget(8, 8);
    rig.frames.bindTarget(target);
    rig.frames.clear({0, 0, 0, 1});
    rig.frames.submitQuad(rig.a, BlendMode{}, quadAt(1, 1));
    EXPECT_TRUE(submitOpaque(rig.frames, rig.a, quadAt(2, 2)));
    // Checked before any flush: drawing into a capture target goes straight through to the device.
    ASSERT_EQ(rig.device.opaqueQuads().size(), 1u) << "a capture's opaque part waited";
    EXPECT_EQ(rig.device.opaqueQuads()[0].after, 1u);
    rig.frames.flush();
    rig.frames.bindTarget(0);

    FrameLook look;
    look.readBack = true;  // after the opaque part: it is drawn with the quads before it
    rig.draw(look);
    EXPECT_EQ(rig.frames.endFrame(), FrameEnd::DrawnAlready);
    ASSERT_EQ(rig.device.opaqueQuads().size(), 1u);
    EXPECT_EQ(rig.device.opaqueQuads()[0].after, 3u);
    // Three quads of the first texture, one of the second and the colour rectangle; the opaque
    // part is counted in its own list.
    EXPECT_EQ(rig.device.quads().size(), 5u);

    // A texture only an opaque part shows is written mid-frame: the part is drawn first.
    engine::TextureId c = rig.frames.createTexture({1, 1, {0, 0, 255, 255}});
    // Clears the device's record so that the counts below start from zero.
    rig.device.forgetQuads();
    rig.frames.bindTarget(0);
    rig.frames.clear({0, 0, 0, 1});
    rig.frames.submitQuad(rig.a, BlendMode{}, quadAt(1, 1));
    submitOpaque(rig.frames, c, quadAt(2, 2));
    EXPECT_TRUE(rig.device.opaqueQuads().empty());
    // The waiting part must be drawn with the old texels, so this write sends what has been held
    // to the device first. From here on the frame is no longer held back.
    rig.frames.writeTexture(c, 0, 0, {1, 1, {9, 9, 9, 255}});
    ASSERT_EQ(rig.device.opaqueQuads().size(), 1u) << "the part would show the new texels";
    EXPECT_EQ(rig.device.opaqueQuads()[0].texture, c);
    // Drawn as it comes now: a part right after one already drawn reaches the device too.
    submitOpaque(rig.frames, c, quadAt(3, 3));
    rig.frames.readPixels(0, 0, 4, 4);
    submitOpaque(rig.frames, c, quadAt(4, 4));
    EXPECT_EQ(rig.frames.endFrame(), FrameEnd::DrawnAlready);
    // One part sent by the texture write, one submitted before the read-back and one after it. No
    // flush follows the last, so it has to arrive by the end of endFrame.
    EXPECT_EQ(rig.device.opaqueQuads().size(), 3u);
}

TEST(StillFrameFilter, ABusyFrameKeepsEveryQuad) {
    Rig rig;
    auto busy = [&rig](float shift) {
        rig.frames.bindTarget(0);
        rig.frames.clear({0, 0, 0, 1});
        for (int i = 0; i < 5000; ++i) {
            // Every third quad uses the second texture, so the texture keeps changing and the
            // frame breaks into thousands of short runs.
            engine::TextureId texture = i % 3 ? rig.a : rig.b;
            rig.frames.submitQuad(texture, BlendMode{}, quadAt(static_cast<float>(i % 60) + shift, 1));
            if (i % 7 == 0) submitOpaque(rig.frames, texture, quadAt(static_cast<float>(i % 60) + 1, 2));
        }
        rig.frames.flush();
        return rig.frames.endFrame();
    };
    ASSERT_EQ(busy(0), FrameEnd::Changed);
    rig.frames.drawLast();
    EXPECT_EQ(rig.device.quads().size(), 5000u);
    // Parts come at i = 0, 7, ... 4998, which is 4998 / 7 + 1 = 715.
    EXPECT_EQ(rig.device.opaqueQuads().size(), 715u);
    EXPECT_EQ(busy(0), FrameEnd::Unchanged);
    // The shift moves only the ordinary quads; the opaque parts stay where they were.
    EXPECT_EQ(busy(0.5f), FrameEnd::Changed);
}

TEST(StillFrameFilter, ACaptureIsDrawnWhenAskedAndAReadBackSeesTheFrameSoFar) {
    Rig rig;
    engine::RenderTargetId target = rig.frames.createRenderTarget(8, 8);
    rig.frames.bindTarget(target);
    rig.frames.clear({0, 0, 0, 1});
    rig.frames.submitQuad(rig.b, BlendMode{}, quadAt(1, 1));
    rig.frames.flush();
    EXPECT_EQ(rig.device.quads().size(), 1u) << "a capture waited for the frame's end";
    rig.frames.bindTarget(0);

    rig.frames.bindTarget(0);
    rig.frames.clear({0, 0, 0, 1});
    rig.frames.submitQuad(rig.a, BlendMode{}, quadAt(1, 1));
    rig.frames.submitQuad(rig.a, BlendMode{}, quadAt(6, 1));
    rig.frames.readPixels(0, 0, 8, 8);
    // Two and not three: the capture's quad is no longer in the device's list once the new frame
    // is drawn.
    EXPECT_EQ(rig.device.quads().size(), 2u) << "the read-back came before the quads";
    rig.frames.submitQuad(rig.b, BlendMode{}, quadAt(11, 1));
    rig.frames.flush();
    EXPECT_EQ(rig.device.quads().size(), 3u) << "after a read-back the frame goes to the device as it comes";
    EXPECT_EQ(rig.frames.endFrame(), FrameEnd::DrawnAlready);
}

}  // namespace

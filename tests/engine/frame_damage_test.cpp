// Damage-only redraw without GL: which boxes of the host's frame a frame redraws after the
// one drawn before it (what moved, appeared, went or changed colour), when it is drawn
// whole instead (the first frame, a capture, a texture written, a lost context, another
// viewport), how many boxes there are at most, and the fill it then counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/gfx/FrameDamage.h"
#include "engine/gfx/FrameWriter.h"
#include "engine/gfx/StillScreen.h"
#include "engine/gfx/null/NullDevice.h"
#include "tests/engine/CaseTables.h"

using engine::PixelBox;

namespace {

struct Sprite {
    float x = 0, y = 0;
    std::uint8_t alpha = 255;
};

// One point a pixel: a backdrop over the whole 64 x 64 frame and small sprites over it.
struct Look {
    std::vector<Sprite> sprites{{10, 10}};
    engine::Viewport viewport{0, 0, 64, 64};
    float backdropX = 0;
};

engine::Quad square(float x, float y, float side, std::uint8_t alpha = 255) {
    engine::Quad q;
    q.corner[0] = {x, y, 0, 1};
    q.corner[1] = {x + side, y, 1, 1};
    q.corner[2] = {x, y + side, 0, 0};
    q.corner[3] = {x + side, y + side, 1, 0};
    for (engine::QuadVertex& c : q.corner) c.a = alpha;
    return q;
}

struct Rig {
    engine::NullDevice device;
    engine::FrameWriter writer{device};
    engine::StillScreen screen;
    engine::TextureId backdrop = writer.createTexture({1, 1, {255, 0, 0, 255}});
    engine::TextureId picture = writer.createTexture({1, 1, {0, 255, 0, 255}});

    Rig() {
        screen.setDamageOnly(true);
        screen.setFramePixels({64, 64});
    }
    void write(const Look& look) {
        engine::Renderer& r = writer;
        r.bindTarget(0);
        r.setViewport(look.viewport);
        r.clear({0, 0, 0, 1});
        r.setProjection(64, 64);
        r.submitQuad(backdrop, {}, square(look.backdropX, 0, 64));
        for (const Sprite& s : look.sprites) r.submitQuad(picture, {}, square(s.x, s.y, 4, s.alpha));
        r.flush();
    }
    // The host core's step and draw.
    bool frame(const Look& look) {
        write(look);
        const bool changed = screen.take(writer.endFrame(), writer.texturesChanged(), writer.captured());
        writer.beginFrame();
        if (changed) screen.draw(device);
        return changed;
    }
    void capture() {
        engine::RenderTargetId target = writer.createRenderTarget(8, 8);
        engine::Renderer& r = writer;
        r.bindTarget(target);
        r.clear({0, 0, 0, 0});
        r.setProjection(8, 8);
        r.submitQuad(picture, {}, square(0, 0, 8));
        r.bindTarget(0);
    }
};

// A 4-point sprite at (x, y) with its pixel of margin on each side.
PixelBox around(int x, int y) { return {x - 1, y - 1, 6, 6}; }

struct DamageCase {
    const char* name;
    bool firstFrameOnly = false;  // the case is the first frame itself
    std::function<void(Rig&, Look&)> between;  // after the first frame, before the second
    bool whole = false;
    std::vector<PixelBox> boxes;
};

class Damage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Damage, RedrawsWhatChanged) {
    const DamageCase& c = GetParam();
    Rig rig;
    Look look;
    ASSERT_TRUE(rig.frame(look));
    if (!c.firstFrameOnly) {
        c.between(rig, look);
        ASSERT_TRUE(rig.frame(look)) << "the second frame counts as changed";
    }
    const engine::FrameDamage& drawn = rig.screen.lastDrawn();
    EXPECT_EQ(drawn.whole, c.whole);
    if (c.whole) {
        EXPECT_TRUE(rig.device.lastBoxes().empty()) << "drawn whole, unscissored";
        return;
    }
    std::vector<PixelBox> got = drawn.boxes, want = c.boxes;
    auto order = [](const PixelBox& a, const PixelBox& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); };
    std::sort(got.begin(), got.end(), order);
    std::sort(want.begin(), want.end(), order);
    EXPECT_EQ(got, want);
    EXPECT_EQ(rig.device.lastBoxes().size(), want.size()) << "one scissored pass a box";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, Damage,
    ::testing::Values(
        DamageCase{.name = "first_frame", .firstFrameOnly = true, .whole = true},
        DamageCase{.name = "sprite_moved",
                   .between = [](Rig&, Look& l) { l.sprites[0] = {30, 40}; },
                   .boxes = {around(10, 10), around(30, 40)}},
        DamageCase{.name = "sprite_moved_a_little",  // old and new bounds overlap: one box
                   .between = [](Rig&, Look& l) { l.sprites[0] = {12, 10}; },
                   .boxes = {{9, 9, 8, 6}}},
        DamageCase{.name = "sprite_appeared",
                   .between = [](Rig&, Look& l) { l.sprites.push_back({50, 20}); },
                   .boxes = {around(50, 20)}},
        DamageCase{.name = "sprite_appeared_behind",  // the quads after it are the same, a place on
                   .between = [](Rig&, Look& l) { l.sprites.insert(l.sprites.begin(), Sprite{40, 40}); },
                   .boxes = {around(40, 40)}},
        DamageCase{.name = "sprite_went",
                   .between = [](Rig&, Look& l) { l.sprites.clear(); },
                   .boxes = {around(10, 10)}},
        DamageCase{.name = "colour_changed",
                   .between = [](Rig&, Look& l) { l.sprites[0].alpha = 128; },
                   .boxes = {around(10, 10)}},
        DamageCase{.name = "sprite_left_the_view",  // its new place is clipped away
                   .between = [](Rig&, Look& l) { l.sprites[0] = {100, 100}; },
                   .boxes = {around(10, 10)}},
        DamageCase{.name = "capture",
                   .between = [](Rig& r, Look& l) { r.capture(); l.sprites[0] = {30, 40}; },
                   .whole = true},
        DamageCase{.name = "texture_written",
                   .between = [](Rig& r, Look& l) {
                       r.writer.writeTexture(r.picture, 0, 0, {1, 1, {0, 0, 255, 255}});
                       l.sprites[0] = {30, 40};
                   },
                   .whole = true},
        DamageCase{.name = "context_lost",
                   .between = [](Rig& r, Look& l) { r.screen.forget(); l.sprites[0] = {30, 40}; },
                   .whole = true},
        DamageCase{.name = "resized",
                   .between = [](Rig& r, Look& l) { r.screen.wholeNext(); l.sprites[0] = {30, 40}; },
                   .whole = true},
        DamageCase{.name = "viewport_changed",
                   .between = [](Rig&, Look& l) { l.viewport = {0, 8, 64, 48}; },
                   .whole = true},
        DamageCase{.name = "most_of_the_frame",  // the backdrop itself moved: one pass is cheaper
                   .between = [](Rig&, Look& l) { l.backdropX = 8; },
                   .whole = true}),
    engine::CaseName{});

TEST(Damage, NothingChangedIsNeitherTakenNorDrawn) {
    Rig rig;
    Look look;
    ASSERT_TRUE(rig.frame(look));
    const std::uint64_t lists = rig.device.listsDrawn();
    EXPECT_FALSE(rig.frame(look));
    EXPECT_EQ(rig.device.listsDrawn(), lists);
    rig.write(look);
    engine::FrameList same = rig.writer.endFrame();
    EXPECT_TRUE(engine::findDamage({rig.screen.shown(), rig.screen.plan()}, {same, rig.screen.plan()}, {64, 64}).none());
}

TEST(Damage, ADrawAgainWithNothingNewIsWhole) {
    // A damaged window asks for the frame shown again: its pixels are what was lost.
    Rig rig;
    Look look;
    rig.frame(look);
    look.sprites[0] = {30, 40};
    rig.frame(look);
    ASSERT_FALSE(rig.screen.lastDrawn().whole);
    rig.screen.draw(rig.device);
    EXPECT_TRUE(rig.screen.lastDrawn().whole);
}

TEST(Damage, FramesNotDrawnLeaveNothingToRedraw) {
    // The surface holds the frame last drawn: a frame taken but never drawn left no pixels.
    Rig rig;
    Look look;
    rig.frame(look);
    for (float x : {20.0f, 40.0f}) {
        look.sprites[0] = {x, 10};
        rig.write(look);
        ASSERT_TRUE(rig.screen.take(rig.writer.endFrame(), false));
        rig.writer.beginFrame();
    }
    rig.screen.draw(rig.device);
    std::vector<PixelBox> got = rig.screen.lastDrawn().boxes;
    std::sort(got.begin(), got.end(), [](const PixelBox& a, const PixelBox& b) { return a.x < b.x; });
    EXPECT_EQ(got, (std::vector<PixelBox>{around(10, 10), around(40, 10)}));
}

TEST(Damage, ManyChangesMergeIntoAFewBoxesCoveringThemAll) {
    Rig rig;
    Look look;
    look.sprites.clear();
    for (int i = 0; i < 12; ++i) look.sprites.push_back({static_cast<float>(4 * i + 1), static_cast<float>((i * 17) % 56)});
    rig.frame(look);
    const Look before = look;
    for (Sprite& s : look.sprites) s.x += 1;
    rig.frame(look);
    const engine::FrameDamage& d = rig.screen.lastDrawn();
    ASSERT_FALSE(d.whole);
    ASSERT_LE(d.boxes.size(), engine::kMostDamageBoxes);
    auto covered = [&](int x, int y) {
        return std::any_of(d.boxes.begin(), d.boxes.end(), [&](const PixelBox& b) {
            return x >= b.x && x < b.right() && y >= b.y && y < b.top();
        });
    };
    for (const Look* l : std::initializer_list<const Look*>{&before, &look})
        for (const Sprite& s : l->sprites)
            for (int y = static_cast<int>(s.y); y < static_cast<int>(s.y) + 4; ++y)
                for (int x = static_cast<int>(s.x); x < static_cast<int>(s.x) + 4; ++x)
                    EXPECT_TRUE(covered(x, y)) << "pixel " << x << "," << y << " changed but is not redrawn";
}

TEST(Damage, FillCountsOnlyWhatIsRedrawn) {
    Rig rig;
    Look look;
    rig.frame(look);
    EXPECT_DOUBLE_EQ(rig.screen.lastFilledPixels(), 64 * 64 + 16);
    look.sprites[0] = {30, 40};
    rig.frame(look);
    // Two 6 x 6 boxes of backdrop, and the sprite (now in the second one) inside them.
    EXPECT_DOUBLE_EQ(rig.screen.lastFilledPixels(), 2 * 36 + 16);
}

TEST(Damage, OffDrawsEveryFrameWhole) {
    Rig rig;
    rig.screen.setDamageOnly(false);
    Look look;
    rig.frame(look);
    look.sprites[0] = {30, 40};
    rig.frame(look);
    EXPECT_TRUE(rig.screen.lastDrawn().whole);
    EXPECT_DOUBLE_EQ(rig.screen.lastFilledPixels(), 64 * 64 + 16);
}

}  // namespace

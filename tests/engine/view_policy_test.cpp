// The fixed-height policy decides every scene's layout, so its sizes are checked on the
// screens players have, including shapes where the width does not divide evenly, and on a
// frame that changed shape under a scene laid out for the old one.
#include <gtest/gtest.h>

#include "engine/director/View.h"
#include "tests/engine/CaseTables.h"

using engine::ResolutionPolicy;
using engine::Size;
using engine::View;

struct PolicyCase {
    float frameW, frameH;
    float visibleW;  // visible height is always 1024
    float scale;
};

class FixedHeightPolicy : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(FixedHeightPolicy, KeepsDesignHeightAndRoundsWidthUp) {
    PolicyCase c = GetParam();
    View view("test", {c.frameW, c.frameH});
    view.setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
    EXPECT_FLOAT_EQ(view.visibleSize().height, 1024);
    EXPECT_FLOAT_EQ(view.visibleSize().width, c.visibleW);
    EXPECT_FLOAT_EQ(view.scaleX(), c.scale);
    EXPECT_FLOAT_EQ(view.scaleY(), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Screens, FixedHeightPolicy,
                         ::testing::Values(PolicyCase{1080, 1920, 576, 1.875f},  // 9:16
                                           PolicyCase{540, 960, 576, 0.9375f},   // 9:16, small
                                           PolicyCase{1536, 2048, 768, 2.0f},    // 3:4
                                           PolicyCase{768, 1024, 768, 1.0f},     // 3:4, design size
                                           PolicyCase{1080, 2340, 473, 2340.0f / 1024},  // 472.6 -> 473
                                           PolicyCase{1440, 1024, 1440, 1.0f}),  // landscape still shows the full height
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.frameW)) + "x" +
                                    std::to_string(static_cast<int>(info.param.frameH));
                         });

TEST(ViewConversion, TopLeftPixelsBecomeBottomLeftDesignPoints) {
    View view("test", {1080, 1920});
    view.setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
    engine::Vec2 topLeft = view.convertToGL({0, 0});
    engine::Vec2 bottomRight = view.convertToGL({1080, 1920});
    engine::Vec2 middle = view.convertToGL({540, 960});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 1024, 1e-3);
    EXPECT_NEAR(bottomRight.x, 576, 1e-3);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3);
    EXPECT_NEAR(middle.x, 288, 1e-3);
    EXPECT_NEAR(middle.y, 512, 1e-3);
}

TEST(ViewConversion, RoundedUpWidthCentresTheViewport) {
    // 473 design points at the scale need 1080.6 pixels: the extra fraction is split.
    View view("test", {1080, 2340});
    view.setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
    engine::Viewport vp = view.viewport();
    EXPECT_EQ(vp.height, 2340);
    EXPECT_NEAR(vp.width, 1081, 1);
    EXPECT_NEAR(view.convertToGL({540, 1170}).x, 473 / 2.0f, 0.5f);
}

// A scene laid out for one visible size, after the frame changed shape under it: it is
// fitted whole and centred, and its corners are still its corners under a touch.
struct FitCase {
    const char* name;
    float frameW, frameH;
    engine::Viewport expected;
};

class LaidOutForAnotherSize : public ::testing::TestWithParam<FitCase> {};

TEST_P(LaidOutForAnotherSize, IsFittedWholeAndCentred) {
    FitCase c = GetParam();
    const Size laidOut{576, 1024};
    View view("test", {540, 960});
    view.setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
    view.setFrameSize({c.frameW, c.frameH});
    engine::Viewport vp = view.viewport(laidOut);
    EXPECT_EQ(vp.x, c.expected.x);
    EXPECT_EQ(vp.y, c.expected.y);
    EXPECT_EQ(vp.width, c.expected.width);
    EXPECT_EQ(vp.height, c.expected.height);
    EXPECT_GE(vp.x, 0);
    EXPECT_GE(vp.y, 0);
    EXPECT_LE(vp.x + vp.width, c.frameW);
    EXPECT_LE(vp.y + vp.height, c.frameH);
    // The viewport's top-left pixel is the scene's top-left point, its bottom-right the
    // scene's bottom-right: nothing the scene placed is cut off.
    float top = c.frameH - static_cast<float>(vp.y + vp.height);
    engine::Vec2 topLeft = view.convertToGL({static_cast<float>(vp.x), top}, laidOut);
    engine::Vec2 bottomRight =
        view.convertToGL({static_cast<float>(vp.x + vp.width), top + static_cast<float>(vp.height)}, laidOut);
    EXPECT_NEAR(topLeft.x, 0, 1.5f);
    EXPECT_NEAR(topLeft.y, 1024, 1.5f);
    EXPECT_NEAR(bottomRight.x, 576, 1.5f);
    EXPECT_NEAR(bottomRight.y, 0, 1.5f);
}

// A script's tap by name goes the other way: a design point to the pixel that touches it.
TEST_P(LaidOutForAnotherSize, ADesignPointComesBackFromItsPixel) {
    FitCase c = GetParam();
    const Size laidOut{576, 1024};
    View view("test", {540, 960});
    view.setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
    view.setFrameSize({c.frameW, c.frameH});
    for (engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{375, 300}, engine::Vec2{576, 1024}}) {
        engine::Vec2 back = view.convertToGL(view.convertToView(p, laidOut), laidOut);
        EXPECT_NEAR(back.x, p.x, 0.01f);
        EXPECT_NEAR(back.y, p.y, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, LaidOutForAnotherSize,
    ::testing::Values(FitCase{"Narrower", 500, 900, {0, 6, 500, 889}},        // bars above and below
                      FitCase{"Landscape", 375, 500, {47, 0, 281, 500}},      // bars left and right
                      FitCase{"WiderAndTaller", 1536, 2048, {192, 0, 1152, 2048}},
                      FitCase{"SameShapeLarger", 1080, 1920, {0, 0, 1080, 1920}}),
    engine::CaseName{});

TEST(LaidOutForAnotherSize, TheViewsOwnSizeKeepsThePolicysPlace) {
    View view("test", {540, 960});
    view.setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
    view.setFrameSize({500, 900});
    // 569 points wide at 900 / 1024: the policy's own place, not a fit.
    ASSERT_FLOAT_EQ(view.visibleSize().width, 569);
    engine::Viewport own = view.viewport();
    engine::Viewport same = view.viewport(view.visibleSize());
    EXPECT_EQ(own.x, same.x);
    EXPECT_EQ(own.width, same.width);
    EXPECT_EQ(own.height, 900);
}

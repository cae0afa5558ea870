// The fixed-height policy decides every scene's layout, so its sizes are checked on the
// screens players have, including shapes where the width does not divide evenly.
#include <gtest/gtest.h>

#include "engine/director/View.h"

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

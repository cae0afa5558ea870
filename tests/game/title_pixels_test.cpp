// The title as a player sees it: real GL on the headless host, pixels compared with the
// pictures themselves at the points where the layout puts them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Files.h"
#include "engine/image/Image.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "apps/runner/GameHost.h"
#include "platform/headless/HeadlessHost.h"

namespace {

// The picture as the running game finds it: in its screen class's folder, else the base.
engine::Image picture(headless::HeadlessHost& host, const std::string& name) {
    engine::FileBytes bytes = host.engine().files().readAsset(name);
    return engine::decodePng(bytes.bytes).image;
}

// Largest channel difference between two pixels; filtering when scaling blurs edges a
// little, so callers compare against points inside flat areas of colour.
int difference(const std::uint8_t* a, const std::uint8_t* b) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])));
    return worst;
}

}  // namespace

TEST(TitlePixels, BackdropAndButtonsShowWhereTheLayoutPutsThem) {
    game::resetGameState();
    headless::HeadlessHost host(runner::gameHostOptions({.width = 1080, .height = 1920}));
    host.launch(bride_entry_hook);
    ASSERT_TRUE(host.error().empty()) << host.error();
    host.step(1);
    engine::Image shot = host.screenshot();
    ASSERT_EQ(shot.width, 1080);
    ASSERT_EQ(shot.height, 1920);

    // 1080 x 1920 shows 576 x 1024 design points at 1.875 pixels a point.
    auto screenOf = [](float designX, float designY) {
        return std::pair<int, int>{static_cast<int>(designX * 0.75f * 1.875f), static_cast<int>((1024 - designY) * 1.875f)};
    };
    struct Probe {
        const char* picture;
        float centreX, centreY;  // the sprite's design position (x before the width ratio)
    };
    // The picture's own centre pixel lands on the sprite's position whatever its scale.
    const Probe probes[] = {{"mainscreen_play_btn.png", 500, 300}, {"more.png", 70, 70}, {"star.png", 700, 70}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.picture);
        engine::Image art = picture(host, p.picture);
        ASSERT_FALSE(art.empty());
        auto [sx, sy] = screenOf(p.centreX, p.centreY);
        const std::uint8_t* expected = art.pixel(art.width / 2, art.height / 2);
        ASSERT_EQ(expected[3], 255) << "probe a solid part of the button";
        EXPECT_LE(difference(shot.pixel(sx, sy), expected), 40);
    }

    // Between the title and the play button only the backdrop shows.
    engine::Image backdrop = picture(host, "mainscreen_bg.png");
    auto [bx, by] = screenOf(680, 500);
    int px = static_cast<int>(384 + (680 * 0.75f - 288) / 0.75f);
    int py = 1024 - 500;
    EXPECT_LE(difference(shot.pixel(bx, by), backdrop.pixel(px, py)), 40);

    // The screenshot is upright: the backdrop's top row is at the top of the frame.
    EXPECT_LE(difference(shot.pixel(540, 2), backdrop.pixel(384, 1)), 40);
    EXPECT_LE(difference(shot.pixel(540, 1917), backdrop.pixel(384, 1022)), 60);
}

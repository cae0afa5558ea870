// The game drawn with a screen class's art: a picture in the class's folder replaces the base
// picture (here one an atlas page of the base holds) on the screens of that class only, and
// everything the folder does not hold is drawn from the base as before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "apps/runner/GameHost.h"
#include "engine/base/Files.h"
#include "engine/image/Image.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kGreen[4] = {0, 255, 0, 255};

struct Title {
    engine::Image frame;
    std::string error;  // the host's, when it cannot draw
};

class ScreenClassArt : public ::testing::Test {
protected:
    void SetUp() override {
        extra_ = fs::temp_directory_path() / ("screen-class-art-" + std::to_string(::getpid()));
        fs::remove_all(extra_);
        fs::create_directories(extra_ / "screen-tall");
        // The title's backdrop for tall phones, as large as the game's, in one colour.
        engine::ImageResult shipped = engine::decodePng(
            engine::FileSystem::readFile(std::string(BRIDE_ASSET_DIR) + "/mainscreen_bg.png").bytes);
        ASSERT_TRUE(shipped.ok()) << shipped.error;
        engine::Image green{shipped.image.width, shipped.image.height, {}};
        for (int i = 0; i < green.width * green.height; ++i) green.rgba.insert(green.rgba.end(), kGreen, kGreen + 4);
        engine::EncodeResult png = engine::encodePng(green, engine::PngChannels::Rgba);
        ASSERT_TRUE(png.ok()) << png.error;
        ASSERT_EQ(engine::FileSystem::writeFileAtomically((extra_ / "screen-tall" / "mainscreen_bg.png").string(),
                                                          png.bytes),
                  "");
    }
    void TearDown() override { fs::remove_all(extra_); }

    // The title a second after launch; with `withClassArt`, the folder holding the tall
    // class's backdrop is an asset root before the game's own.
    Title title(int width, int height, bool withClassArt) {
        game::resetGameState();
        std::vector<std::string> roots;
        if (withClassArt) roots.push_back(extra_.string());
        roots.push_back(BRIDE_ASSET_DIR);
        headless::HeadlessHost host(runner::gameHostOptions(
            {.width = width, .height = height, .writableDir = (extra_ / "writable").string(), .assetRoots = roots}));
        host.launch(bride_entry_hook);
        if (!host.error().empty()) return {{}, host.error()};
        host.advance(1.0);
        return {host.screenshot(), ""};
    }

    fs::path extra_;
};

bool isGreen(const std::uint8_t* p) { return p[0] < 24 && p[1] > 231 && p[2] < 24; }

TEST_F(ScreenClassArt, TheTallClassDrawsItsOwnBackdropAndTheBaseTheRest) {
    Title tall = title(1080, 2400, true);
    if (!tall.error.empty()) GTEST_SKIP() << "no GL: " << tall.error;
    Title asBuilt = title(1080, 2400, false);
    ASSERT_EQ(tall.frame.width, 1080);
    ASSERT_EQ(asBuilt.frame.width, 1080);
    EXPECT_TRUE(isGreen(tall.frame.pixel(8, 8))) << "the class's backdrop is not drawn";
    EXPECT_FALSE(isGreen(asBuilt.frame.pixel(8, 8)));
    // The play button (design (500, 300): 461 points wide, 2.34 pixels a point) is the base's.
    const std::uint8_t *button = tall.frame.pixel(704, 1697), *builtButton = asBuilt.frame.pixel(704, 1697);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(button[c], builtButton[c], 2) << "channel " << c;
}

TEST_F(ScreenClassArt, AnotherClassKeepsTheBaseBackdrop) {
    Title phone = title(1080, 1920, true);
    if (!phone.error.empty()) GTEST_SKIP() << "no GL: " << phone.error;
    Title asBuilt = title(1080, 1920, false);
    ASSERT_EQ(phone.frame.rgba.size(), asBuilt.frame.rgba.size());
    EXPECT_TRUE(phone.frame.rgba == asBuilt.frame.rgba) << "a 16:9 phone is not of the tall class";
}

}  // namespace

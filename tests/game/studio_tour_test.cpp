// The runner's default tour, the first thing a newcomer runs: every tap lands on what the
// tour says it does - bride 2 chosen, one item of each category put on over both pages,
// done, and the camera's photo in writable/ - on every common shape of phone and tablet.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/runner/DefaultTour.h"
#include "apps/runner/GameHost.h"
#include "apps/runner/HeadlessTarget.h"
#include "apps/runner/Runner.h"
#include "apps/runner/Script.h"
#include "game/BrideApplication.h"
#include "game/DressUpScene.h"
#include "game/GameState.h"

namespace fs = std::filesystem;

// Plays the runner's built-in tour script on a headless game and checks the state it leaves
// behind. Each case launches the game at one screen size, parses the script, runs it through a
// HeadlessTarget, then looks at the chosen bride, the studio's members, the host calls and the
// saved file. The game's state is global, so it has to be reset before each launch.
struct Screen {
    const char* name;
    int width, height;
};

class DefaultTour : public ::testing::TestWithParam<Screen> {};

TEST_P(DefaultTour, ChoosesBrideTwoDressesEveryCategoryAndTakesThePhoto) {
    const Screen& screen = GetParam();
    // The process id and the screen's name keep cases that run in parallel out of each other's
    // folders.
    const fs::path out = fs::temp_directory_path() / ("studio-tour-" + std::to_string(::getpid()) + "-" + screen.name);
    fs::remove_all(out);
    fs::create_directories(out / "writable");
    game::resetGameState();
    {
        // The host lives in an inner block so that it is gone before its writable folder is
        // removed. It runs without a GPU, so the photo is checked for existence only, not for its
        // pixels.
        headless::HeadlessHost host(runner::gameHostOptions({.width = screen.width, .height = screen.height,
                                                             .gpu = false, .writableDir = (out / "writable").string()}));
        host.launch(bride_entry_hook);
        runner::ParsedScript script = runner::parseScript(runner::kDefaultTour);
        // These checks stop the test, as a script that failed to parse or run would make the ones
        // below meaningless.
        ASSERT_TRUE(script.ok()) << script.error;
        runner::HeadlessTarget target(host);
        runner::RunResult result = runner::runScript(target, script.commands, out.string());
        ASSERT_TRUE(result.error.empty()) << result.error;

        EXPECT_EQ(SELECTED_CHAR, 2);
        auto* studio = dynamic_cast<DressUpScene*>(host.director().runningScene()->children().front().get());
        ASSERT_NE(studio, nullptr);
        // Expects 2 for each dumped member, the panel page among them.
        for (const auto& [name, value] : studio->dumpMembers()) EXPECT_EQ(value, 2) << name;
        std::vector<std::string> calls;
        for (const auto& c : host.records().hostCalls) calls.push_back(c.call);
        // The whole list is compared, so an extra call or another order fails too.
        EXPECT_EQ(calls, (std::vector<std::string>{"showInterstitial", "showInterstitial", "SaveImageAndroidJNI"}));
        EXPECT_TRUE(fs::exists(out / "writable" / "Image_Save.png"));
    }
    fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(Screens, DefaultTour,
                         ::testing::Values(Screen{"phone_20_by_9", 1080, 2400}, Screen{"phone_19_5_by_9", 1080, 2340},
                                           Screen{"phone_16_by_9", 1080, 1920}, Screen{"tablet_16_by_10", 1200, 1920},
                                           Screen{"tablet_4_by_3", 1536, 2048}),
                         [](const ::testing::TestParamInfo<Screen>& p) { return std::string(p.param.name); });

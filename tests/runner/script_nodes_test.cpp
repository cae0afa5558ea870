// Scripts that tap by name: `tap NAME` lands where a numeric tap on the node's centre would,
// reaches nested nodes (the tool menu's items), and a name that cannot be touched stops the
// run at its line with the node named, touching nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "apps/runner/GameHost.h"
#include "apps/runner/HeadlessTarget.h"
#include "apps/runner/Runner.h"
#include "apps/runner/Script.h"
#include "apps/runner/ScriptNodes.h"
#include "game/BrideApplication.h"
#include "game/DressUpScene.h"
#include "game/GameState.h"

namespace fs = std::filesystem;

namespace {

// Plays scripts against a headless game and checks where a node's name leads: to a pixel, to a
// tap, or to an error. play() parses the script, launches a new host and runs the commands,
// returning an empty string on success and the error text otherwise. The host stays in host_ after
// the run, so a test can inspect the scene the script ended on; sceneClass() and the direct
// nodePoint() calls therefore need a play() that got past parsing.
class ScriptNodes : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart. A parameterized test's name contains
        // a slash, which makes this a nested path, so the directories are created with their
        // parents.
        out_ = fs::temp_directory_path() / ("script-nodes-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(out_);
        fs::create_directories(out_ / "writable");
        // MUSIC is global and outlives a test, so without the reset one test's taps would show in
        // the next.
        game::resetGameState();
    }
    void TearDown() override { fs::remove_all(out_); }

    // Plays `script` on a fresh launch of a `width` x `height` screen; the run's error.
    std::string play(const std::string& script, int width = 1080, int height = 1920) {
        runner::ParsedScript parsed = runner::parseScript(script);
        // Returns before any host exists; the prefix tells a parse error from one raised while
        // running.
        if (!parsed.ok()) return "parse: " + parsed.error;
        host_ = std::make_unique<headless::HeadlessHost>(runner::gameHostOptions(
            {.width = width, .height = height, .gpu = false, .writableDir = (out_ / "writable").string()}));
        host_->launch(bride_entry_hook);
        runner::HeadlessTarget target(*host_);
        return runner::runScript(target, parsed.commands, out_.string()).error;
    }
    std::string sceneClass() {
        return host_->director().runningScene()->children().front()->name();
    }

    fs::path out_;
    // Null until play() has parsed a script; it owns the scene, so node pointers taken from it are
    // only borrowed.
    std::unique_ptr<headless::HeadlessHost> host_;
};

// On to the studio through the title and the selection, by name.
const std::string kToStudio = "wait 1\ntap playButton\nwait 3\ntap bride1\nwait 1.5\n";

TEST_F(ScriptNodes, ANameLandsWhereTheCentrePixelDoes) {
    ASSERT_EQ(play("wait 1\n"), "");
    runner::NodePoint at = runner::nodePoint(host_->director(), "playButton");
    ASSERT_TRUE(at.ok()) << at.error;
    // Design (500, 300) on 576 x 1024 points at 1.875 pixels a point, origin top left.
    EXPECT_NEAR(at.pixel.x, 500 * 0.75 * 1.875, 0.01);
    // Pixels count down from the top while design y counts up, hence 1024 - 300 = 724 points, or
    // 1357.5 pixels; x is 500 * 0.75 = 375 points, or 703.125 pixels.
    EXPECT_NEAR(at.pixel.y, (1024 - 300) * 1.875, 0.01);
}

TEST_F(ScriptNodes, TapsReachTheStudioOnATallPhoneAndTheToolMenusItems) {
    ASSERT_EQ(play(kToStudio + "tap musicItem\nwait 0.5\n", 1080, 2400), "");
    EXPECT_EQ(sceneClass(), "DressUpScene");
    EXPECT_EQ(MUSIC, 0) << "the tool menu's music item was not touched";
}

TEST_F(ScriptNodes, DownAndUpByNameMakeOneTap) {
    ASSERT_EQ(play(kToStudio + "down hairButton\nwait 0.1\nup hairButton\nwait 0.5\n"), "");
    auto* studio = dynamic_cast<DressUpScene*>(host_->director().runningScene()->children().front().get());
    ASSERT_NE(studio, nullptr);
    // Stays -1 if no member called hairIndex is dumped, which fails the check below too.
    int hair = -1;
    for (const auto& [name, value] : studio->dumpMembers())
        if (name == "hairIndex") hair = value;
    EXPECT_EQ(hair, 2) << "the hair button was not tapped once";
}

TEST_F(ScriptNodes, AHiddenNodeOrOneUnderAHiddenParentIsNotTouched) {
    ASSERT_EQ(play(kToStudio), "");
    engine::Node* layer = host_->director().runningScene()->children().front().get();
    layer->findChild("hairButton")->setVisible(false);
    // Only the parent is hidden here, yet the error expected for musicItem names the item itself.
    layer->findChild("toolMenu")->setVisible(false);
    EXPECT_EQ(runner::nodePoint(host_->director(), "hairButton").error, "node \"hairButton\" is hidden");
    EXPECT_EQ(runner::nodePoint(host_->director(), "musicItem").error, "node \"musicItem\" is hidden");
    // A visible sibling still resolves, so the errors above come from the hiding and not from the
    // scene.
    EXPECT_TRUE(runner::nodePoint(host_->director(), "dressButton").ok());
}

// One case of the table below; `name` becomes part of the test's name, so it must be unique and
// use only letters, digits and underscores.
struct NodeError {
    const char* name;
    std::string script;
    const char* error;  // the whole message
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const NodeError& c, std::ostream* os) { *os << c.name; }

class ScriptNodeErrors : public ScriptNodes, public ::testing::WithParamInterface<NodeError> {};

TEST_P(ScriptNodeErrors, StopTheRunAtTheLineNamingTheNode) {
    EXPECT_EQ(play(GetParam().script), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptNodeErrors,
    ::testing::Values(
        NodeError{"no_such_node", "wait 1\ntap nobody\n", "line 2: no node \"nobody\" on the screen"},
        NodeError{"node_of_another_scene", "wait 1\ndown hairButton\n", "line 2: no node \"hairButton\" on the screen"},
        NodeError{"off_stage_point", kToStudio + "tap cameraButton\n",
                  "line 6: node \"cameraButton\" is off stage (its centre at (37500, 50000), the stage (576, 1024))"},
        NodeError{"the_other_page", kToStudio + "up earringButton\n",
                  "line 6: node \"earringButton\" is off stage (its centre at (-525, 785), the stage (576, 1024))"},
        NodeError{"two_nodes", kToStudio + "tap hairButton\ntap dressButton\nwait 0.1\ntap sparkle\n",
                  "line 9: 2 nodes are named \"sparkle\""},
        NodeError{"during_a_fade", "wait 1\ntap playButton\nwait 0.1\ntap homeButton\n",
                  "line 4: node \"homeButton\": the scene is changing (input is off until the fade ends)"},
        NodeError{"move_takes_no_name", "move playButton\n", "parse: line 1: move needs two numbers X Y  [move playButton]"},
        NodeError{"a_number_alone", "tap 5\n", "parse: line 1: tap needs two numbers X Y or a node's name  [tap 5]"},
        NodeError{"a_word_after_the_name", "tap playButton now\n",
                  "parse: line 1: unexpected \"now\" after tap  [tap playButton now]"}),
    [](const ::testing::TestParamInfo<NodeError>& p) { return std::string(p.param.name); });

}  // namespace

// The title screen on the headless host: its layout, its buttons and their sounds, host
// calls and pulses, the fade to the selection, the back key and the app's lifecycle.
#include <gtest/gtest.h>

#include "tests/CaseNames.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "apps/runner/GameHost.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/game/DesignTap.h"

using engine::AudioRequest;
using engine::KeyCode;

namespace {

// Launches the game afresh for one test and gives short views of what the host recorded. The
// constructor leaves the title one frame old, so later time sums take off 1/60 s.
struct Title {
    explicit Title(int w = 1080, int h = 1920, int music = 1) {
        game::resetGameState();
        // Set after the reset, so that the reset cannot overwrite it, and before the launch,
        // because the launch already decides whether to start the music.
        MUSIC = music;
        host = std::make_unique<headless::HeadlessHost>(runner::gameHostOptions({.width = w, .height = h, .gpu = false}));
        host->launch(bride_entry_hook);
        host->step(1);
    }
    engine::Node* node(const std::string& name) {
        // Searches the first child of the scene running now. Once Play is tapped that child is the
        // selection's layer, so a test must fetch its title nodes before the tap.
        return host->director().runningScene()->children().front()->findChild(name);
    }
    // Only effects are listed. With MUSIC on, the launch has already recorded a playMusic, which
    // would otherwise stand first.
    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (auto& a : host->records().audio)
            if (a.request.op == AudioRequest::Op::PlayEffect) files.push_back(a.request.file);
        return files;
    }
    std::vector<std::string> hostCalls() const {
        std::vector<std::string> calls;
        for (auto& c : host->records().hostCalls) calls.push_back(c.call);
        return calls;
    }
    std::unique_ptr<headless::HeadlessHost> host;
};

// One expected sprite. A negative coordinate means the middle of the visible area on that axis;
// zero is a real position, as for the character's y.
struct Placement {
    const char* member;
    const char* picture;
    float x, y;    // design points
    double scale;  // times the ratios
    int z;
};

// The title's stacking table, in the order the set-up adds the sprites.
const Placement kLayout[] = {
    {"background", "mainscreen_bg.png", -1, -1, 1.0, 0},
    {"character", "mainscreen_charector.png", 200, 0, 1.4, 5},
    {"title", "mainscreen_title.png", 383.001221f, 750.534592f, 1.0, 4},
    {"playButton", "mainscreen_play_btn.png", 500, 300, 1.0, 5},
    {"moreButton", "more.png", 70, 70, 1.0, 5},
    {"rateButton", "star.png", 700, 70, 1.0, 5},
};

}  // namespace

// The parameter is the screen's width and height in pixels. 1536 x 2048 has the 3:4 shape of the
// 768 x 1024 design; 1080 x 1920 is narrower, so there a mix-up of the two ratios shows.
class TitleLayout : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TitleLayout, SpritesSitWhereTheDesignSpacePutsThem) {
    auto [w, h] = GetParam();
    Title title(w, h);
    engine::Size visible = title.host->director().visibleSize();
    // At 1080 x 1920 the visible 576 x 1024 points give ratios of 0.75 and 1: the character's x of
    // 200 becomes 150, and its scale of 1.4 becomes 1.05 across and 1.4 up.
    float widthRatio = visible.width / 768, heightRatio = visible.height / 1024;
    std::uint64_t lastArrival = 0;
    for (const Placement& p : kLayout) {
        SCOPED_TRACE(p.member);
        engine::Node* n = title.node(p.member);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->picture(), p.picture);
        float x = p.x < 0 ? visible.width / 2 : static_cast<float>(p.x * widthRatio);
        float y = p.y < 0 ? visible.height / 2 : static_cast<float>(p.y * heightRatio);
        EXPECT_FLOAT_EQ(n->position().x, x);
        EXPECT_FLOAT_EQ(n->position().y, y);
        if (std::string(p.member) != "playButton") {  // the play button is already pulsing
            EXPECT_FLOAT_EQ(n->scaleX(), static_cast<float>(p.scale * widthRatio));
            EXPECT_FLOAT_EQ(n->scaleY(), static_cast<float>(p.scale * heightRatio));
        }
        EXPECT_EQ(n->zOrder(), p.z);
        // Arrival must rise strictly along kLayout, which proves the order of adding separately
        // from z. The character arrives before the title although it is drawn over it.
        EXPECT_GT(n->arrival(), lastArrival);
        lastArrival = n->arrival();
    }
    // Back to front: background, title, bride, play, more, rate.
    std::vector<std::string> order;
    // The children stand in drawing order: lower z first, then earlier arrival among equals. So
    // the title at z 4 moves ahead of the character at z 5, and the four sprites at z 5 keep the
    // order they were added in.
    for (auto& c : title.host->director().runningScene()->children().front()->children()) order.push_back(c->name());
    EXPECT_EQ(order, (std::vector<std::string>{"background", "title", "character", "playButton", "moreButton", "rateButton"}));
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleLayout, ::testing::Values(std::pair{1080, 1920}, std::pair{1536, 2048}),
                         case_names::Screen());

TEST(Title, PlayButtonPulsesForEverBetweenItsRatiosAndTenPercentMore) {
    Title title(1080, 1920);
    engine::Node* play = title.node("playButton");
    // Brings the pulse to exactly 1 s, its peak, where the x scale is 1.1 * 0.75 = 0.825. The next
    // second brings it back to 0.75.
    title.host->advance(1.0 - 1.0 / 60);  // the fixture has run one frame
    EXPECT_NEAR(play->scaleX(), 1.1 * 0.75, 1e-3);
    EXPECT_NEAR(play->scaleY(), 1.1, 1e-3);
    title.host->advance(1.0);
    EXPECT_NEAR(play->scaleX(), 0.75, 1e-3);
    // Now 12.5 s in: six whole pulses of 2 s and half of the next rise, so the height is midway
    // between 1 and 1.1.
    title.host->advance(10.5);
    EXPECT_NEAR(play->scaleY(), 1.05, 2e-3);
    // However many pulses have passed, the repeat remains a single action and does not pile up new
    // ones.
    EXPECT_EQ(play->actionCount(), 1u);
}

// One button with the sound on or off, and all that a single tap on it must record. The host calls
// are the same in both rows of a button; only the effects depend on music.
struct ButtonCase {
    const char* name;
    float x, y;  // design point of the button's centre
    int music;
    std::vector<std::string> effects;
    std::vector<std::string> hostCalls;
    double pulse;  // press-pulse factor
};

class TitleButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(TitleButtons, SoundFollowsMusicAndTheActionHappensEitherWay) {
    const ButtonCase& c = GetParam();
    Title title(1080, 1920, c.music);
    // Fetched before the tap, because a tap on Play replaces the running scene that node()
    // searches.
    engine::Node* button = title.node(c.name);
    // Already 1 for the play button with its endless pulse, so the check below counts the increase
    // and not a fixed number.
    std::size_t before = button->actionCount();
    // Only x takes the width ratio, as the height ratio is 1 on this screen: Play at design x 500
    // is tapped at 375.
    testing_support::tapDesign(*title.host, c.x * 0.75f, c.y);
    EXPECT_EQ(title.effects(), c.effects);
    EXPECT_EQ(title.hostCalls(), c.hostCalls);
    EXPECT_EQ(button->actionCount(), before + 1);  // the press pulse runs beside anything else
    if (std::string(c.name) == "playButton") return;  // its endless pulse moves the scale too
    // The tap has used one frame, so this reaches 0.2 s, the far end of the press pulse: 0.8 *
    // 0.75 = 0.6 for the more and rate buttons. Another 0.2 s restores 0.75.
    title.host->advance(0.2 - 1.0 / 60);
    EXPECT_NEAR(button->scaleX(), c.pulse * 0.75, 1e-3);
    title.host->advance(0.2);
    EXPECT_NEAR(button->scaleX(), 0.75, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    AllButtons, TitleButtons,
    ::testing::Values(ButtonCase{"playButton", 500, 300, 1, {"Button.mp3"}, {}, 1.1},
                      ButtonCase{"playButton", 500, 300, 0, {}, {}, 1.1},
                      ButtonCase{"moreButton", 70, 70, 1, {"Click_1.mp3"}, {"OpenMoreGame"}, 0.8},
                      ButtonCase{"moreButton", 70, 70, 0, {}, {"OpenMoreGame"}, 0.8},
                      ButtonCase{"rateButton", 700, 70, 1, {"Click_1.mp3"}, {"openRateGame"}, 0.8},
                      ButtonCase{"rateButton", 700, 70, 0, {}, {"openRateGame"}, 0.8}),
    [](const auto& info) { return std::string(info.param.name) + (info.param.music ? "_soundOn" : "_soundOff"); });

TEST(Title, EffectsArePlayedOnceAtUnitPitchCentreAndFullGain) {
    Title title;
    testing_support::tapDesign(*title.host, 70 * 0.75f, 70);
    auto& audio = title.host->records().audio;
    // Looks for the first effect instead of taking the first record, since the launch's music
    // comes before it.
    auto effect = std::find_if(audio.begin(), audio.end(), [](auto& a) { return a.request.op == AudioRequest::Op::PlayEffect; });
    ASSERT_NE(effect, audio.end());
    EXPECT_FALSE(effect->request.loop);
    EXPECT_EQ(effect->request.pitch, 1.0f);
    EXPECT_EQ(effect->request.pan, 0.0f);
    EXPECT_EQ(effect->request.gain, 1.0f);
}

TEST(Title, PlayFadesToTheSelectionWhilePulsesRunOn) {
    Title title;
    engine::Director& director = title.host->director();
    // Kept from before the tap: during the fade node() would search the selection's children and
    // not find this button.
    engine::Node* play = title.node("playButton");
    testing_support::tapDesign(*title.host, 375, 300);
    EXPECT_TRUE(director.isInTransition());  // the tap's frame already started the fade
    // The new scene counts as the running one from the start of the fade, not from its end.
    EXPECT_STREQ(dynamic_cast<engine::Layer*>(director.runningScene()->children().front().get())->className(),
                 "Select_Charactor");
    EXPECT_EQ(play->actionCount(), 2u);  // endless pulse and press pulse, side by side
    testing_support::tapDesign(*title.host, 375, 300);  // during the fade: input is off, so no second change
    // Half a second covers the whole fade. The extra step after it would show a second change that
    // had been waiting, and the single Button.mp3 shows that the second tap never reached the
    // button.
    title.host->advance(0.5);
    EXPECT_FALSE(director.isInTransition());
    title.host->step(1);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(title.effects(), std::vector<std::string>{"Button.mp3"});
}

TEST(Title, TouchEndsAreLoggedWhereverTheyLand) {
    Title title;
    testing_support::tapDesign(*title.host, 288, 900);  // over the title picture: no button
    // A drag given in screen pixels with y down. Only its end is logged, in points with y up: 540
    // / 1.875 = 288 and (1920 - 960) / 1.875 = 512.
    title.host->touchDown(100, 100);
    title.host->touchMove(200, 300);
    title.host->touchUp(540, 960);
    const auto& log = title.host->records().log;
    std::vector<std::string> lines;
    // The log may hold other lines, so only those that begin with the touch prefix are counted:
    // one for the tap and one for the drag, none for the press or the move.
    std::copy_if(log.begin(), log.end(), std::back_inserter(lines), [](auto& l) { return l.rfind("x==>", 0) == 0; });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "x==>288.000000,y==>900.000000");
    EXPECT_EQ(lines[1], "x==>288.000000,y==>512.000000");
    EXPECT_TRUE(title.effects().empty());
    EXPECT_TRUE(title.hostCalls().empty());
}

TEST(Title, BackKeyActsWhenReleasedAndOtherKeysDoNothing) {
    Title title;
    title.host->keyDown(KeyCode::Back);
    // Checked between press and release, so a call made on the press cannot pass for one made on
    // the release.
    EXPECT_TRUE(title.hostCalls().empty());
    title.host->keyUp(KeyCode::Back);
    EXPECT_EQ(title.hostCalls(), std::vector<std::string>{"BackButtonClicked"});
    title.host->keyUp(KeyCode::Enter);
    title.host->keyUp(KeyCode::Space);
    // The list is still the single earlier call, so neither key added one.
    EXPECT_EQ(title.hostCalls(), std::vector<std::string>{"BackButtonClicked"});
}

TEST(Launch, EntryHookLogsItsNameAndAttributesAreTheSix) {
    Title title;
    ASSERT_FALSE(title.host->records().syslog.empty());
    EXPECT_EQ(title.host->records().syslog.front().tag, "main");
    EXPECT_EQ(title.host->records().syslog.front().text, "bride_entry_hook");
    int attributes[6];
    engine::Application::glContextAttributesAsInts(attributes);
    EXPECT_EQ(std::vector<int>(attributes, attributes + 6), (std::vector<int>{8, 8, 8, 8, 24, 8}));
}

// The parameter is the value of MUSIC, 1 or 0.
class Lifecycle : public ::testing::TestWithParam<int> {};

TEST_P(Lifecycle, BackgroundStopsTheEngineAndPausesSoundOnlyWhenItIsOn) {
    int music = GetParam();
    Title title(1080, 1920, music);
    // Reads the records anew at each call, so the same helper serves before and after the trip to
    // the background.
    auto ops = [&] {
        std::vector<std::string> names;
        for (auto& a : title.host->records().audio) names.push_back(engine::audioOpName(a.request.op));
        return names;
    };
    EXPECT_EQ(ops(), music ? std::vector<std::string>{"playMusic"} : std::vector<std::string>{});
    if (music) {
        EXPECT_TRUE(title.host->records().audio.front().request.loop);
    }

    std::uint64_t frame = title.host->director().frame();
    title.host->background();
    // A full second would be 60 frames in the foreground; the frame number must not move at all.
    title.host->advance(1.0);
    EXPECT_EQ(title.host->director().frame(), frame);  // nothing updated or drawn
    title.host->foreground();
    title.host->step(1);
    // Exactly one more frame: the second spent in the background is not made up for afterwards.
    EXPECT_EQ(title.host->director().frame(), frame + 1);
    if (music) {
        // The whole history from launch, in order. Music goes before effects both when pausing and
        // when resuming, and resuming does not start the music a second time.
        EXPECT_EQ(ops(), (std::vector<std::string>{"playMusic", "pauseMusic", "pauseAllEffects", "resumeMusic", "resumeAllEffects"}));
    } else {
        EXPECT_TRUE(ops().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Music, Lifecycle, ::testing::Values(1, 0), case_names::Music());

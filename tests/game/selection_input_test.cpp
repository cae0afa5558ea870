// The selection's input: choosing each bride (game state, the ad before the sounds, the
// studio), going home, the band's edges, side brides, taps during a turn and during the
// fade-in, the touch-end log line and the absence of a key listener.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/CaseNames.h"
#include "engine/image/Image.h"
#include "selection_fixture.h"

using selection::Selection;

namespace {

// The last arrival is at 2.0 s and the bobs start at 2.1, so by now everything is in place and
// bobbing.
constexpr double kAfterEntrance = 2.5;

// The lines are compared as text, so the format must match the game's to the digit: {288, 512}
// gives x==>288.000000,y==>512.000000.
std::string touchEndLine(engine::Vec2 p) {
    char line[96];
    std::snprintf(line, sizeof line, "x==>%f,y==>%f", static_cast<double>(p.x), static_cast<double>(p.y));
    return line;
}

}  // namespace

// The turns decide who is in the centre to be chosen: none gives bride 1, one gives 2, two give 3,
// and three come back to 1.
struct Choice {
    int turns;
    int music;
    int chosen;
};

class SelectionChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(SelectionChoice, CentreBrideIsRecordedTheAdComesFirstAndTheStudioOpens) {
    const Choice& c = GetParam();
    Selection s(1080, 1920, c.music);
    s.at(kAfterEntrance);
    for (int i = 0; i < c.turns; ++i) {
        s.tapNext();
        s.at(s.now() + 1.2);
    }
    // A fresh game already holds 1, so for bride 1 the recorded choice alone proves nothing; the
    // ad call and the studio opening do.
    ASSERT_EQ(SELECTED_CHAR, 1);
    s.forgetRecords();
    // A count that cannot occur, so the check below also fails if the ad is never asked for.
    std::size_t effectsBeforeAd = 99;
    // The observer counts the effects at the moment of the call, which is how the order across two
    // separate records is seen. The records must be cleared before this, or the click of each turn
    // would be counted too.
    s.host->bridge().addObserver([&](const std::string& name, const engine::HostArgs&) {
        if (name == "showInterstitial") effectsBeforeAd = s.effects().size();
    });
    engine::Node* bride = s.node("bride" + std::to_string(c.chosen));
    std::size_t actionsBefore = bride->actionCount();

    s.tap(s.centreSlot());
    EXPECT_EQ(SELECTED_CHAR, c.chosen);
    EXPECT_EQ(s.hostCalls(), std::vector<std::string>{"showInterstitial"});
    EXPECT_EQ(effectsBeforeAd, 0u);
    // With the music off no effect is requested at all, yet the ad is still asked for.
    EXPECT_EQ(s.effects(), c.music ? (std::vector<std::string>{"Velly_Sound.mp3", "MakeUp_Items.mp3"})
                                   : std::vector<std::string>{});
    EXPECT_EQ(bride->actionCount(), actionsBefore + 1);  // the press pulse, beside the bob
    s.at(s.now() + 0.2);
    // 0.2 s after the tap the pulse has pressed the centre bride from 1.0 down to about 0.9.
    EXPECT_NEAR(bride->scaleY(), 0.9, 1e-2);
    s.at(s.now() + 0.4);
    EXPECT_EQ(s.runningClass(), "DressUpScene");
}

INSTANTIATE_TEST_SUITE_P(Brides, SelectionChoice,
                         ::testing::Values(Choice{0, 1, 1}, Choice{1, 1, 2}, Choice{2, 1, 3}, Choice{3, 1, 1},
                                           Choice{0, 0, 1}, Choice{2, 0, 3}),
                         [](const auto& info) {
                             return "after" + std::to_string(info.param.turns) + (info.param.music ? "_soundOn" : "_soundOff");
                         });

class SelectionHome : public ::testing::TestWithParam<int> {};

TEST_P(SelectionHome, HomePlaysItsTwoSoundsUnderTheRulePulsesAndFadesToTheTitle) {
    int music = GetParam();
    Selection s(1080, 1920, music);
    // Differs from the 1 of a fresh game, so going home would be caught if it reset the choice.
    SELECTED_CHAR = 3;
    s.at(kAfterEntrance);
    engine::Node* home = s.node("homeButton");  // the selection lives on through the fade
    s.tap(home->position());
    EXPECT_EQ(s.effects(), music ? (std::vector<std::string>{"button.mp3", "Click_1.mp3"}) : std::vector<std::string>{});
    // The home button has no idle bob, so the pulse is its only action.
    EXPECT_EQ(home->actionCount(), 1u);
    EXPECT_TRUE(s.hostCalls().empty());
    s.at(s.now() + 0.6);
    EXPECT_EQ(s.runningClass(), "HelloWorld");
    EXPECT_EQ(SELECTED_CHAR, 3);
}

INSTANTIATE_TEST_SUITE_P(Music, SelectionHome, ::testing::Values(1, 0), case_names::Music());

// A bride picture wider than any screen, so the band alone decides at its edges.
class SelectionBand : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    // Writes an opaque picture under the name the game loads for bride1. The process id in the
    // folder name keeps test processes running side by side from sharing or removing each other's
    // files.
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("selection-band-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        engine::Image wide{2000, 890, std::vector<std::uint8_t>(2000u * 890u * 4u, 255)};
        engine::EncodeResult png = engine::encodePng(wide, engine::PngChannels::Rgba);
        std::ofstream(root_ / "Select_Character_1.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.bytes.data()), static_cast<std::streamsize>(png.bytes.size()));
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
};

TEST_P(SelectionBand, BothEdgesAreInsideAndAPixelBeyondChoosesNobody) {
    auto [w, h] = GetParam();
    struct Edge {
        float px;  // screen pixels from the left
        bool chooses;
    };
    // Exactly 0.2 and 0.8 of the screen's width; the view maps them onto the floats nearest
    // 0.2 and 0.8 of the visible width.
    const float left = static_cast<float>(w) / 5, right = static_cast<float>(w) * 4 / 5;
    // At 1080 pixels the edges are 216 and 864, and the misses 215 and 865. Each case needs its
    // own Selection because a choice leaves the scene.
    for (Edge e : {Edge{left, true}, Edge{right, true}, Edge{left - 1, false}, Edge{right + 1, false}}) {
        SCOPED_TRACE("pixel " + std::to_string(e.px));
        Selection s(w, h, 1, {root_.string()});
        s.at(kAfterEntrance);
        float py = static_cast<float>(h) / 2;
        // Down and up before the next frame, so the log line is written even if it chooses.
        s.host->touchDown(e.px, py);
        s.host->touchUp(e.px, py);
        s.host->step(1);
        // The one host call is the ad, which stands here for a bride having been chosen.
        EXPECT_EQ(s.hostCalls().size(), e.chooses ? 1u : 0u);
        ASSERT_EQ(s.touchEndLines().size(), 1u);
        if (e.chooses) {
            double visible = s.host->director().visibleSize().width;
            // Multiplied as double and narrowed once, to get the float nearest the edge: 0.2 * 576
            // = 115.2 at 1080x1920. Multiplying in float could land on a neighbouring value and
            // change the logged digits.
            auto edge = static_cast<float>((e.px == left ? 0.2 : 0.8) * visible);
            EXPECT_EQ(s.touchEndLines().front(), touchEndLine({edge, 512}));  // exactly on the edge
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SelectionBand, ::testing::Values(std::pair{1080, 1920}, std::pair{1536, 2048}),
                         case_names::Screen());

TEST(SelectionSideBride, AnywhereOnASideBrideChoosesNobodyButTheOverlapGoesToTheCentre) {
    Selection s;
    s.at(kAfterEntrance);
    engine::Rect side = s.node("bride2")->boundingBox();
    engine::Rect centre = s.node("bride1")->boundingBox();
    float y = 480;
    // Just inside the side bride's left edge, her middle, and half a point short of the centre
    // bride's picture.
    for (float x : {side.minX() + 1, side.origin.x + side.size.width / 2, centre.minX() - 0.5f}) {
        SCOPED_TRACE("x " + std::to_string(x));
        s.tap({x, y});
        EXPECT_TRUE(s.hostCalls().empty());
        EXPECT_EQ(s.runningClass(), "Select_Charactor");
    }
    engine::Rect right = s.node("bride3")->boundingBox();
    for (float x : {right.minX() + 1, right.maxX() - 1}) {
        s.tap({x, y});
        EXPECT_TRUE(s.hostCalls().empty());
    }

    ASSERT_GT(side.maxX(), centre.minX()) << "the pictures no longer overlap; the case below needs them to";
    // The middle of the strip both pictures cover, so the point lies in both boxes and only the
    // rule for the centre can decide.
    s.tap({(side.maxX() + centre.minX()) / 2, y});
    EXPECT_EQ(s.hostCalls(), std::vector<std::string>{"showInterstitial"});
    EXPECT_EQ(SELECTED_CHAR, 1);
}

TEST(SelectionTurnInput, TapsDuringATurnAreNeitherDeliveredNorQueued) {
    Selection s;
    s.at(kAfterEntrance);
    s.tapNext();
    double turnStart = s.now();
    // Moments on both sides of the halfway change. The three taps take three frames, so the last
    // round ends about 0.97 s after the turn began, still inside its one second.
    for (double into : {0.2, 0.7, 0.9}) {  // each tap takes a frame
        s.at(turnStart + into);
        s.tap(s.node("homeButton")->position());
        s.tapNext();
        s.tap(s.centreSlot());
    }
    EXPECT_EQ(s.effects(), std::vector<std::string>{"Click_2.mp3"});
    EXPECT_TRUE(s.hostCalls().empty());
    // Even the touch-end line is missing, so the touches never reached the layer rather than being
    // ignored by it.
    EXPECT_TRUE(s.touchEndLines().empty());
    // About a second past the end of the turn, time enough for a tap that had been held back to
    // show itself.
    s.at(turnStart + 2.0);
    EXPECT_EQ(s.turnCount(), 1);
    EXPECT_EQ(s.runningClass(), "Select_Charactor");
    EXPECT_EQ(s.effects(), std::vector<std::string>{"Click_2.mp3"});

    s.tapNext();  // a new tap after the turn
    EXPECT_EQ(s.turnCount(), 2);
}

TEST(SelectionFadeIn, TapsDuringTheFadeAreNotDeliveredAndLaterOnesAreLoggedWhereverTheyLand) {
    Selection s;
    s.at(0.2);
    s.tap(s.design(384, 100));
    s.at(0.4);
    s.tap(s.centreSlot());
    EXPECT_TRUE(s.touchEndLines().empty());
    // Taps at 0.2 and 0.4 s were dropped, while from here on they arrive. bride1 set off only at
    // 0.5, so even a touch in the centre chooses nobody yet.
    s.at(0.6);
    s.tap(s.design(384, 100));
    // These are screen pixels, not layer points. The line logs where the finger lifts, not where
    // it went down: 540, 960 on a 1080x1920 screen is 288, 512.
    s.host->touchDown(100, 100);
    s.host->touchMove(200, 300);
    s.host->touchUp(540, 960);
    EXPECT_EQ(s.touchEndLines(), (std::vector<std::string>{touchEndLine(s.design(384, 100)), touchEndLine({288, 512})}));
    EXPECT_TRUE(s.effects().empty());
    EXPECT_TRUE(s.hostCalls().empty());
}

TEST(SelectionKeys, KeysDoNothingHereTheBackKeyIncluded) {
    Selection s;
    s.at(kAfterEntrance);
    for (engine::KeyCode key : {engine::KeyCode::Back, engine::KeyCode::Enter, engine::KeyCode::Space}) {
        s.host->keyDown(key);
        s.host->keyUp(key);
    }
    // A second is left for a delayed reaction, such as a fade to another scene, before nothing is
    // taken to have happened.
    s.at(s.now() + 1.0);
    EXPECT_TRUE(s.hostCalls().empty());
    EXPECT_TRUE(s.effects().empty());
    EXPECT_EQ(s.runningClass(), "Select_Charactor");
}

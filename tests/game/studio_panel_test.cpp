// The wardrobe panel's two pages: the page machine's transitions, the arrows' opacities,
// the "Next : %d" line, and where both pages stand afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/StudioFixture.h"

using studio_test::Studio;

namespace {

// Walks one studio through a table of arrow taps and compares, after each, the log, the sound, the
// page number, the arrows' opacities and the place of both button columns. The rows depend on
// their order, since each starts from the state the previous one left: page 2 begins parked at
// -700 but goes to 1500 after a return to page 1, and the up arrow is 50 at first but 100 later. A
// press at an end logs the page it would have reached and leaves the other recorded values as they
// were.
struct PagingStep {
    const char* arrow;
    const char* logLine;
    bool sound;
    int page;
    int upOpacity, downOpacity;
    float page1X, page2X;  // design x of each page's column
};

// From a fresh studio: every transition of the machine, including both presses at an end.
const PagingStep kSteps[] = {
    {"upButton", "Next : 0", false, 1, 50, 255, 700, -700},
    {"downButton", "Next : 2", true, 2, 255, 100, -700, 700},
    {"downButton", "Next : 3", false, 2, 255, 100, -700, 700},
    {"upButton", "Next : 1", true, 1, 100, 255, 700, 1500},
    {"upButton", "Next : 0", false, 1, 100, 255, 700, 1500},
    {"downButton", "Next : 2", true, 2, 255, 100, -700, 700},
};

const char* const kPage1[] = {"hairButton", "dressButton", "cotButton", "necklaceButton", "braceletButton", "bagButton"};
const char* const kPage2[] = {"earringButton", "specsButton", "bottomButton", "soxButton", "shoesButton"};
// Design y of the rows from the top down; page 2 has five buttons and uses the first five.
const float kRows[] = {785, 665, 545, 425, 305, 185};

std::vector<std::string> pagingLines(const Studio& studio) {
    std::vector<std::string> lines;
    for (const std::string& l : studio.logLines())
        if (l.rfind("Next : ", 0) == 0) lines.push_back(l);
    return lines;
}

}  // namespace

TEST(StudioPanel, PageMachineWalksEveryTransition) {
    Studio studio;  // widthRatio 0.75
    for (const PagingStep& step : kSteps) {
        SCOPED_TRACE(std::string(step.arrow) + " -> " + step.logLine);
        // Drops what earlier steps recorded, so the log and sounds below belong to this tap alone.
        studio.forget();
        studio.tap(step.arrow);
        EXPECT_EQ(pagingLines(studio), std::vector<std::string>{step.logLine});
        EXPECT_EQ(studio.effects(), step.sound ? std::vector<std::string>{"Tap_Sound.mp3"} : std::vector<std::string>{});
        EXPECT_EQ(studio.member("panelPage"), step.page);
        EXPECT_EQ(studio.node("upButton")->opacity(), step.upOpacity);
        EXPECT_EQ(studio.node("downButton")->opacity(), step.downOpacity);
        EXPECT_FALSE(studio.node(step.arrow)->describeActions().empty()) << "no press pulse";
        for (std::size_t i = 0; i < std::size(kPage1); ++i) {
            // Only x follows the 0.75 ratio: 700 stands at 525, while -700 and 1500 become -525
            // and 1125, both outside the 576-point width.
            EXPECT_FLOAT_EQ(studio.node(kPage1[i])->position().x, step.page1X * 0.75f) << kPage1[i];
            EXPECT_FLOAT_EQ(studio.node(kPage1[i])->position().y, kRows[i]) << kPage1[i];
        }
        for (std::size_t i = 0; i < std::size(kPage2); ++i) {
            EXPECT_FLOAT_EQ(studio.node(kPage2[i])->position().x, step.page2X * 0.75f) << kPage2[i];
            EXPECT_FLOAT_EQ(studio.node(kPage2[i])->position().y, kRows[i]) << kPage2[i];
        }
        // The arrows never move.
        EXPECT_FLOAT_EQ(studio.node("downButton")->position().y, 97);
        EXPECT_FLOAT_EQ(studio.node("upButton")->position().y, 876);
        // Lets time pass between taps: a pulse left over from one press could satisfy the pulse
        // check of the next press on the same arrow.
        studio.host->advance(0.5);
    }
}

TEST(StudioPanel, ATouchOnNothingIsClaimedAndItsEndStillLogged) {
    Studio studio;
    studio.tapPoint(300, 950);
    // The whole log is compared, so the tap must add this one line and no paging line.
    EXPECT_EQ(studio.logLines(), std::vector<std::string>{"X==>300.000000,Y==950.000000"});
    EXPECT_TRUE(studio.effects().empty());
}

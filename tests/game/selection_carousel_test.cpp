// The selection's set-up and its motion: the layout table, the entrance and idle bobs at the
// moments that matter, one turn through its halfway point, the arrangement after one, two and
// three turns, and a turn tapped before the idle bobs begin.
#include <string>
#include <vector>

#include "tests/CaseNames.h"
#include "engine/action/Action.h"
#include "engine/input/Listeners.h"
#include "selection_fixture.h"

using selection::expectAt;
using selection::Selection;

namespace {

// at() rounds to whole frames, so a moment minus kFrame is the last frame before it: 0.5 - kFrame
// is frame 29 and 0.5 is frame 30.
constexpr double kFrame = 1.0 / 60.0;

// The fixture's namespace has a Placement too, so this file names only what it takes from there; a
// using-directive would make this name ambiguous.
struct Placement {
    const char* member;
    const char* kind;
    const char* picture;
    // Only x is multiplied by widthRatio. At 1080x1920 the ratio is 0.75, so 130 becomes 97.5
    // while y stays as written.
    double x, y;  // design points
    double k;     // times the ratios
    int z;
};

// In the order the set-up adds them.
const Placement kLayout[] = {
    {"background", "sprite", "Select_Character_BG.png", 384, 512, 1.0, 0},
    {"bubbles", "emitter", "Bubble_BG_Part.plist", 384, 512, 1.0, 0},
    {"homeButton", "sprite", "home.png", -140, 860, 1.0, 0},
    {"bride1", "sprite", "Select_Character_1.png", 384, -520, 1.0, 3},
    {"bride2", "sprite", "Select_Character_2.png", 130, -520, 0.7, 2},
    {"bride3", "sprite", "Select_Character_3.png", 640, -520, 0.7, 1},
    {"nextButton", "sprite", "next.png", 1000, 60, 1.0, 5},
};

std::vector<std::string> drawOrder(const Selection& s) {
    std::vector<std::string> names;
    for (auto& c : s.layer()->children()) names.push_back(c->name());
    return names;
}

}  // namespace

class SelectionLayout : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SelectionLayout, ChildrenMembersAndListenerAsSetUp) {
    auto [w, h] = GetParam();
    Selection s(w, h);
    ASSERT_EQ(s.runningClass(), "Select_Charactor");
    // Starting at 0 and asking for strictly more at each row ties the table's row order to the
    // order of adding; swapping two rows fails even if their z differs.
    std::uint64_t lastArrival = 0;
    for (const Placement& p : kLayout) {
        SCOPED_TRACE(p.member);
        engine::Node* n = s.node(p.member);
        ASSERT_NE(n, nullptr);
        EXPECT_STREQ(n->kind(), p.kind);
        EXPECT_EQ(n->picture(), p.picture);
        EXPECT_FLOAT_EQ(n->position().x, static_cast<float>(p.x * s.widthRatio));
        EXPECT_FLOAT_EQ(n->position().y, static_cast<float>(p.y));
        EXPECT_FLOAT_EQ(n->scaleX(), static_cast<float>(p.k * s.widthRatio));
        EXPECT_FLOAT_EQ(n->scaleY(), static_cast<float>(p.k));
        EXPECT_EQ(n->zOrder(), p.z);
        EXPECT_TRUE(n->isVisible());
        EXPECT_GT(n->arrival(), lastArrival);
        lastArrival = n->arrival();
    }
    // The three children at z 0 keep their order of arrival; the brides come out reversed because
    // bride3 has z 1 and bride1 z 3.
    EXPECT_EQ(drawOrder(s), (std::vector<std::string>{"background", "bubbles", "homeButton", "bride3", "bride2",
                                                      "bride1", "nextButton"}));
    // The whole map is compared, so a member added to the dump fails here as much as a changed
    // value.
    EXPECT_EQ(s.members(), (std::map<std::string, std::int64_t>{
                               {"turnCount", 0}, {"bride1Selectable", 1}, {"bride2Selectable", 0}, {"bride3Selectable", 0}}));
    // One touch listener on the layer, not swallowing; no key listener.
    auto& listeners = s.layer()->listeners();
    ASSERT_EQ(listeners.size(), 1u);
    auto* touch = dynamic_cast<engine::TouchListener*>(listeners.front().get());
    ASSERT_NE(touch, nullptr);
    EXPECT_FALSE(touch->swallowTouches);
}

INSTANTIATE_TEST_SUITE_P(Screens, SelectionLayout, ::testing::Values(std::pair{1080, 1920}, std::pair{1536, 2048}),
                         case_names::Screen());

// The default screen has a ratio of 0.75, hence the literal 288, 97.5 and 480. The brides set off
// at 0.5, 0.7 and 1.0 s and rise for one second each. at() cannot go back, so the checks must stay
// in order of time.
TEST(SelectionEntrance, BridesRiseButtonsSlideInAndBobsStartAtTheirMoments) {
    Selection s;
    engine::Node* bride1 = s.node("bride1");
    engine::Node* bride2 = s.node("bride2");
    engine::Node* bride3 = s.node("bride3");
    // Takes the seconds since a move began as its progress, which holds only because these moves
    // last exactly one second.
    auto eased = [](double from, double to, double seconds) {
        return static_cast<float>(from + (to - from) * engine::easeBackInOut(static_cast<float>(seconds)));
    };

    s.at(0.5 - kFrame);
    EXPECT_EQ(bride1->actionCount(), 0u);
    s.at(0.5);
    EXPECT_EQ(bride1->describeActions(), std::vector<std::string>{"easeBackInOut(moveTo(288,480,1))"});
    EXPECT_FLOAT_EQ(bride1->position().y, -520);

    s.at(0.7);
    EXPECT_EQ(bride2->describeActions(), std::vector<std::string>{"easeBackInOut(moveTo(97.5,480,1))"});
    EXPECT_NEAR(bride1->position().y, eased(-520, 480, 0.2), 1e-2);
    EXPECT_LT(bride1->position().y, -520);  // dips back before it sets off
    EXPECT_FLOAT_EQ(bride1->position().x, 288);  // straight up

    s.at(1.0);
    EXPECT_EQ(bride3->actionCount(), 1u);
    EXPECT_EQ(s.node("homeButton")->describeActions(), std::vector<std::string>{"easeBackInOut(moveTo(45,860,1))"});
    EXPECT_EQ(s.node("nextButton")->describeActions(), std::vector<std::string>{"easeBackInOut(moveTo(525,60,1))"});
    // Half a second into her move the easing stands at one half: -520 + 0.5 * 1000 = -20.
    EXPECT_NEAR(bride1->position().y, -20, 1e-2);

    s.at(1.5);
    expectAt(bride1, s.centreSlot(), "bride1 arrived");
    s.at(1.7);
    expectAt(bride2, s.leftSlot(), "bride2 arrived");
    s.at(2.0);
    expectAt(bride3, s.rightSlot(), "bride3 arrived");
    expectAt(s.node("homeButton"), s.design(60, 860), "home arrived");
    expectAt(s.node("nextButton"), s.design(700, 60), "next arrived");
    EXPECT_FLOAT_EQ(bride1->scaleX(), 0.75f);  // the entrance changes no scale
    EXPECT_FLOAT_EQ(bride2->scaleY(), 0.7f);

    s.at(2.1 - kFrame);
    EXPECT_EQ(bride1->actionCount(), 0u);
    s.at(2.1);
    // The centre bride goes up first, the side brides down first. The first leg covers one point
    // from 480, the later ones two, between 479 and 481.
    EXPECT_EQ(bride1->describeActions(),
              std::vector<std::string>{"repeatForever(sequence(moveTo(288,481,1),moveTo(288,479,1)))"});
    EXPECT_EQ(bride2->describeActions(),
              std::vector<std::string>{"repeatForever(sequence(moveTo(97.5,479,1),moveTo(97.5,481,1)))"});
    EXPECT_EQ(bride3->describeActions(),
              std::vector<std::string>{"repeatForever(sequence(moveTo(480,479,1),moveTo(480,481,1)))"});
    s.at(3.1);
    EXPECT_NEAR(bride1->position().y, 481, 1e-3);
    EXPECT_NEAR(bride3->position().y, 479, 1e-3);
    s.at(4.1);
    EXPECT_NEAR(bride1->position().y, 479, 1e-3);
    EXPECT_NEAR(bride3->position().y, 481, 1e-3);
    EXPECT_EQ(s.effects(), std::vector<std::string>{});
}

// bride2 goes from left to centre, bride1 from centre to right, bride3 from right to left. The
// sound, the count and the moves start with the tap, the flags and z change half a second in, and
// the listener and the bobs return at one second.
TEST(SelectionTurn, HalfwayTheFlagAndFrontPassAndAtOneSecondAllSitOnTheirSlots) {
    Selection s;
    engine::Node* bride1 = s.node("bride1");
    engine::Node* bride2 = s.node("bride2");
    engine::Node* bride3 = s.node("bride3");
    s.at(3.0);
    s.tapNext();
    double tapped = s.now() - kFrame;  // the turn began in the touch, before the frame
    EXPECT_EQ(s.effects(), std::vector<std::string>{"Click_2.mp3"});
    EXPECT_EQ(s.turnCount(), 1);
    EXPECT_EQ(s.flags(), (std::vector<int>{1, 0, 0}));
    // The lists are exact, so an idle bob still running beside the turn's two actions would fail
    // here.
    EXPECT_EQ(bride2->describeActions(), (std::vector<std::string>{"moveTo(288,480,1)", "scaleTo(0.75,1,1)"}));
    EXPECT_EQ(bride1->describeActions(), (std::vector<std::string>{"moveTo(480,480,1)", "scaleTo(0.525,0.7,1)"}));
    EXPECT_EQ(bride3->describeActions(), (std::vector<std::string>{"moveTo(97.5,480,1)", "scaleTo(0.525,0.7,1)"}));
    EXPECT_TRUE(s.layer()->listeners().front()->isPaused());

    s.at(tapped + 0.5 - kFrame);
    EXPECT_EQ(s.flags(), (std::vector<int>{1, 0, 0}));
    s.at(tapped + 0.5);
    EXPECT_EQ(s.flags(), (std::vector<int>{0, 1, 0}));
    // The new centre bride is in front, the one she replaces comes next, and the one crossing from
    // right to left passes behind both.
    EXPECT_EQ(bride1->zOrder(), 2);
    EXPECT_EQ(bride2->zOrder(), 3);
    EXPECT_EQ(bride3->zOrder(), 1);
    // Only x is compared at the halfway point: the turn starts from wherever the bob had each
    // bride, so her y need not be 480 here.
    EXPECT_NEAR(bride2->position().x, (97.5 + 288) / 2, 1e-3);
    EXPECT_NEAR(bride1->position().x, (288 + 480) / 2, 1e-3);
    EXPECT_NEAR(bride3->position().x, (480 + 97.5) / 2, 1e-3);
    EXPECT_NEAR(bride2->scaleY(), 0.85, 1e-4);
    EXPECT_NEAR(bride1->scaleY(), 0.85, 1e-4);

    // The new bobs are already in the action lists in this frame but have moved nobody yet, so the
    // slots can be compared exactly.
    s.at(tapped + 1.0);
    expectAt(bride2, s.centreSlot(), "bride2 in the centre");
    expectAt(bride1, s.rightSlot(), "bride1 on the right");
    expectAt(bride3, s.leftSlot(), "bride3 on the left");
    EXPECT_FLOAT_EQ(bride2->scaleX(), 0.75f);
    EXPECT_FLOAT_EQ(bride1->scaleX(), 0.525f);
    EXPECT_FALSE(s.layer()->listeners().front()->isPaused());
    // A bob belongs to the slot, not to the bride: bride1, now on the right, goes down first as
    // bride3 did there.
    EXPECT_EQ(bride2->describeActions(),
              std::vector<std::string>{"repeatForever(sequence(moveTo(288,481,1),moveTo(288,479,1)))"});
    EXPECT_EQ(bride1->describeActions(),
              std::vector<std::string>{"repeatForever(sequence(moveTo(480,479,1),moveTo(480,481,1)))"});
}

// The number of taps and the reported turnCount part at the third turn, where the count is back at
// 0.
struct Arrangement {
    int turns;
    const char* centre;
    const char* left;
    const char* right;
    std::vector<int> flags;
    int turnCount;
    // Rows are filled by position, and here right comes before left, the reverse of the names
    // above. Before the first turn the left bride has 2 and the right one 1; after a turn it is
    // the other way round, so three turns restore the seats but not these values.
    int zCentre, zRight, zLeft;
};

class SelectionTurns : public ::testing::TestWithParam<Arrangement> {};

TEST_P(SelectionTurns, EachTurnLeavesTheArrangementOfItsRow) {
    const Arrangement& a = GetParam();
    Selection s;
    s.at(2.5);
    for (int i = 0; i < a.turns; ++i) {
        s.tapNext();
        // A turn takes one second and taps during it are dropped, so the wait must be longer than
        // that for the next tap to count.
        s.at(s.now() + 1.2);
    }
    EXPECT_EQ(s.turnCount(), a.turnCount);
    EXPECT_EQ(s.flags(), a.flags);
    struct Seat {
        const char* bride;
        engine::Vec2 slot;
        float scale;
        int z;
    };
    for (const Seat& seat : {Seat{a.centre, s.centreSlot(), 1.0f, a.zCentre}, Seat{a.left, s.leftSlot(), 0.7f, a.zLeft},
                             Seat{a.right, s.rightSlot(), 0.7f, a.zRight}}) {
        SCOPED_TRACE(seat.bride);
        engine::Node* n = s.node(seat.bride);
        EXPECT_FLOAT_EQ(n->position().x, seat.slot.x);
        EXPECT_NEAR(n->position().y, seat.slot.y, 1.0 + 1e-4);  // bobbing around it
        EXPECT_FLOAT_EQ(n->scaleY(), seat.scale);
        EXPECT_EQ(n->zOrder(), seat.z);
        // The one action is the bob; one left over from an earlier slot would make it two.
        EXPECT_EQ(n->actionCount(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Turns, SelectionTurns,
    ::testing::Values(Arrangement{0, "bride1", "bride2", "bride3", {1, 0, 0}, 0, 3, 1, 2},
                      Arrangement{1, "bride2", "bride3", "bride1", {0, 1, 0}, 1, 3, 2, 1},
                      Arrangement{2, "bride3", "bride1", "bride2", {0, 0, 1}, 2, 3, 2, 1},
                      Arrangement{3, "bride1", "bride2", "bride3", {1, 0, 0}, 0, 3, 2, 1}),
    [](const auto& info) { return "after" + std::to_string(info.param.turns); });

// The next button can be tapped from about 1.6 s, while the brides still rise; the idle bobs
// are due at 2.1 s in the middle of that turn. The turn still has to end with every bride on
// her slot, bobbing around it in the right direction.
TEST(SelectionTurn, ATurnTappedBeforeTheBobsBeginEndsOnTheSlots) {
    // The bobs fall due 0.4, 0.2 and 0.05 s into these turns. At 1.7 and 1.9 bride3 is still
    // rising; at 2.05 all three have arrived.
    for (double tapAt : {1.7, 1.9, 2.05}) {
        SCOPED_TRACE("tapped at " + std::to_string(tapAt));
        Selection s;
        s.at(tapAt);
        s.tapNext();
        ASSERT_EQ(s.turnCount(), 1);
        // The turn began in the touch, before the tap's own frame, so it ends exactly here.
        s.at(tapAt + 1.0);
        expectAt(s.node("bride2"), s.centreSlot(), "bride2 in the centre");
        expectAt(s.node("bride1"), s.rightSlot(), "bride1 on the right");
        expectAt(s.node("bride3"), s.leftSlot(), "bride3 on the left");
        s.at(tapAt + 3.0);
        EXPECT_EQ(s.node("bride2")->describeActions(),
                  std::vector<std::string>{"repeatForever(sequence(moveTo(288,481,1),moveTo(288,479,1)))"});
        EXPECT_EQ(s.node("bride1")->describeActions(),
                  std::vector<std::string>{"repeatForever(sequence(moveTo(480,479,1),moveTo(480,481,1)))"});
        EXPECT_EQ(s.node("bride3")->describeActions(),
                  std::vector<std::string>{"repeatForever(sequence(moveTo(97.5,479,1),moveTo(97.5,481,1)))"});
    }
}

// The studio as its set-up builds it: the stacking order, where things land on a 9:16
// screen, the chosen bride, and the starting look taken from the BRIDGE_* integers.
#include <gtest/gtest.h>

#include "tests/CaseNames.h"

#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "tests/game/StudioFixture.h"

using studio_test::Studio;
using studio_test::StudioOptions;

// Builds a studio through the fixture and reads its nodes back by member name, checking stacking,
// positions, opacities and first pictures right after set-up. The setGlobals hook fills globals
// such as SELECTED_CHAR and the BRIDGE_* integers, which have to be in place before the scene
// reads them. The parameterised suite runs one body over values inside and outside 1 to 9. Apart
// from the hair button's tap at the end, nothing here touches the scene, so what is compared is
// its starting state.
TEST(StudioLayout, ChildrenDrawBackToFrontInTheirStackingOrder) {
    Studio studio;
    std::vector<std::string> drawn;
    for (const auto& c : studio.layer()->children()) drawn.push_back(c->name() + "@" + std::to_string(c->zOrder()));
    const std::vector<std::string> expected = {
        "background@0", "sox@0",        "body@2",           "eyeShadow@2",     "eyeBack@2",     "lips@2",
        "eyes@2",       "blusher@2",    "eyebrow@2",        "eyelash@2",       "bracelets@3",   "saree@4",
        "necklace@4",   "cot@5",        "bag@5",            "specs@6",         "hair@7",        "shoes@7",
        "earring@8",    "bottom@8",     "cameraButton@10",  "shareButton@10",  "doneButton@10", "panel@49",
        "downButton@49", "upButton@49", "hairButton@50",    "dressButton@50",  "cotButton@50",  "necklaceButton@50",
        "braceletButton@50", "bagButton@50", "earringButton@50", "specsButton@50", "bottomButton@50",
        "soxButton@50", "shoesButton@50", "toolMenu@1000"};
    EXPECT_EQ(drawn, expected);

    // The three items are children of the menu node, not of the layer, so the list above shows
    // just toolMenu and they need a walk of their own.
    std::vector<std::string> items;
    for (const auto& c : studio.node("toolMenu")->children()) items.push_back(c->name() + ":" + c->picture());
    EXPECT_EQ(items, (std::vector<std::string>{"refreshItem:Refresh.png", "musicItem:music_on.png", "homeItem:home.png"}));
}

TEST(StudioLayout, NineBySixteenScreenPlacesByBothRatios) {
    Studio studio;  // 1080 x 1920: visible 576 x 1024, ratios 0.75 and 1
    auto at = [&](const char* member) {
        engine::Node* n = studio.node(member);
        // Positions are local to the parent, so they go through the parent's transform; that puts
        // the menu's items and the layer's own children in one space.
        return n->parent()->nodeToWorld().apply(n->position());
    };
    EXPECT_FLOAT_EQ(at("body").x, 247.566101f);
    EXPECT_FLOAT_EQ(at("body").y, 438.121338f);
    EXPECT_FLOAT_EQ(at("homeItem").x, 55.5f);
    EXPECT_FLOAT_EQ(at("homeItem").y, 812);
    EXPECT_FLOAT_EQ(at("refreshItem").y, 572);
    EXPECT_FLOAT_EQ(at("background").x, 288);
    EXPECT_FLOAT_EQ(at("background").y, 512);
    // Design x times 0.75: -700 gives -525, which keeps a page 2 button off the left edge, and
    // 50000 gives 37500, far off the right until the finish.
    EXPECT_FLOAT_EQ(at("earringButton").x, -525);
    EXPECT_FLOAT_EQ(at("cameraButton").x, 37500);
    EXPECT_FLOAT_EQ(at("doneButton").x, 51);

    engine::Node* menu = studio.node("toolMenu");
    EXPECT_EQ(menu->position(), (engine::Vec2{288, 512}));
    EXPECT_FLOAT_EQ(menu->scaleX(), 1);
    // Pictures stretch separately in x and y, by 576/768 = 0.75 and 1024/1024 = 1. The menu itself
    // stays at 1; scaling it too would shrink its items twice.
    for (const char* member : {"saree", "panel", "homeItem", "musicItem"}) {
        SCOPED_TRACE(member);
        EXPECT_FLOAT_EQ(studio.node(member)->scaleX(), 0.75f);
        EXPECT_FLOAT_EQ(studio.node(member)->scaleY(), 1);
    }
    EXPECT_EQ(studio.node("upButton")->opacity(), 50);
    EXPECT_EQ(studio.node("downButton")->opacity(), 255);
    EXPECT_EQ(studio.member("panelPage"), 1);
}

TEST(StudioLayout, TheChosenBrideIsTheBody) {
    Studio studio({.setGlobals = [] { SELECTED_CHAR = 3; }});
    EXPECT_EQ(studio.node("body")->picture(), "Dressup_Char_3.png");
}

// Each of the eight BRIDGE_* integers is set to the same value.
class StartingLook : public ::testing::TestWithParam<int> {};

TEST_P(StartingLook, OnlyOneToNineChangesTheFirstPicture) {
    const int value = GetParam();
    Studio studio({.setGlobals = [value] {
        // The list holds addresses, so the loop writes the globals themselves and not copies.
        for (std::int32_t* g : {&BRIDGE_HAIR, &BRIDGE_EYES, &BRIDGE_EYEBROW, &BRIDGE_EYELESH, &BRIDGE_EYESHADOW,
                                &BRIDGE_LIPS, &BRIDGE_BLUZER, &BRIDGE_EARINGS})
            *g = value;
    }});
    // shownWhenMade is the visibility a layer keeps when its integer is out of range; a value in
    // range shows the layer either way.
    struct Layer {
        const char* member;
        const char* prefix;
        bool shownWhenMade;
    };
    const Layer layers[] = {{"hair", "dressup_hair_", true},          {"eyes", "dressup_eye_", true},
                            {"eyebrow", "dressup_eyebrow_", true},    {"eyelash", "dressup_eyelash_", false},
                            {"eyeShadow", "dressup_eye_shadow_", false}, {"lips", "dressup_lips_", true},
                            {"blusher", "dressup_blusher_", false},   {"earring", "dressup_ering_", true}};
    const bool inRange = value >= 1 && value <= 9;
    char number[8];
    // The file names carry two digits: 5 gives 05, while 0, 10 and -1 fall back to 01.
    std::snprintf(number, sizeof number, "%02d", inRange ? value : 1);
    for (const Layer& l : layers) {
        SCOPED_TRACE(l.member);
        EXPECT_EQ(studio.node(l.member)->picture(), std::string(l.prefix) + number + ".png");
        // 0 and 1 both expect picture 01, so visibility tells them apart: the eyelash stays hidden
        // for 0 and shows for 1.
        EXPECT_EQ(studio.node(l.member)->isVisible(), inRange || l.shownWhenMade);
    }
    // With value 5 the hair starts at picture 05 while its index is 1, so the tap below leads to
    // 02 and not to 06.
    EXPECT_EQ(studio.member("hairIndex"), 1);
    EXPECT_EQ(studio.member("earringIndex"), 1);
    // The counters start at 1 whatever the first picture: the first tap shows item 2.
    studio.tap("hairButton");
    EXPECT_EQ(studio.node("hair")->picture(), "dressup_hair_02.png");
}

INSTANTIATE_TEST_SUITE_P(Values, StartingLook, ::testing::Values(0, 1, 5, 9, 10, -1),
                         case_names::Integer());

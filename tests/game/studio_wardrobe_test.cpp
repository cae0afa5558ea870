// Wardrobe cycling and its sparkles: every category from a fresh studio to the wrap and one
// past it, each step's picture, sparkle and sound; points inside two boxes; where a touch ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/game/StudioFixture.h"

using studio_test::Studio;
using Strings = std::vector<std::string>;

namespace {

// Taps each category's button through its whole list and compares the layer's picture, its
// counter, the sound and the newest sparkles with a row of the catalogue. The parameterised test
// runs once per row on a fresh studio, turning to page 2 first where the button is there. Sparkles
// stay in the layer after each tap, so the checks read them from the end of its children. Two
// further tests move a button or end a touch elsewhere, to show that the boxes under the point of
// release decide what steps.
struct Sparkle {
    const char* member;
    double x, y;  // design point
    double k;     // times heightRatio
};

// firstPicture is the file number of item 1, and items is the length of the cycle; the counter
// runs from 1 to items whatever the file numbers are.
struct Category {
    const char* button;
    const char* layer;
    const char* counter;
    int items;
    const char* prefix;
    int firstPicture;
    int page;
    const char* sparkleFile;
    std::vector<Sparkle> sparkles;
};

const Category kCategories[] = {
    {"hairButton", "hair", "hairIndex", 9, "dressup_hair_", 1, 1, "Hair_partical.plist",
     {{"sparkle", 359.040588, 838.463745, 1}}},
    {"dressButton", "saree", "dressIndex", 12, "dressup_saree_", 1, 1, "dress_change_part.plist",
     {{"sparkle", 356.045471, 594.863892, 1}}},
    {"necklaceButton", "necklace", "necklaceIndex", 7, "dressup_necklace_", 4, 1, "star_blue.plist",
     {{"sparkle", 356.045471, 696.696655, 1}}},
    {"bagButton", "bag", "bagIndex", 10, "dressup_bag_", 1, 1, "star_blue.plist", {{"sparkle", 434.915955, 591.868835, 1}}},
    {"shoesButton", "shoes", "shoesIndex", 10, "dressup_shoes_", 1, 2, "star_blue.plist",
     {{"sparkleLeft", 355.04715, 61.739544, 1}, {"sparkleRight", 392.984833, 100.675621, 1}}},
    {"specsButton", "specs", "specsIndex", 8, "dressup_spacs_", 1, 2, "star_blue.plist",
     {{"sparkle", 353.050415, 783.554016, 1}}},
    {"earringButton", "earring", "earringIndex", 9, "dressup_ering_", 1, 2, "star_earring.plist",
     {{"sparkleLeft", 321.102905, 760.591675, 1.7}, {"sparkleRight", 387.993011, 760.591675, 1.7}}},
    {"cotButton", "cot", "cotIndex", 9, "dressuo_cot_", 1, 1, "star_blue.plist", {{"sparkle", 363.034027, 689.70813, 1}}},
    {"bottomButton", "bottom", "bottomIndex", 10, "dressup_bottom_", 1, 2, "star_blue.plist",
     {{"sparkle", 348.058624, 841.458862, 1}}},
    {"soxButton", "sox", "soxIndex", 6, "dressup_sox_", 1, 2, "star_blue.plist", {{"sparkleLeft", 179.335754, 339.283691, 1}}},
    {"braceletButton", "bracelets", "braceletIndex", 8, "dressup_bracelets_", 1, 1, "star_blue.plist",
     {{"sparkle", 245.227509, 502.016418, 1}}},
};

std::string picture(const Category& c, int item) {
    char name[64];
    // The necklace starts at file 4, so its item 1 is 04 and its item 7 is 10; where firstPicture
    // is 1, item and file number agree.
    std::snprintf(name, sizeof name, "%s%02d.png", c.prefix, c.firstPicture + item - 1);
    return name;
}

std::vector<engine::Node*> emitters(const Studio& studio) {
    std::vector<engine::Node*> found;
    for (const auto& child : studio.layer()->children())
        if (std::string(child->kind()) == "emitter") found.push_back(child.get());
    return found;
}

}  // namespace

class WardrobeCycle : public ::testing::TestWithParam<Category> {};

TEST_P(WardrobeCycle, StepsToTheWrapAndOnePastItWithSparkleAndSound) {
    const Category& c = GetParam();
    Studio studio;  // 9:16: positions follow both ratios, the scale the height ratio alone
    // Page 2's buttons wait off-screen at first, so a tap could not reach them without turning the
    // page.
    if (c.page == 2) studio.tap("downButton");
    const float widthRatio = studio.host->director().visibleSize().width / 768;
    for (int tap = 1; tap <= c.items + 1; ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap));
        studio.forget();
        studio.tap(c.button);
        // For the sox with 6 items, taps 1 to 5 show items 2 to 6, tap 6 wraps to 1 and tap 7
        // shows 2 again.
        const int item = tap < c.items ? tap + 1 : tap == c.items ? 1 : 2;
        EXPECT_EQ(studio.node(c.layer)->picture(), picture(c, item));
        EXPECT_EQ(studio.member(c.counter), item);
        EXPECT_EQ(studio.effects(), Strings{"MakeUp_Items.mp3"});
        EXPECT_FALSE(studio.node(c.button)->describeActions().empty()) << "no press pulse";

        std::vector<engine::Node*> all = emitters(studio);
        // The earring adds two sparkles a tap, so its tenth tap expects 20. Stopping on a mismatch
        // also keeps the index below within the list.
        ASSERT_EQ(all.size(), tap * c.sparkles.size()) << "emitters pile up, none removed";
        for (std::size_t i = 0; i < c.sparkles.size(); ++i) {
            const Sparkle& s = c.sparkles[i];
            // The newest sparkles are last: on the earring's third tap there are 6, and 6 - 2 + i
            // picks numbers 4 and 5.
            const engine::Node* e = all[all.size() - c.sparkles.size() + i];
            SCOPED_TRACE(s.member);
            EXPECT_EQ(e->name(), s.member);
            EXPECT_EQ(e->picture(), c.sparkleFile);
            EXPECT_EQ(e->zOrder(), 100);
            // The design x of the hair's sparkle, 359.04, lands at 269.28; y is left as it is
            // because the height ratio is 1 here.
            EXPECT_FLOAT_EQ(e->position().x, static_cast<float>(s.x * widthRatio));
            EXPECT_FLOAT_EQ(e->position().y, static_cast<float>(s.y));
            EXPECT_FLOAT_EQ(e->scaleX(), static_cast<float>(s.k));
            EXPECT_FLOAT_EQ(e->scaleY(), static_cast<float>(s.k));
        }
    }
    // Only this category moved.
    for (const Category& other : kCategories) {
        // This compares pointers, not text. It works because the parameter is a copy of a
        // catalogue row and carries the same pointer.
        if (other.counter == c.counter) continue;
        EXPECT_EQ(studio.member(other.counter), 1) << other.counter;
    }
}

// The layer names serve as test names, which must be unique and made of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Catalogue, WardrobeCycle, ::testing::ValuesIn(kCategories),
                         [](const auto& info) { return std::string(info.param.layer); });

TEST(Wardrobe, APointInsideTwoBoxesStepsBothInCatalogueOrder) {
    Studio studio;
    // The earring button starts off-screen on page 2's column; moving it onto the hair button puts
    // one point inside both boxes.
    studio.node("earringButton")->setPosition(studio.node("hairButton")->position());
    studio.tap("hairButton");
    EXPECT_EQ(studio.node("hair")->picture(), "dressup_hair_02.png");
    EXPECT_EQ(studio.node("earring")->picture(), "dressup_ering_02.png");
    EXPECT_EQ(studio.effects(), (Strings{"MakeUp_Items.mp3", "MakeUp_Items.mp3"}));
    Strings sparkles;
    for (const engine::Node* e : emitters(studio)) sparkles.push_back(e->name() + " " + e->picture());
    // Emitters are listed in the order they were added, so this shows the hair stepping before the
    // earring.
    EXPECT_EQ(sparkles, (Strings{"sparkle Hair_partical.plist", "sparkleLeft star_earring.plist",
                                 "sparkleRight star_earring.plist"}));
    EXPECT_FALSE(studio.node("earringButton")->describeActions().empty());
}

TEST(Wardrobe, TheTouchStepsWhereItEndsAndAlwaysLogsItsEnd) {
    Studio studio;  // 9:16
    engine::Vec2 hair = studio.node("hairButton")->position(), dress = studio.node("dressButton")->position();
    // Turns points counted from the bottom into window pixels counted from the top: the dress
    // button at y 665 becomes (1024 - 665) * 1.875 = 673.125.
    auto pixel = [](engine::Vec2 p) { return engine::Vec2{p.x * 1.875f, (1024 - p.y) * 1.875f}; };
    studio.host->touchDown(pixel(hair).x, pixel(hair).y);
    studio.host->step(1);
    studio.host->touchUp(pixel(dress).x, pixel(dress).y);
    // The touch began on the hair button, yet its counter stays at 1; the dress under the release
    // is what steps.
    EXPECT_EQ(studio.member("hairIndex"), 1);
    EXPECT_EQ(studio.member("dressIndex"), 2);
    EXPECT_EQ(studio.logLines(), Strings{"X==>525.000000,Y==665.000000"});

    // Page 2's earring shares the hair's row but waits off-screen: only the hair steps.
    studio.forget();
    studio.tap("hairButton");
    EXPECT_EQ(studio.member("hairIndex"), 2);
    EXPECT_EQ(studio.member("earringIndex"), 1);
}

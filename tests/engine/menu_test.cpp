// Menus of image buttons: where the items land, which touches activate them, how the menu
// shares touches with a layer's own listener, and the pictures a button shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/NullEngineTest.h"
#include "engine/debug/SceneDump.h"
#include "engine/director/Director.h"
#include "engine/director/Engine.h"
#include "engine/gfx/null/NullRenderer.h"
#include "engine/host/TableHostBridge.h"
#include "engine/image/Image.h"
#include "engine/scene/Menu.h"

using namespace engine;

namespace {

// A running scene on the null renderer: one layer that claims every touch it hears (and
// logs it), and a menu of two 40 x 20 buttons, "a" left of the centre and "b" right of it.
class MenuTest : public NullEngineTest {
protected:
    MenuTest() : NullEngineTest("menu-test") {}
    void SetUp() override {
        NullEngineTest::SetUp();
        // Buttons "a" and "b" share a.png and a_on.png, which have one size, so pressing a button
        // doesn't change its box. wide.png stays unused until a test swaps it in.
        writePicture("a.png", 40, 20);
        writePicture("a_on.png", 40, 20);
        writePicture("wide.png", 80, 30);
        // Set before the menu is built: the centre that the tests expect, 384, 512, is half of
        // this size.
        engine_->director().view()->setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);

        auto scene = std::make_unique<Scene>();
        layer_ = scene->addChild(std::make_unique<Layer>(), 0);
        auto listener = std::make_unique<TouchListener>();
        // Returning true claims the touch, which is why the matching "layer ended" is logged
        // later. An empty log after a touch therefore means that the menu took it first.
        listener->onBegan = [this](const Touch&) { heard_.push_back("layer began"); return true; };
        listener->onEnded = [this](const Touch&) { heard_.push_back("layer ended"); };
        layer_->addListener(std::move(listener));

        std::vector<std::unique_ptr<ImageButton>> items;
        items.push_back(button("a", {-100, 0}));
        items.push_back(button("b", {100, 0}));
        auto menu = Menu::create(std::move(items));
        menu->setName("menu");
        // The scene tree owns the layer and the menu. layer_ and menu_ are plain pointers into it,
        // good only while the director keeps the scene.
        menu_ = layer_->addChild(std::move(menu), 10);
        engine_->director().runWithScene(std::move(scene));
    }
    std::unique_ptr<ImageButton> button(const std::string& name, Vec2 at) {
        // Logs both the captured name and the sender's own name, so a callback run with the wrong
        // sender shows up in the text.
        auto b = ImageButton::create("a.png", "a_on.png", [this, name](ImageButton* sender) {
            heard_.push_back(name + " activated by " + sender->name());
        });
        b->setName(name);
        b->setPosition(at);
        return b;
    }
    // Gives null when the child found is not an ImageButton; the tests use the result without
    // checking it.
    ImageButton* item(const char* name) { return dynamic_cast<ImageButton*>(menu_->findChild(name)); }
    // Touches in design points (the view is 768 x 1024 pixels, one pixel a point).
    void down(Vec2 p) { engine_->director().touchBegan(0, {p.x, 1024 - p.y}); }
    // The director takes y from the top while the tests count it from the bottom, so each helper
    // flips it: 700 goes in as 1024 - 700 = 324. All three helpers use touch id 0, so a test
    // drives one finger.
    void move(Vec2 p) { engine_->director().touchMoved(0, {p.x, 1024 - p.y}); }
    void up(Vec2 p) { engine_->director().touchEnded(0, {p.x, 1024 - p.y}); }

    Layer* layer_ = nullptr;
    Menu* menu_ = nullptr;
    std::vector<std::string> heard_;
};

// The menu's centre is x = 384 and the items sit 100 to either side, giving 284 and 484. The third
// point is well above the items, whose boxes end at y = 522.
const Vec2 kOnA{284, 512}, kOnB{484, 512}, kOnNothing{384, 700};

}  // namespace

// Item "a" is centred at 384 - 100 = 284, so its 40 x 20 picture spans 264..304 by 502..522.
TEST_F(MenuTest, StandsAtTheWindowCentreAndPlacesItemsAroundIt) {
    EXPECT_EQ(menu_->position(), (Vec2{384, 512}));
    Rect a = transformRect(menu_->nodeToWorld(), item("a")->boundingBox());
    EXPECT_EQ(a.minX(), 264);
    EXPECT_EQ(a.maxX(), 304);
    EXPECT_EQ(a.minY(), 502);
    EXPECT_EQ(a.maxY(), 522);
}

// A path needs at least one point, since the test takes its front and back. An empty `heard` says
// that neither a button nor the layer logged anything.
struct Gesture {
    const char* name;
    std::vector<Vec2> path;  // began, moves..., ended
    std::vector<std::string> heard;
};

class MenuGesture : public MenuTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(MenuGesture, ActivatesOnlyWhatATouchBeginsAndEndsOn) {
    const Gesture& g = GetParam();
    down(g.path.front());
    // Written as i + 1 < size so that nothing is subtracted from an unsigned size. Two points send
    // no move; three send one, the middle point.
    for (std::size_t i = 1; i + 1 < g.path.size(); ++i) move(g.path[i]);
    up(g.path.back());
    EXPECT_EQ(heard_, g.heard);
    EXPECT_FALSE(item("a")->isSelected());
}

// In the two cases that begin on "a" and end elsewhere, the layer hears nothing either: the menu
// keeps a touch it has claimed even when no item is activated. The edge case goes from the top
// right corner of "a" to its bottom left one, so the borders count as inside.
INSTANTIATE_TEST_SUITE_P(
    Touches, MenuGesture,
    ::testing::Values(Gesture{"TapOnItem", {kOnA, kOnA}, {"a activated by a"}},
                      Gesture{"SlideOffAndBack", {kOnA, kOnNothing, kOnA}, {"a activated by a"}},
                      Gesture{"EndsOnAnotherItem", {kOnA, kOnB}, {}},
                      Gesture{"EndsOffTheItem", {kOnA, kOnNothing}, {}},
                      Gesture{"BeginsOffEveryItem", {kOnNothing, kOnA}, {"layer began", "layer ended"}},
                      Gesture{"OnTheEdge", {{304, 522}, {264, 502}}, {"a activated by a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ShowsTheSelectedPictureOnlyWhileTheFingerIsOnTheItem) {
    // Draws one frame and gives the texture of its first quad, which belongs to "a", the item
    // added first. A frame without exactly two quads gives 0; if that happened throughout, the
    // EXPECT_NE below would fail.
    auto drawn = [this] {
        renderer_.forgetQuads();
        engine_->director().drawFrame();
        return renderer_.quads().size() == 2 ? renderer_.quads()[0].texture : 0;
    };
    TextureId normal = drawn();
    down(kOnA);
    EXPECT_TRUE(item("a")->isSelected());
    TextureId selected = drawn();
    EXPECT_NE(selected, normal);
    move(kOnNothing);
    EXPECT_EQ(drawn(), normal);
    move(kOnA);
    EXPECT_EQ(drawn(), selected);
    up(kOnA);
    EXPECT_EQ(drawn(), normal);
}

// Each obstacle is undone before the next is set, so every pair of log entries has one cause. In
// the last round the hidden layer takes the menu with it, yet the layer's own listener still hears
// the touch.
TEST_F(MenuTest, HiddenOrDisabledItemsAndHiddenMenusLetTouchesThrough) {
    item("a")->setVisible(false);
    down(kOnA);
    up(kOnA);
    item("a")->setVisible(true);
    item("a")->setEnabled(false);
    down(kOnA);
    up(kOnA);
    item("a")->setEnabled(true);
    layer_->setVisible(false);
    down(kOnA);
    up(kOnA);
    EXPECT_EQ(heard_, (std::vector<std::string>{"layer began", "layer ended", "layer began", "layer ended",
                                                "layer began", "layer ended"}));
}

TEST_F(MenuTest, ANewNormalImageChangesPictureAndSizeButNotTheSelectedOne) {
    ImageButton* a = item("a");
    // The box grows around the same centre, 284, from 264..304 to 244..324. The touch at x = 324
    // below is thus on the new right edge and 20 points outside the old one.
    a->setNormalImage(Sprite::create("wide.png"));
    EXPECT_EQ(a->picture(), "wide.png");
    EXPECT_EQ(a->contentSize(), (Size{80, 30}));
    EXPECT_EQ(a->selectedImage()->picture(), "a_on.png");
    // The wider box is what the menu tests now.
    down({324, 512});
    up({324, 512});
    EXPECT_EQ(heard_, std::vector<std::string>{"a activated by a"});

    // The searched texts hold several keys in a row, so they also fix the order in which the dump
    // writes name, kind and picture.
    std::string dump = dumpScene(engine_->director(), {});
    EXPECT_NE(dump.find(R"("name":"menu","kind":"menu")"), std::string::npos);
    EXPECT_NE(dump.find(R"("name":"a","kind":"button","picture":"wide.png")"), std::string::npos);
}

// Drawing order, bounding boxes, picture changes and listener pausing: the scene-graph
// rules every screen's look and input rest on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/NullEngineTest.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Engine.h"
#include "engine/gfx/null/NullRenderer.h"
#include "engine/host/TableHostBridge.h"
#include "engine/image/Image.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// The null engine with two small pictures.
class SceneGraph : public NullEngineTest {
protected:
    SceneGraph() : NullEngineTest("scene-graph") {}
    void SetUp() override {
        NullEngineTest::SetUp();
        // The two pictures differ in both width and height, so content sizes and boxes show which
        // one a sprite holds.
        writePicture("a.png", 10, 20);
        writePicture("b.png", 30, 40);
    }
    // Draws one frame and returns the texture of each quad in drawing order, back to front. Quads
    // recorded earlier are dropped first, so a test may call this repeatedly and see one frame at
    // a time.
    std::vector<TextureId> drawnTextures() {
        renderer_.forgetQuads();
        engine_->director().drawFrame();
        std::vector<TextureId> ids;
        for (auto& q : renderer_.quads()) ids.push_back(q.texture);
        return ids;
    }

};

}  // namespace

TEST_F(SceneGraph, EqualZDrawsInOrderOfArrivalAndReorderMovesOnlyZ) {
    auto scene = std::make_unique<Scene>();
    Sprite* first = scene->addChild(Sprite::create("a.png"), 2);
    Sprite* second = scene->addChild(Sprite::create("b.png"), 2);
    Sprite* back = scene->addChild(Sprite::create("b.png"), 0);
    // Moving the scene into the director moves its ownership, not the nodes, so the raw pointers
    // from addChild stay good afterwards.
    TextureId a = first->texture()->id(), b = second->texture()->id();
    engine_->director().runWithScene(std::move(scene));

    // The sprite at z 0 was added last but draws first; the two at z 2 follow in the order they
    // were added.
    EXPECT_EQ(drawnTextures(), (std::vector<TextureId>{b, a, b}));

    Scene* running = engine_->director().runningScene();
    running->reorderChild(back, 2);  // joins the tie, but keeps its (earlier-than-second) arrival
    EXPECT_EQ(drawnTextures(), (std::vector<TextureId>{a, b, b}));
    // Two sprites share b.png, so the texture list cannot tell them apart; the child pointers can.
    // In the tie at z 2 the order is first, second, back.
    EXPECT_EQ(running->children()[1].get(), second);
    EXPECT_EQ(running->children()[2].get(), back);

    running->reorderChild(first, 3);
    // No frame is drawn after this reorder, so children() must already be in drawing order when it
    // is read.
    EXPECT_EQ(running->children().back().get(), first);
}

TEST_F(SceneGraph, ConsecutiveQuadsOfOneTextureShareADrawCall) {
    auto scene = std::make_unique<Scene>();
    for (int i = 0; i < 5; ++i) scene->addChild(Sprite::create("a.png"), 1);
    scene->addChild(Sprite::create("b.png"), 1);
    scene->addChild(Sprite::create("a.png"), 1);
    engine_->director().runWithScene(std::move(scene));
    // The count runs on over the renderer's life, so the test takes the difference across a single
    // frame.
    std::uint64_t before = renderer_.drawCallCount();
    engine_->director().drawFrame();
    // Seven quads of equal z keep their order, so the last a.png cannot join the first five: b.png
    // lies between them.
    EXPECT_EQ(renderer_.drawCallCount() - before, 3u);  // a x5 | b | a
}

TEST_F(SceneGraph, BoundingBoxIsPictureTimesScaleAroundTheCentre) {
    auto sprite = Sprite::create("a.png");
    sprite->setPosition(100, 200);
    sprite->setScaleX(0.75f);
    sprite->setScaleY(2.0f);
    Rect box = sprite->boundingBox();
    // The picture is 10 x 20, so it scales to 7.5 x 40 and reaches 3.75 to each side and 20 up and
    // down from (100, 200).
    EXPECT_FLOAT_EQ(box.minX(), 100 - 3.75f);
    EXPECT_FLOAT_EQ(box.maxX(), 100 + 3.75f);
    EXPECT_FLOAT_EQ(box.minY(), 180);
    EXPECT_FLOAT_EQ(box.maxY(), 220);
    EXPECT_TRUE(box.containsPoint({103.75f, 220}));  // edges count
    EXPECT_FALSE(box.containsPoint({103.76f, 200}));
}

TEST_F(SceneGraph, PictureChangeKeepsCentreScaleZAndVisibility) {
    auto scene = std::make_unique<Scene>();
    Sprite* sprite = scene->addChild(Sprite::create("a.png"), 7);
    sprite->setPosition(50, 60);
    sprite->setScale(0.5f);
    sprite->setVisible(false);
    sprite->setPicture("b.png");
    EXPECT_EQ(sprite->position(), (Vec2{50, 60}));
    EXPECT_EQ(sprite->contentSize(), (Size{30, 40}));
    // The box follows the new picture at the old scale: 30 x 0.5 is 15 wide, so 7.5 to the left of
    // the centre.
    EXPECT_FLOAT_EQ(sprite->boundingBox().minX(), 50 - 7.5f);
    EXPECT_EQ(sprite->zOrder(), 7);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->picture(), "b.png");
}

TEST_F(SceneGraph, MissingAndCorruptPicturesGiveEmptySpritesAndOneLogLine) {
    // The file opens with the full eight-byte PNG signature and then turns to junk, so it is found
    // and looks like a PNG but fails to decode. That keeps it apart from the missing file.
    std::ofstream(dir_ / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    struct Lines : LogSink {
        std::vector<std::string> lines;
        void debugLine(std::string_view l) override { lines.emplace_back(l); }
        void systemLine(std::string_view, std::string_view) override {}
    } sink;
    addLogSink(&sink);
    for (int i = 0; i < 3; ++i) {
        auto missing = Sprite::create("nowhere.png");
        auto broken = Sprite::create("broken.png");
        EXPECT_EQ(missing->contentSize(), (Size{0, 0}));
        EXPECT_EQ(broken->contentSize(), (Size{0, 0}));
        missing->draw(renderer_, Affine{});  // draws nothing, does not crash
    }
    // The sink is a local registered by address, so it has to go before the test returns. It is
    // removed ahead of the ASSERT below, which would leave the function early on failure.
    removeLogSink(&sink);
    // Six failed creations leave two lines, one for each name, so repeated requests for a bad
    // picture do not fill the log. The size is asserted because the lines are then indexed.
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_NE(sink.lines[0].find("\"nowhere.png\""), std::string::npos);
    EXPECT_NE(sink.lines[0].find("not found"), std::string::npos);
    EXPECT_NE(sink.lines[1].find("\"broken.png\""), std::string::npos);
}

TEST_F(SceneGraph, EmptyingTheCacheKeepsPicturesOnScreen) {
    auto sprite = Sprite::create("a.png");
    // Counted while the sprite is alive, so a.png is included; the checks below measure from here.
    std::size_t live = renderer_.liveTextureCount();
    engine_->textures().removeAll();
    EXPECT_EQ(renderer_.liveTextureCount(), live);  // the sprite still holds it
    sprite.reset();
    // With the cache emptied, the sprite was the last holder, and its end frees the texture.
    EXPECT_EQ(renderer_.liveTextureCount(), live - 1);
    auto again = Sprite::create("a.png");  // reloads by name
    EXPECT_EQ(again->contentSize(), (Size{10, 20}));
}

// A replaced scene's pictures are freed once it has gone (at the fade's end, or at once
// without a fade); those the new scene shows too stay, and a freed one loads again by name.
TEST_F(SceneGraph, AReplacedScenesPicturesAreFreedWhenItHasGone) {
    writePicture("c.png", 4, 4);
    auto sceneWith = [](std::initializer_list<const char*> pictures) {
        auto scene = std::make_unique<Scene>();
        for (const char* picture : pictures) scene->addChild(Sprite::create(picture));
        return scene;
    };
    for (float fade : {0.5f, 0.0f}) {
        Director& director = engine_->director();
        // Each round starts again from a scene showing a.png and b.png, so both fades are measured
        // from the same state.
        director.replaceScene(sceneWith({"a.png", "b.png"}), 0);
        // A replacement takes effect on the next frame, so without this tick the count would be
        // taken too early.
        director.tick(1.0f / 60);
        const std::size_t before = renderer_.liveTextureCount();
        director.replaceScene(sceneWith({"b.png", "c.png"}), fade);
        director.tick(1.0f / 60);
        if (fade > 0) {
            // During the fade both scenes are alive: b.png is shared and c.png is new, which makes
            // one more than before.
            EXPECT_EQ(renderer_.liveTextureCount(), before + 1) << "the fading scene still shows a.png";
            // With the tick above this makes 31 frames of 1/60, about 0.517 s, just past the 0.5 s
            // fade.
            for (int i = 0; i < 30; ++i) director.tick(1.0f / 60);
        }
        EXPECT_FALSE(director.isInTransition());
        // One picture went and one came: a.png is freed and c.png stays, so the count is back
        // where it was.
        EXPECT_EQ(renderer_.liveTextureCount(), before) << "a.png outlived its scene (fade " << fade << ")";
        EXPECT_EQ(drawnTextures().size(), 2u) << "b.png and c.png still drawn";
        EXPECT_EQ(Sprite::create("a.png")->contentSize(), (Size{10, 20}));
    }
}

TEST_F(SceneGraph, PausedListenersHearNothingAndTheirChildrensListenersStillDo) {
    auto scene = std::make_unique<Scene>();
    Layer* layer = scene->addChild(std::make_unique<Layer>());
    Node* child = layer->addChild(std::make_unique<Node>());
    int layerTouches = 0, childTouches = 0, ends = 0;
    auto onLayer = std::make_unique<TouchListener>();
    onLayer->onBegan = [&](const Touch&) { ++layerTouches; return true; };
    onLayer->onEnded = [&](const Touch&) { ++ends; };
    auto onChild = std::make_unique<TouchListener>();
    // The child turns each touch down and has no onEnded, so ends counts the layer's claimed
    // touches alone.
    onChild->onBegan = [&](const Touch&) { ++childTouches; return false; };
    EventDispatcher& events = engine_->director().eventDispatcher();
    events.addListener(std::move(onLayer), layer);
    events.addListener(std::move(onChild), child);
    engine_->director().runWithScene(std::move(scene));
    Director& director = engine_->director();

    director.touchBegan(0, {10, 10});
    director.touchEnded(0, {10, 10});
    EXPECT_EQ(layerTouches, 1);
    EXPECT_EQ(childTouches, 1);
    EXPECT_EQ(ends, 1);

    // Pausing applies to the listeners of this node and does not reach down the tree: the child's
    // count still rises. The layer gets no end either, having claimed no beginning.
    events.pauseListenersFor(layer);
    director.touchBegan(0, {10, 10});
    director.touchEnded(0, {10, 10});
    EXPECT_EQ(layerTouches, 1);
    EXPECT_EQ(childTouches, 2);
    EXPECT_EQ(ends, 1);

    events.resumeListenersFor(layer);
    director.touchBegan(0, {10, 10});  // nothing queued while paused: exactly one more
    director.touchEnded(0, {10, 10});
    EXPECT_EQ(layerTouches, 2);
    EXPECT_EQ(ends, 2);
}

TEST_F(SceneGraph, ASwallowingListenerInFrontHidesTheTouchFromThoseBehind) {
    auto scene = std::make_unique<Scene>();
    Layer* layer = scene->addChild(std::make_unique<Layer>());
    Node* front = layer->addChild(std::make_unique<Node>(), 1000);
    std::vector<std::string> heard;
    auto behind = std::make_unique<TouchListener>();
    behind->onBegan = [&](const Touch&) { heard.push_back("layer"); return true; };
    auto menu = std::make_unique<TouchListener>();
    menu->swallowTouches = true;
    // Swallowing depends on the claim: returning true for x below 100 keeps the touch from the
    // layer, while returning false lets it pass even though swallowTouches is set.
    menu->onBegan = [&](const Touch& t) { heard.push_back("menu"); return t.location().x < 100; };
    engine_->director().eventDispatcher().addListener(std::move(behind), layer);
    engine_->director().eventDispatcher().addListener(std::move(menu), front);
    engine_->director().runWithScene(std::move(scene));

    engine_->director().touchBegan(0, {50, 500});   // claimed and swallowed by the menu
    // Touch 0 has not ended, so this one comes under an id of its own.
    engine_->director().touchBegan(1, {500, 500});  // not claimed: goes on to the layer
    EXPECT_EQ(heard, (std::vector<std::string>{"menu", "menu", "layer"}));
}

TEST_F(SceneGraph, InputIsOffDuringAFadeAndTheNewScenesTimersCountFromItsStart) {
    engine_->director().runWithScene(std::make_unique<Scene>());
    auto next = std::make_unique<Scene>();
    Layer* layer = next->addChild(std::make_unique<Layer>());
    int touches = 0;
    // Stands for "not fired yet"; a timer that stayed silent would fail the closeness check below.
    float firedAt = -1;
    auto listener = std::make_unique<TouchListener>();
    listener->onBegan = [&](const Touch&) { ++touches; return true; };
    engine_->director().eventDispatcher().addListener(std::move(listener), layer);
    Director& director = engine_->director();
    // Set before the scene is running; its half second must count from the scene's start, not from
    // this call.
    layer->scheduleOnce([&](float) { firedAt = static_cast<float>(director.time()); }, 0.5f);
    director.replaceScene(std::move(next), 0.5f);
    EXPECT_FALSE(director.isInTransition());  // waits for the next frame
    director.tick(1.0f / 60);
    // The tick has already added its own 1/60 to the clock, so the fade began that much earlier
    // than time() now says.
    double fadeStart = director.time() - 1.0 / 60;
    EXPECT_TRUE(director.isInTransition());
    director.touchBegan(0, {1, 1});
    director.touchEnded(0, {1, 1});
    EXPECT_EQ(touches, 0);
    // With the first tick this makes 30 frames of 1/60, the whole 0.5 s of the fade.
    for (int i = 0; i < 29; ++i) director.tick(1.0f / 60);
    EXPECT_FALSE(director.isInTransition());
    // The tolerance is far below one frame, about 0.0167 s, so a timer firing a frame early or
    // late fails.
    EXPECT_NEAR(firedAt - fadeStart, 0.5, 1e-4);
    director.touchBegan(0, {1, 1});
    // Exactly one: the touch sent during the fade was dropped, not held back for later.
    EXPECT_EQ(touches, 1);
}

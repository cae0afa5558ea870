// The frame changing shape while a scene runs (a window narrowed, a phone turned): the
// running scene keeps the size it was laid out for, drawn and touched fitted into the new
// frame, and the scene after it is laid out for the new size.
#include <gtest/gtest.h>

#include <memory>

#include "engine/director/Director.h"
#include "engine/director/Engine.h"
#include "tests/engine/NullEngineTest.h"

using namespace engine;

namespace {

class DirectorResize : public NullEngineTest {
protected:
    DirectorResize() : NullEngineTest("director-resize") {}

    void SetUp() override {
        NullEngineTest::SetUp();
        view().setFrameSize({540, 960});
        view().setDesignResolution(768, 1024, ResolutionPolicy::FixedHeight);
    }

    Director& director() { return engine_->director(); }
    View& view() { return *director().view(); }

    // A scene whose one node is hit when a touch lands in `box` (its design points).
    Scene* runHitScene(Rect box) {
        auto scene = std::make_unique<Scene>();
        auto l = std::make_unique<TouchListener>();
        l->onBegan = [this, box](const Touch& t) {
            if (box.containsPoint(t.location())) ++hits_;
            return true;
        };
        Scene* raw = scene.get();
        director().eventDispatcher().addListener(std::move(l), raw);
        director().runWithScene(std::move(scene));
        director().tick(0);
        return raw;
    }

    int hits_ = 0;
};

TEST_F(DirectorResize, TheRunningSceneKeepsItsSizeAndItsRightEdgeStaysUnderATouch) {
    // A button at the right edge of a 576-point-wide scene.
    runHitScene({{520, 80}, {56, 40}});
    ASSERT_FLOAT_EQ(director().sceneSize().width, 576);

    view().setFrameSize({500, 900});
    EXPECT_FLOAT_EQ(director().visibleSize().width, 569);  // what a new scene would read
    EXPECT_FLOAT_EQ(director().sceneSize().width, 576);
    EXPECT_FLOAT_EQ(director().sceneSize().height, 1024);

    // Design (548, 100) in the fitted scene: 500 / 576 pixels a point, 6 pixels of bar below.
    float scale = 500.0f / 576;
    Vec2 pixel{548 * scale, 900 - (6 + 100 * scale)};
    Vec2 at = director().convertToGL(pixel);
    EXPECT_NEAR(at.x, 548, 1);
    EXPECT_NEAR(at.y, 100, 1);
    director().touchBegan(0, pixel);
    director().touchEnded(0, pixel);
    EXPECT_EQ(hits_, 1);
}

TEST_F(DirectorResize, TheNextSceneIsLaidOutForTheNewSize) {
    runHitScene({{0, 0}, {10, 10}});
    view().setFrameSize({375, 500});  // turned to landscape, the canvas at most 3:4
    EXPECT_FLOAT_EQ(director().sceneSize().width, 576);

    director().replaceScene(std::make_unique<Scene>(), 0.5f);
    director().tick(0.1f);
    // The new scene runs from the start of the fade.
    EXPECT_FLOAT_EQ(director().sceneSize().width, 768);
    EXPECT_FLOAT_EQ(director().visibleSize().width, 768);
    // The policy's own place again: the whole frame.
    Vec2 bottomRight = director().convertToGL({375, 500});
    EXPECT_NEAR(bottomRight.x, 768, 1);
    EXPECT_NEAR(bottomRight.y, 0, 1);
}

}  // namespace

// Actions and timers as the scenes lean on them: the easing curve, pulses that run beside
// other actions and always end at their target, timers that die with their node.
#include <gtest/gtest.h>

#include <memory>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

void run(Node& node, float seconds, float dt = 1.0f / 60.0f) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        node.stepActions(dt);
        node.stepTimers(dt);
    }
}

}  // namespace

TEST(EaseBackInOut, FollowsTheBackCurve) {
    struct Point { float t, eased; };
    // s = 1.70158 * 1.525; values from u^2((s+1)u - s)/2 and its mirror.
    const Point points[] = {{0.0f, 0.0f},      {0.1f, -0.0375186f}, {0.25f, -0.0996818f},
                            {0.5f, 0.5f},      {0.75f, 1.0996818f}, {0.9f, 1.0375186f},
                            {1.0f, 1.0f}};
    for (const Point& p : points) EXPECT_NEAR(easeBackInOut(p.t), p.eased, 1e-5) << "t=" << p.t;
}

TEST(EaseBackInOut, DipsBackThenOvershootsAMove) {
    Node node;
    node.setPosition(0, 0);
    node.onEnter();
    node.runAction(EaseBackInOut::create(MoveTo::create(1.0f, {0, 100})));
    run(node, 0.25f);
    EXPECT_LT(node.position().y, 0);  // dipped back
    run(node, 0.5f);
    EXPECT_GT(node.position().y, 100);  // overshot
    run(node, 0.25f);
    EXPECT_FLOAT_EQ(node.position().y, 100);
    EXPECT_EQ(node.actionCount(), 0u);
}

TEST(Actions, RunSideBySideOnOneNode) {
    Node node;
    node.runAction(MoveTo::create(1.0f, {100, 0}));
    node.runAction(ScaleTo::create(0.5f, 2.0f, 3.0f));
    run(node, 0.5f);
    EXPECT_NEAR(node.position().x, 50, 1e-3);
    EXPECT_FLOAT_EQ(node.scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node.scaleY(), 3.0f);
    EXPECT_EQ(node.actionCount(), 1u);
}

TEST(Actions, PulseOverAnEndlessPulseEndsAtItsOwnTarget) {
    // The title's play button: an endless 1.1 pulse, and a press pulse on top of it.
    Node node;
    node.setScale(0.75f);
    node.runAction(RepeatForever::create(Sequence::create(ScaleTo::create(1.0f, 0.825f, 1.1f),
                                                         ScaleTo::create(1.0f, 0.75f, 1.0f))));
    run(node, 0.3f);
    node.runAction(Sequence::create(ScaleTo::create(0.2f, 0.825f, 1.1f), ScaleTo::create(0.2f, 0.75f, 1.0f)));
    EXPECT_EQ(node.actionCount(), 2u);
    run(node, 0.4f);
    EXPECT_EQ(node.actionCount(), 1u);  // the press pulse has ended, the endless one goes on
}

TEST(Actions, SequenceStartsEachStepWhereThePreviousLeftOff) {
    Node node;
    node.setPosition(0, 0);
    node.runAction(Sequence::create(MoveTo::create(0.5f, {10, 0}), MoveTo::create(0.5f, {10, 20})));
    run(node, 0.75f);
    EXPECT_NEAR(node.position().x, 10, 1e-4);
    EXPECT_NEAR(node.position().y, 10, 1e-3);
    run(node, 0.25f);
    EXPECT_EQ(node.position(), (Vec2{10, 20}));
}

TEST(Actions, RepeatForeverCarriesTimeAcrossRounds) {
    // A bob between +1 and -1 must not drift when rounds end between frames.
    Node node;
    node.setPosition(0, 0);
    node.runAction(RepeatForever::create(Sequence::create(MoveTo::create(1.0f, {0, 1}), MoveTo::create(1.0f, {0, -1}))));
    run(node, 10.0f);
    EXPECT_NEAR(node.position().y, -1, 1e-3);
    run(node, 1.0f);
    EXPECT_NEAR(node.position().y, 1, 1e-3);
    run(node, 0.5f);
    EXPECT_NEAR(node.position().y, 0, 1e-2);
}

TEST(Actions, StopAllActionsEndsEverythingAtOnce) {
    Node node;
    node.runAction(MoveTo::create(1.0f, {100, 0}));
    node.runAction(RepeatForever::create(ScaleTo::create(1.0f, 2, 2)));
    run(node, 0.5f);
    node.stopAllActions();
    Vec2 where = node.position();
    run(node, 1.0f);
    EXPECT_EQ(node.position(), where);
    EXPECT_EQ(node.actionCount(), 0u);
}

TEST(Timers, FireOnceAtTheirDelayWithTheElapsedTime) {
    Node node;
    int fired = 0;
    float elapsed = 0;
    node.scheduleOnce([&](float e) { ++fired; elapsed = e; }, 0.5f);
    run(node, 29.0f / 60.0f);
    EXPECT_EQ(fired, 0);
    run(node, 1.0f / 60.0f);  // frame 30 = 0.5 s exactly, despite float sums
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(elapsed, 0.5f, 1e-4);
    run(node, 2.0f);
    EXPECT_EQ(fired, 1);
}

TEST(Timers, DieWithTheirNode) {
    int fired = 0;
    auto parent = std::make_unique<Node>();
    Node* child = parent->addChild(std::make_unique<Node>());
    child->scheduleOnce([&](float) { ++fired; }, 0.1f);
    EXPECT_EQ(child->timerCount(), 1u);
    parent.reset();  // the child and its timer go with the parent; nothing may fire later
    EXPECT_EQ(fired, 0);
}

TEST(Timers, ACallbackMayScheduleTheNextOne) {
    Node node;
    std::vector<int> order;
    node.scheduleOnce([&](float) {
        order.push_back(1);
        node.scheduleOnce([&](float) { order.push_back(2); }, 1.1f);
    }, 1.0f);
    run(node, 2.0f);
    EXPECT_TRUE(order == std::vector<int>({1}));
    run(node, 0.1f);
    EXPECT_TRUE(order == std::vector<int>({1, 2}));
}

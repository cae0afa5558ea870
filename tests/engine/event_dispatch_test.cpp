// The dispatcher's own registry: who hears an event and in which order - the drawing order
// at the moment of the event, front-most first - and what happens to listeners whose nodes
// are not running or have gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/Engine.h"
#include "tests/engine/NullEngineTest.h"

using namespace engine;

namespace {

class EventDispatch : public NullEngineTest {
protected:
    EventDispatch() : NullEngineTest("event-dispatch") {}

    Director& director() { return engine_->director(); }
    EventDispatcher& events() { return engine_->director().eventDispatcher(); }

    // A listener on `node` that logs its name for every phase and claims when `claims`.
    void listen(Node* node, const std::string& name, bool claims = false) {
        auto l = std::make_unique<TouchListener>();
        l->onBegan = [this, name, claims](const Touch&) { heard_.push_back(name); return claims; };
        l->onEnded = [this, name](const Touch&) { heard_.push_back(name + " ended"); };
        events().addListener(std::move(l), node);
    }
    void listenKeys(Node* node, const std::string& name) {
        auto l = std::make_unique<KeyListener>();
        l->onReleased = [this, name](KeyCode) { heard_.push_back(name); };
        events().addListener(std::move(l), node);
    }
    std::vector<std::string> tapHeard() {
        heard_.clear();
        director().touchBegan(0, {5, 5});
        director().touchEnded(0, {5, 5});
        return heard_;
    }

    std::vector<std::string> heard_;
};

// A tree with children below and above their parents, ties broken by arrival, nested.
struct Tree {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::vector<Node*> nodes;  // every node, in the order made
    Node* add(Node* parent, int z) {
        Node* n = parent->addChild(std::make_unique<Node>(), z);
        n->setName("n" + std::to_string(nodes.size()));
        nodes.push_back(n);
        return n;
    }
    Tree() {
        nodes.push_back(scene.get());
        Node* a = add(scene.get(), 0);
        Node* b = add(scene.get(), -2);
        Node* c = add(scene.get(), 0);  // ties with a, arrives later
        add(a, -1);
        Node* a2 = add(a, 3);
        add(a2, -5);
        add(a2, 0);
        add(b, 1);
        add(b, -1);
        add(c, 0);
        add(c, 0);
    }
};

}  // namespace

TEST(DrawsBefore, AgreesWithTheDrawingWalkForEveryPair) {
    Tree tree;
    std::vector<Node*> drawn;
    forEachInDrawOrder(*tree.scene, [&](Node& n) { drawn.push_back(&n); });
    ASSERT_EQ(drawn.size(), tree.nodes.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = 0; j < drawn.size(); ++j)
            EXPECT_EQ(drawsBefore(*drawn[i], *drawn[j]), i < j) << drawn[i]->name() << " vs " << drawn[j]->name();

    Scene other;
    EXPECT_FALSE(drawsBefore(*tree.nodes[3], other));
    EXPECT_FALSE(drawsBefore(other, *tree.nodes[3]));
    EXPECT_EQ(&rootOf(*tree.nodes.back()), tree.scene.get());
}

TEST_F(EventDispatch, GoesFrontMostFirstByTheDrawingOrderAtTheMomentOfTheEvent) {
    auto scene = std::make_unique<Scene>();
    Node* back = scene->addChild(std::make_unique<Node>(), 1);
    Node* front = scene->addChild(std::make_unique<Node>(), 2);
    Node* underBack = back->addChild(std::make_unique<Node>(), -1);
    // Registered in an order that is none of the drawing orders below.
    listen(underBack, "underBack");
    listen(front, "front");
    listen(back, "back");
    listenKeys(back, "back");
    listenKeys(front, "front");
    director().runWithScene(std::move(scene));

    EXPECT_EQ(tapHeard(), (std::vector<std::string>{"front", "back", "underBack"}));
    director().keyReleased(KeyCode::Back);
    EXPECT_EQ(heard_.back(), "back");

    director().runningScene()->reorderChild(back, 3);
    EXPECT_EQ(tapHeard(), (std::vector<std::string>{"back", "underBack", "front"}));
    heard_.clear();
    director().keyReleased(KeyCode::Back);
    EXPECT_EQ(heard_, (std::vector<std::string>{"back", "front"}));
}

TEST_F(EventDispatch, ListenersOfOneNodeHearInTheOrderTheyWereAdded) {
    auto scene = std::make_unique<Scene>();
    Node* node = scene->addChild(std::make_unique<Node>());
    listen(node, "first");
    director().runWithScene(std::move(scene));
    listen(node, "second");  // added while running: heard from the next event
    listen(node, "third");
    EXPECT_EQ(tapHeard(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(EventDispatch, NodesOutsideTheRunningSceneAreNotHeard) {
    auto scene = std::make_unique<Scene>();
    Node* shown = scene->addChild(std::make_unique<Node>());
    listen(shown, "shown");
    director().runWithScene(std::move(scene));

    Node loose;  // never in a scene
    listen(&loose, "loose");
    Scene elsewhere;  // running, registered with this engine, but not the director's scene
    Node* stray = elsewhere.addChild(std::make_unique<Node>());
    listen(stray, "stray");
    elsewhere.setServices(engine_.get());
    elsewhere.onEnter();
    EXPECT_EQ(events().touchListenerCount(), 2u);

    EXPECT_EQ(tapHeard(), std::vector<std::string>{"shown"});
    elsewhere.onExit();
}

TEST_F(EventDispatch, AClaimantWhoseSceneWentHearsNothingMoreAndIsForgotten) {
    auto first = std::make_unique<Scene>();
    listen(first->addChild(std::make_unique<Node>()), "old", true);
    director().runWithScene(std::move(first));
    director().touchBegan(0, {5, 5});
    EXPECT_EQ(events().touchListenerCount(), 1u);

    auto second = std::make_unique<Scene>();
    listen(second->addChild(std::make_unique<Node>()), "new", true);
    director().replaceScene(std::move(second), 0);
    director().tick(1.0f / 60);  // the old scene leaves and is destroyed

    EXPECT_EQ(events().touchListenerCount(), 1u);  // only the new scene's
    heard_.clear();
    director().touchMoved(0, {6, 6});
    director().touchEnded(0, {6, 6});
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(tapHeard(), (std::vector<std::string>{"new", "new ended"}));
}

TEST_F(EventDispatch, AListenerWhoseNodeLeavesDuringAnEventIsPassedBy) {
    auto scene = std::make_unique<Scene>();
    Node* front = scene->addChild(std::make_unique<Node>(), 1);
    Node* back = scene->addChild(std::make_unique<Node>(), 0);
    auto leaver = std::make_unique<TouchListener>();
    leaver->onBegan = [&](const Touch&) {
        heard_.push_back("front");
        back->onExit();  // the node behind leaves while the touch is being handed out
        return false;
    };
    events().addListener(std::move(leaver), front);
    listen(back, "back", true);
    director().runWithScene(std::move(scene));

    EXPECT_EQ(tapHeard(), std::vector<std::string>{"front"});
    EXPECT_EQ(events().touchListenerCount(), 1u);
}

TEST_F(EventDispatch, TheRegistryEmptiesWhenTheEngineEnds) {
    auto scene = std::make_unique<Scene>();
    listen(scene->addChild(std::make_unique<Node>()), "a");
    listenKeys(scene->addChild(std::make_unique<Node>()), "b");
    director().runWithScene(std::move(scene));
    EXPECT_EQ(events().touchListenerCount(), 1u);
    EXPECT_EQ(events().keyListenerCount(), 1u);
    director().endScenes();
    EXPECT_EQ(events().touchListenerCount(), 0u);
    EXPECT_EQ(events().keyListenerCount(), 0u);
}

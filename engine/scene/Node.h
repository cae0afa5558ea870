// Node: one thing in the scene tree - position, scale, visibility, opacity, z-order,
// children, actions, one-shot timers and input listeners.
//
// Usage: a parent owns its children (addChild takes a std::unique_ptr and hands back a plain
// pointer to keep). Children draw by ascending z-order, ties in order of arrival; reorder
// changes only the z-order. The anchor (a fraction of the content size, (0.5, 0.5) for
// sprites) is the point that `position` names. boundingBox() is the content rectangle in
// the parent's coordinates. Actions, timers and listeners belong to the node and end with
// it; they only run while the node is part of the running scene. Entering a running scene
// gives the node its services (see NodeServices) and registers its listeners there;
// leaving takes both away. forEachInDrawOrder() and drawsBefore() answer "in which order
// are these drawn" without allocating.
// Does not: rotate (not needed), skew, clip, or cascade opacity to children.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Listeners.h"
#include "engine/scene/ActionBase.h"

namespace engine {

class NodeServices;
class Renderer;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Identity, for dumps and lookups.
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }
    virtual const char* kind() const { return "node"; }
    virtual std::string picture() const { return {}; }

    // Geometry.
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    void setAnchor(Vec2 a) { anchor_ = a; }
    Vec2 anchor() const { return anchor_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t opacity() const { return opacity_; }

    // translation(position) * scaling(scale) * translation(-anchor point), multiplied out (the
    // products with 0 and 1 the general multiply would do change no bits); inline, as every
    // node's visit asks for it every frame.
    Affine nodeToParent() const {
        float ax = -anchor_.x * contentSize_.width, ay = -anchor_.y * contentSize_.height;
        return {scaleX_, 0, 0, scaleY_, scaleX_ * ax + position_.x, scaleY_ * ay + position_.y};
    }
    Affine nodeToWorld() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Rect boundingBox() const;

    // Tree.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0) {
        T* raw = child.get();
        adopt(std::unique_ptr<Node>(std::move(child)), z);
        return raw;
    }
    void reorderChild(Node* child, int z);
    int zOrder() const { return z_; }
    std::uint64_t arrival() const { return arrival_; }
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* findChild(const std::string& name) const;

    // Running: set while the node is part of the director's running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // What the engine offers this node (see NodeServices); null when no engine lives.
    NodeServices* services() const;
    // The director gives the scene it runs its services before the scene enters.
    void setServices(NodeServices* services) { services_ = services; }

    // Actions.
    void runAction(std::unique_ptr<ActionBase> action);
    void stopAllActions();
    std::vector<std::string> describeActions() const;
    std::size_t actionCount() const { return actions_.size(); }

    // One-shot timers: `callback` runs once, `delay` seconds of running time from now,
    // with the time that actually passed.
    void scheduleOnce(std::function<void(float)> callback, float delay);
    std::size_t timerCount() const { return timers_.size(); }

    // Listeners for this node, in the order they were added; they join the listener
    // registry of the node's services while the node runs (see NodeServices).
    void addListener(std::unique_ptr<Listener> listener);
    const std::vector<std::unique_ptr<Listener>>& listeners() const { return listeners_; }

    // Per frame, called by the director on running nodes.
    void stepActions(float dt);
    void stepTimers(float dt);
    virtual void update(float) {}

    // Drawing: visit draws children with negative z first, then the node, then the rest.
    void visit(Renderer& renderer, const Affine& parentToWorld);
    virtual void draw(Renderer&, const Affine&) {}

private:
    struct Timer {
        std::function<void(float)> callback;
        double delay;
        double elapsed;
    };
    void adopt(std::unique_ptr<Node> child, int z);
    void sortChildren();
    void leaveRegistry();

    std::string name_;
    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    Size contentSize_;
    Vec2 anchor_;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    int z_ = 0;
    std::uint64_t arrival_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    NodeServices* services_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<ActionBase>> actions_;
    std::vector<Timer> timers_;
    std::vector<std::unique_ptr<Listener>> listeners_;
};

// Walks a tree in drawing order (back to front), calling `visit(Node&)` for every node.
template <class Visit>
void forEachInDrawOrder(Node& root, Visit&& visit) {
    const auto& kids = root.children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) forEachInDrawOrder(*kids[i], visit);
    visit(root);
    for (; i < kids.size(); ++i) forEachInDrawOrder(*kids[i], visit);
}

// True when `a` is drawn before (behind) `b`; false for the same node and for nodes of
// different trees. Walks only the two nodes' ancestors.
bool drawsBefore(const Node& a, const Node& b);
// The top of the tree `node` is in.
const Node& rootOf(const Node& node);

}  // namespace engine

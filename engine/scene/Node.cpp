#include "engine/scene/Node.h"

#include "engine/base/ProcessState.h"

#include <algorithm>
#include <utility>  // Required for: std::exchange

#include "engine/scene/NodeServices.h"

namespace engine {
namespace {

// Order of arrival across the whole process, so ties between siblings keep the order in
// which they were added.
std::uint64_t nextArrival() { return ++processState().run.nodeArrivals; }

// Timers compare accumulated frame time against their delay; sums of 1/60 s steps fall a
// hair short of round delays, which would push every callback one frame late.
constexpr double kTimeEpsilon = 1e-6;

int depthOf(const Node& node) {
    int depth = 0;
    for (const Node* p = node.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// The order siblings are kept in (see Node::sortChildren).
bool siblingBefore(const Node& a, const Node& b) {
    return a.zOrder() != b.zOrder() ? a.zOrder() < b.zOrder() : a.arrival() < b.arrival();
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Normally the node has left the scene already; this covers a running node dropped whole.
    if (running_) leaveRegistry();
}

NodeServices* Node::services() const { return services_ ? services_ : NodeServices::current(); }

namespace {

// parent * own for a node's own transform {sx, 0, 0, sy, tx, ty}, without the products by its
// zeros, which the general multiply adds as zeros: the same values, at every node every frame.
Affine underParent(const Affine& p, const Affine& own) {
    return {p.a * own.a, p.b * own.a, p.c * own.d, p.d * own.d, p.a * own.tx + p.c * own.ty + p.tx,
            p.b * own.tx + p.d * own.ty + p.ty};
}

}  // namespace

Affine Node::nodeToWorld() const {
    Affine t = nodeToParent();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParent() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return nodeToWorld().inverse().apply(worldPoint); }

Rect Node::boundingBox() const { return transformRect(nodeToParent(), {{0, 0}, contentSize_}); }

void Node::adopt(std::unique_ptr<Node> child, int z) {
    if (!child || child->parent_) return;
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = nextArrival();
    Node* raw = child.get();
    children_.push_back(std::move(child));
    sortChildren();
    if (running_) raw->onEnter();
}

void Node::sortChildren() {
    // Arrivals are unique, so (z, arrival) orders siblings totally and a plain sort gives
    // the stable order without the buffer a stable sort allocates.
    std::sort(children_.begin(), children_.end(),
              [](const auto& a, const auto& b) { return siblingBefore(*a, *b); });
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    sortChildren();
}

Node* Node::findChild(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::onEnter() {
    running_ = true;
    if (parent_) services_ = parent_->services_;
    if (services_)
        for (auto& l : listeners_) services_->listenerRegistry().listenerJoined(*l, *this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onExit() {
    running_ = false;
    leaveRegistry();
    services_ = nullptr;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

void Node::leaveRegistry() {
    if (services_ && !listeners_.empty()) services_->listenerRegistry().targetLeft(*this);
}

void Node::addListener(std::unique_ptr<Listener> listener) {
    if (!listener) return;
    Listener& added = *listener;
    listeners_.push_back(std::move(listener));
    if (running_ && services_) services_->listenerRegistry().listenerJoined(added, *this);
}

void Node::runAction(std::unique_ptr<ActionBase> action) {
    if (!action) return;
    action->start(this);
    actions_.push_back(std::move(action));
}

void Node::stopAllActions() { actions_.clear(); }

std::vector<std::string> Node::describeActions() const {
    std::vector<std::string> out;
    for (const auto& a : actions_) out.push_back(a->describe());
    return out;
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay) {
    timers_.push_back({std::move(callback), delay > 0 ? delay : 0.0, 0.0});
}

void Node::stepActions(float dt) {
    // Index loop: an action may start or stop others on this node while it steps.
    std::size_t count = actions_.size();
    for (std::size_t i = 0; i < count && i < actions_.size(); ++i) {
        ActionBase* action = actions_[i].get();
        action->step(dt);
        if (i < actions_.size() && actions_[i].get() == action && action->isDone()) {
            actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
            --count;
        }
    }
}

void Node::stepTimers(float dt) {
    for (auto& t : timers_) t.elapsed += dt;
    // Fire due timers one by one; a callback may schedule new ones, which wait their turn.
    for (std::size_t i = 0; i < timers_.size();) {
        if (timers_[i].elapsed + kTimeEpsilon >= timers_[i].delay) {
            Timer due = std::move(timers_[i]);
            timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
            due.callback(static_cast<float>(due.elapsed));
        } else {
            ++i;
        }
    }
}

void Node::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!visible_) return;
    Affine toWorld = underParent(parentToWorld, nodeToParent());
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

bool drawsBefore(const Node& a, const Node& b) {
    // Lift the deeper node to the other's depth, remembering the child it came up through.
    const Node* x = &a;
    const Node* y = &b;
    const Node* xChild = nullptr;
    const Node* yChild = nullptr;
    int dx = depthOf(a), dy = depthOf(b);
    for (; dx > dy; --dx) xChild = std::exchange(x, x->parent());
    for (; dy > dx; --dy) yChild = std::exchange(y, y->parent());
    if (x == y) {
        // One is the other's ancestor: children below zero come before their parent.
        if (xChild) return xChild->zOrder() < 0;
        if (yChild) return yChild->zOrder() >= 0;
        return false;
    }
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->parent() && siblingBefore(*x, *y);
}

const Node& rootOf(const Node& node) {
    const Node* n = &node;
    while (n->parent()) n = n->parent();
    return *n;
}

}  // namespace engine

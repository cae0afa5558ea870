#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

// Order of arrival across the whole process, so ties between siblings keep the order in
// which they were added.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// Timers compare accumulated frame time against their delay; sums of 1/60 s steps fall a
// hair short of round delays, which would push every callback one frame late.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

Node::Node() = default;
Node::~Node() = default;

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
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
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
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onExit() {
    running_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

void Node::runAction(std::unique_ptr<Action> action) {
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
        Action* action = actions_[i].get();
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

void forEachInDrawOrder(Node& root, const std::function<void(Node&)>& visit) {
    const auto& kids = root.children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) forEachInDrawOrder(*kids[i], visit);
    visit(root);
    for (; i < kids.size(); ++i) forEachInDrawOrder(*kids[i], visit);
}

}  // namespace engine

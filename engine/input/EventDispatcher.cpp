/*
 * Each event walks the scene afresh, so there is no separate list of listeners to keep in step
 * with it. The start of a touch records in claims_, under the touch's id, the listeners that
 * accepted it. Its moves and end look up that record and match it against a new walk before
 * calling anyone, and the end removes it.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void EventDispatcher::addListener(std::unique_ptr<Listener> listener, Node* target) {
    if (listener && target) target->listeners().push_back(std::move(listener));
}

void EventDispatcher::pauseListenersFor(Node* target) {
    if (target)
        for (auto& l : target->listeners()) l->setPaused(true);
}

void EventDispatcher::resumeListenersFor(Node* target) {
    if (target)
        for (auto& l : target->listeners()) l->setPaused(false);
}

template <class T>
std::vector<T*> EventDispatcher::collect() const {
    std::vector<T*> found;
    if (!root_) return found;
    // Draw order runs back to front, so the nodes are gathered first and then read in reverse.
    // Listeners on one node keep the order they were added in.
    std::vector<Node*> order;
    forEachInDrawOrder(*root_, [&](Node& n) {
        if (n.isRunning()) order.push_back(&n);
    });
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (auto& l : (*it)->listeners())
            if (auto* typed = dynamic_cast<T*>(l.get())) found.push_back(typed);
    return found;
}

// The stored pointers are compared, not dereferenced; the ones returned come from the fresh walk,
// in its present order.
std::vector<TouchListener*> EventDispatcher::claimantsOf(int touchId) const {
    std::vector<TouchListener*> result;
    auto claim = claims_.find(touchId);
    if (claim == claims_.end()) return result;
    // Only listeners still in the running scene: a claimant's node may be gone by now.
    for (TouchListener* live : collect<TouchListener>())
        if (std::find(claim->second.begin(), claim->second.end(), live) != claim->second.end() &&
            !live->isPaused())
            result.push_back(live);
    return result;
}

void EventDispatcher::touchBegan(const Touch& touch) {
    // Erased before the enabled check, so a reused id cannot inherit the claimants of an earlier
    // touch even when this start is dropped.
    claims_.erase(touch.id());
    if (!enabled_) return;
    std::vector<TouchListener*> claimed;
    for (TouchListener* l : collect<TouchListener>()) {
        if (l->isPaused() || !l->onBegan) continue;
        if (l->onBegan(touch)) {
            claimed.push_back(l);
            if (l->swallowTouches) break;
        }
    }
    if (!claimed.empty()) claims_[touch.id()] = std::move(claimed);
}

void EventDispatcher::touchMoved(const Touch& touch) {
    if (!enabled_) return;
    for (TouchListener* l : claimantsOf(touch.id()))
        if (l->onMoved) l->onMoved(touch);
}

void EventDispatcher::touchEnded(const Touch& touch) {
    std::vector<TouchListener*> targets = enabled_ ? claimantsOf(touch.id()) : std::vector<TouchListener*>{};
    // The claim goes before the callbacks run, and also while input is off, so no entry outlives
    // its touch.
    claims_.erase(touch.id());
    for (TouchListener* l : targets)
        if (l->onEnded) l->onEnded(touch);
}

void EventDispatcher::keyPressed(KeyCode key) {
    if (!enabled_) return;
    for (KeyListener* l : collect<KeyListener>())
        if (!l->isPaused() && l->onPressed) l->onPressed(key);
}

void EventDispatcher::keyReleased(KeyCode key) {
    if (!enabled_) return;
    for (KeyListener* l : collect<KeyListener>())
        if (!l->isPaused() && l->onReleased) l->onReleased(key);
}

}  // namespace engine

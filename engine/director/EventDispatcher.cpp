/*
 * Keeps the registered touch and key listeners and, for an event, sorts those whose nodes hang
 * under the root into a kept list, front-most first, then calls them by index. The listeners whose
 * onBegan returns true claim the touch, and its moves and end go to those claimants alone. A
 * callback may take nodes out of the scene in mid-event, so targetLeft edits the registry, the
 * claims and the lists being walked.
 */
#include "engine/director/EventDispatcher.h"

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

void EventDispatcher::addListener(std::unique_ptr<Listener> listener, Node* target) {
    // With either one null nothing is registered, and a listener that was passed in is destroyed
    // on return.
    if (listener && target) target->addListener(std::move(listener));
}

void EventDispatcher::pauseListenersFor(Node* target) {
    if (target)
        for (const auto& l : target->listeners()) l->setPaused(true);
}

void EventDispatcher::resumeListenersFor(Node* target) {
    if (target)
        for (const auto& l : target->listeners()) l->setPaused(false);
}

void EventDispatcher::listenerJoined(Listener& listener, Node& target) {
    // The kind was fixed when the listener was made, so these casts cannot be wrong.
    switch (listener.kind()) {
        case ListenerKind::Touch:
            touches_.push_back({static_cast<TouchListener*>(&listener), &target});
            break;
        case ListenerKind::Key:
            keys_.push_back({static_cast<KeyListener*>(&listener), &target});
            break;
    }
}

// Registry and claims lose the node's entries outright, but the two order lists only get a null
// listener: the event loops walk them by index, and an erase would shift the rest and make a loop
// skip one.
void EventDispatcher::targetLeft(Node& target) {
    auto isGone = [&target](const auto& entry) { return entry.target == &target; };
    std::erase_if(touches_, isGone);
    std::erase_if(keys_, isGone);
    for (auto& [id, claimants] : claims_) std::erase_if(claimants, isGone);
    // An event in progress passes them by from here on.
    for (auto& e : touchOrder_)
        if (isGone(e)) e.listener = nullptr;
    for (auto& e : keyOrder_)
        if (isGone(e)) e.listener = nullptr;
}

bool EventDispatcher::hears(const Node& target) const {
    return root_ && target.isRunning() && &rootOf(target) == root_;
}

template <class T>
void EventDispatcher::sortForEvent(const std::vector<Entry<T>>& registered, std::vector<Entry<T>>& out) const {
    // Insertion into a kept list: a handful of listeners, no allocation once it has grown,
    // and stable, so the listeners of one node keep the order they were added in.
    out.clear();
    for (const Entry<T>& entry : registered) {
        if (!hears(*entry.target)) continue;
        // Stops at the first node drawn before, and so behind, this one. With B drawn before C,
        // registering B1, C, B2 gives [B1], then [C, B1], then [C, B1, B2]: equal nodes are passed
        // over, which keeps B1 ahead of B2.
        auto at = out.begin();
        while (at != out.end() && !drawsBefore(*at->target, *entry.target)) ++at;
        out.insert(at, entry);
    }
}

void EventDispatcher::sortClaimantsOf(int touchId) {
    touchOrder_.clear();
    auto claim = claims_.find(touchId);
    if (claim == claims_.end()) return;
    sortForEvent(claim->second, touchOrder_);
    std::erase_if(touchOrder_, [](const Entry<TouchListener>& e) { return e.listener->isPaused(); });
}

void EventDispatcher::touchBegan(const Touch& touch) {
    claims_.erase(touch.id());
    if (!enabled_) return;
    sortForEvent(touches_, touchOrder_);
    std::vector<Entry<TouchListener>> claimed;
    for (std::size_t i = 0; i < touchOrder_.size(); ++i) {
        TouchListener* l = touchOrder_[i].listener;
        if (!l || l->isPaused() || !l->onBegan) continue;
        // Read before the call, because onBegan may remove the node that owns this listener; l is
        // not used after it.
        bool swallows = l->swallowTouches;
        if (!l->onBegan(touch)) continue;
        // Its node may have left inside onBegan; then it claims nothing.
        if (touchOrder_[i].listener) claimed.push_back(touchOrder_[i]);
        if (swallows) break;
    }
    if (!claimed.empty()) claims_[touch.id()] = std::move(claimed);
}

void EventDispatcher::touchMoved(const Touch& touch) {
    if (!enabled_) return;
    sortClaimantsOf(touch.id());
    for (std::size_t i = 0; i < touchOrder_.size(); ++i) {
        TouchListener* l = touchOrder_[i].listener;
        if (l && l->onMoved) l->onMoved(touch);
    }
}

void EventDispatcher::touchEnded(const Touch& touch) {
    if (enabled_)
        sortClaimantsOf(touch.id());
    else
        touchOrder_.clear();
    // touchOrder_ holds copies of the claimants, so the claim can go before the callbacks run.
    // With input off it goes as well, and no onEnded is called.
    claims_.erase(touch.id());
    for (std::size_t i = 0; i < touchOrder_.size(); ++i) {
        TouchListener* l = touchOrder_[i].listener;
        if (l && l->onEnded) l->onEnded(touch);
    }
}

void EventDispatcher::keyPressed(KeyCode key) {
    if (!enabled_) return;
    sortForEvent(keys_, keyOrder_);
    for (std::size_t i = 0; i < keyOrder_.size(); ++i) {
        KeyListener* l = keyOrder_[i].listener;
        // Pausing is checked again for each listener, since an earlier callback may have paused a
        // later one.
        if (l && !l->isPaused() && l->onPressed) l->onPressed(key);
    }
}

void EventDispatcher::keyReleased(KeyCode key) {
    if (!enabled_) return;
    sortForEvent(keys_, keyOrder_);
    for (std::size_t i = 0; i < keyOrder_.size(); ++i) {
        KeyListener* l = keyOrder_[i].listener;
        if (l && !l->isPaused() && l->onReleased) l->onReleased(key);
    }
}

}  // namespace engine

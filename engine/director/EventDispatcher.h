// EventDispatcher: hands the host's touches and keys to the listeners of the running scene.
//
// Usage: addListener(std::move(listener), node) gives the listener to the node; from the
// moment the node is part of the running scene it is in the dispatcher's registry (nodes
// join and leave it themselves as they enter and exit, see NodeServices). Each event goes
// to the registered listeners of its kind, front-most node first by the drawing order at
// that moment; listeners of one node in the order they were added. Nodes outside the
// root the director set are skipped. pauseListenersFor(node) / resumeListenersFor(node) act
// on the listeners registered for exactly that node, not its children. The director feeds
// it touches in design points and shuts input off while a transition runs: touches that
// begin then are dropped with their moves and end, and nothing is queued. A touch's
// claimants that leave the scene before it ends hear nothing more of it.
// The lists an event is sorted into are kept and reused, so input allocates only for
// claims and when more listeners register than ever before.
// Does not: own listeners (their nodes do), keep pointers to nodes that left, or take
// events from inside a listener (a listener must not feed the dispatcher).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/input/Listeners.h"
#include "engine/scene/NodeServices.h"

namespace engine {

class Node;

class EventDispatcher final : public ListenerRegistry {
public:
    void addListener(std::unique_ptr<Listener> listener, Node* target);
    void pauseListenersFor(Node* target);
    void resumeListenersFor(Node* target);

    void setRoot(Node* root) { root_ = root; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    void listenerJoined(Listener& listener, Node& target) override;
    void targetLeft(Node& target) override;
    // Registered listeners of each kind, running or not, for tests.
    std::size_t touchListenerCount() const { return touches_.size(); }
    std::size_t keyListenerCount() const { return keys_.size(); }

private:
    template <class T>
    struct Entry {
        T* listener;  // null once its node left during the event
        Node* target;
    };
    template <class T>
    void sortForEvent(const std::vector<Entry<T>>& registered, std::vector<Entry<T>>& out) const;
    bool hears(const Node& target) const;
    void sortClaimantsOf(int touchId);

    Node* root_ = nullptr;
    bool enabled_ = true;
    std::vector<Entry<TouchListener>> touches_;
    std::vector<Entry<KeyListener>> keys_;
    // The listeners the event in progress goes to, front-most first.
    std::vector<Entry<TouchListener>> touchOrder_;
    std::vector<Entry<KeyListener>> keyOrder_;
    std::map<int, std::vector<Entry<TouchListener>>> claims_;
};

}  // namespace engine

// EventDispatcher: hands the host's touches and keys to the listeners of the running scene.
//
// Usage: addListener(std::move(listener), node) registers a listener at the node's place in
// the scene (front-most first). pauseListenersFor(node) / resumeListenersFor(node) act on
// the listeners registered for exactly that node, not its children. The director feeds it
// touches in design points and shuts input off while a transition runs: touches that begin
// then are dropped with their moves and end, and nothing is queued.
// Does not: own listeners (their nodes do) or keep pointers across scene changes.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/input/Listeners.h"

namespace engine {

class Node;

class EventDispatcher {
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

private:
    // Listeners of running nodes, front-most node first.
    template <class T>
    std::vector<T*> collect() const;
    std::vector<TouchListener*> claimantsOf(int touchId) const;

    Node* root_ = nullptr;
    bool enabled_ = true;
    std::map<int, std::vector<TouchListener*>> claims_;
};

}  // namespace engine

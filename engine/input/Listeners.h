// Touch and key listeners: how a node hears input.
//
// Usage: make a TouchListener, set its callbacks, and give it to a node with
// node->addListener(std::move(listener)) (the director's event dispatcher's
// addListener(std::move(listener), node) does the same). Touches go one at a time to the
// listeners of the running scene, front-most node first: began() returns true to claim the
// touch, and only claimants hear its moves and its end. A swallowing listener that claims
// a touch hides it from the listeners behind it. Key listeners hear every key of the
// running scene. A listener lives as long as its node. kind() says which of the two a
// Listener is, so the dispatcher files it without a cast. These are plain values: nothing
// here knows nodes or the dispatcher.
// Does not: deliver multi-touch sets, gestures, or text input.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {

// Key codes the engine gives; the device's back key is the escape key.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Enter = 35,
    Space = 59,
    Other = 1000,
};

class Touch {
public:
    Touch(int id, Vec2 viewPoint, Vec2 glPoint) : id_(id), view_(viewPoint), gl_(glPoint) {}
    int id() const { return id_; }
    // Pixels of the view, origin at the top left, as the host reported them.
    Vec2 locationInView() const { return view_; }
    // Design points, origin at the bottom left (the director's conversion of the above).
    Vec2 location() const { return gl_; }

private:
    int id_;
    Vec2 view_;
    Vec2 gl_;
};

enum class ListenerKind { Touch, Key };

class Listener {
public:
    virtual ~Listener() = default;
    ListenerKind kind() const { return kind_; }
    bool isPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

protected:
    explicit Listener(ListenerKind kind) : kind_(kind) {}

private:
    ListenerKind kind_;
    bool paused_ = false;
};

class TouchListener final : public Listener {
public:
    TouchListener() : Listener(ListenerKind::Touch) {}
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    bool swallowTouches = false;
};

class KeyListener final : public Listener {
public:
    KeyListener() : Listener(ListenerKind::Key) {}
    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;
};

}  // namespace engine

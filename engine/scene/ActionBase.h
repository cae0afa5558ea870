// ActionBase: what a node needs of a thing it does over time - start it on the node, step it
// with the frame's time, know when it is done, describe it for scene dumps.
//
// Usage: every real action is built on this in engine/action/ (MoveTo, Sequence, ...); a
// node owns the actions it runs (Node::runAction) and steps them while it is part of the
// running scene. Declared here so that nodes need not know any kind of action.
// Does not: know what an action changes, clone, or run without a node.
#pragma once

#include <string>

namespace engine {

class Node;

class ActionBase {
public:
    virtual ~ActionBase() = default;
    virtual void start(Node* target) = 0;
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Short description for scene dumps, e.g. "moveTo(384,480,1)".
    virtual std::string describe() const = 0;
};

}  // namespace engine

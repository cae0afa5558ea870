// Scene and Layer: the root of what the director shows, and the game's screen classes.
//
// Usage: a Scene is the root node the director runs; the game derives one Layer class per
// screen, adds it to a Scene, and fills it in its set-up. A layer covers the visible area
// with its origin at the bottom left, so its coordinates are design points.
// className() and dumpMembers() let scene dumps show which screen runs and its state.
// Does not: draw anything itself.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    const char* kind() const override { return "scene"; }
};

using MemberList = std::vector<std::pair<std::string, std::int64_t>>;

class Layer : public Node {
public:
    const char* kind() const override { return "layer"; }
    // The engine layer's own set-up; a derived screen runs it first in its own set-up.
    virtual bool init();
    virtual const char* className() const { return "Layer"; }
    // Integer members worth showing in a dump, in declaration order.
    virtual MemberList dumpMembers() const { return {}; }
};

}  // namespace engine

// ScriptNodes: where a script's `tap NAME` (and `down NAME`, `up NAME`) touches - the centre
// of the bounding box of the running scene's node of that name (the names a scene dump
// shows, nested nodes such as a menu's items included), in screen pixels.
//
// Usage:
//     NodePoint at = nodePoint(director, "playButton");
//     if (!at.ok()) return at.error;        // "no node \"x\" on the screen", ...
//     target.touchDown(at.pixel.x, at.pixel.y);
// A name no node of the running scene has, one that two nodes have, a node hidden (it or a
// parent invisible), a centre outside the visible area (off stage) and a scene change still
// running are errors: each names the node, and none touches anything.
// Does not: wait for a node to come on stage (the script's waits do that).
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/director/Director.h"

namespace runner {

struct NodePoint {
    engine::Vec2 pixel;  // screen pixels, origin top left
    std::string error;   // empty when the node can be touched
    bool ok() const { return error.empty(); }
};

NodePoint nodePoint(const engine::Director& director, const std::string& name);

}  // namespace runner

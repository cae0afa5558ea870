/*
 * Turns a node's name into the screen pixel at its centre, or into an error saying why it cannot
 * be touched. nodePoint gathers the matches under the running scene, insists on exactly one, then
 * checks visibility and position before converting the stage point to pixels.
 */
#include "apps/runner/ScriptNodes.h"

#include <cstdio>
#include <vector>

namespace runner {
namespace {

// Searches depth first below node without testing node itself, so the scene's own name is not a
// match. Hidden nodes are collected too and count as duplicates.
void collect(const engine::Node& node, const std::string& name, std::vector<const engine::Node*>& found) {
    for (const auto& child : node.children()) {
        if (child->name() == name) found.push_back(child.get());
        collect(*child, name, found);
    }
}

bool shown(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

std::string point(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

}  // namespace

NodePoint nodePoint(const engine::Director& director, const std::string& name) {
    NodePoint at;
    const engine::Scene* scene = director.runningScene();
    if (!scene) return {{}, "no scene is running to find node " + quoted(name) + " in"};
    if (director.isInTransition())
        return {{}, "node " + quoted(name) + ": the scene is changing (input is off until the fade ends)"};
    std::vector<const engine::Node*> found;
    collect(*scene, name, found);
    if (found.empty()) return {{}, "no node " + quoted(name) + " on the screen"};
    if (found.size() > 1) return {{}, std::to_string(found.size()) + " nodes are named " + quoted(name)};
    const engine::Node& node = *found.front();
    if (!shown(node)) return {{}, "node " + quoted(name) + " is hidden"};
    engine::Rect box = node.boundingBox();
    engine::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    // The box is in the parent's space: one at (100, 200) sized 80 x 40 has centre (140, 220),
    // which a parent merely shifted by (10, 0) puts at (150, 220) on the stage.
    if (const engine::Node* parent = node.parent()) centre = parent->nodeToWorld().apply(centre);
    engine::Size stage = director.sceneSize();
    if (!(engine::Rect{{0, 0}, stage}.containsPoint(centre)))
        return {{}, "node " + quoted(name) + " is off stage (its centre at " + point(centre) + ", the stage " +
                        point({stage.width, stage.height}) + ")"};
    at.pixel = director.convertToView(centre);
    return at;
}

}  // namespace runner

/*
 * Writes one JSON object describing the director's current frame, the caller's state values and
 * the running scene. dumpScene emits the general figures first, then the scene's class and
 * members, taken from its first layer, and last the node tree through writeNode. One JsonWriter is
 * passed down throughout, so each begin call must be matched by its end before the next key of the
 * enclosing object.
 */
#include "engine/debug/SceneDump.h"

#include "engine/base/Json.h"
#include "engine/director/Director.h"

namespace engine {
namespace {

// Calls itself for the children, so a node's whole subtree is nested inside its own object, in the
// order children() gives.
void writeNode(JsonWriter& w, const Node& n) {
    w.beginObject();
    w.key("name"); w.value(n.name());
    w.key("kind"); w.value(n.kind());
    w.key("picture"); w.value(n.picture());
    w.key("x"); w.value(n.position().x);
    w.key("y"); w.value(n.position().y);
    w.key("scaleX"); w.value(n.scaleX());
    w.key("scaleY"); w.value(n.scaleY());
    w.key("z"); w.value(n.zOrder());
    w.key("arrival"); w.value(n.arrival());
    w.key("visible"); w.value(n.isVisible());
    w.key("opacity"); w.value(static_cast<int>(n.opacity()));
    Rect box = n.boundingBox();
    w.key("box");
    w.beginArray();
    // Two corners, not a corner and a size: a box 30 wide starting at x 10 has 10 as its first
    // number and 40 as its third.
    w.value(box.minX()); w.value(box.minY()); w.value(box.maxX()); w.value(box.maxY());
    w.endArray();
    w.key("actions");
    w.beginArray();
    for (const std::string& a : n.describeActions()) w.value(a);
    w.endArray();
    w.key("children");
    w.beginArray();
    for (const auto& c : n.children()) writeNode(w, *c);
    w.endArray();
    w.endObject();
}

// Looks at direct children only; a layer nested deeper is not found, and the result is then null.
const Layer* firstLayer(const Scene& scene) {
    for (const auto& c : scene.children())
        if (auto* layer = dynamic_cast<const Layer*>(c.get())) return layer;
    return nullptr;
}

}  // namespace

std::string dumpScene(const Director& director, const MemberList& state) {
    JsonWriter w;
    w.beginObject();
    w.key("frame"); w.value(director.frame());
    w.key("frames_drawn"); w.value(director.framesDrawn());
    w.key("t"); w.value(director.time());
    w.key("fill_screens"); w.value(director.lastDrawn().fillScreens);
    w.key("texture_bytes"); w.value(director.lastDrawn().textureBytes);
    Size visible = director.visibleSize();
    w.key("visibleSize");
    w.beginArray(); w.value(visible.width); w.value(visible.height); w.endArray();
    // What the running scene was laid out for; another size than visibleSize's after the
    // frame changed shape under it (the scene is then shown fitted, with bars).
    Size laidOut = director.sceneSize();
    w.key("sceneSize");
    w.beginArray(); w.value(laidOut.width); w.value(laidOut.height); w.endArray();
    w.key("state");
    w.beginObject();
    for (const auto& [name, value] : state) { w.key(name); w.value(value); }
    w.endObject();
    w.key("scene");
    const Scene* scene = director.runningScene();
    if (!scene) {
        // The key is already written and needs a value, so a director without a running scene
        // gives an explicit null.
        w.null();
    } else {
        const Layer* layer = firstLayer(*scene);
        w.beginObject();
        w.key("class"); w.value(layer ? layer->className() : "Scene");
        w.key("transition"); w.value(director.isInTransition());
        w.key("members");
        w.beginObject();
        // Without a layer the members object is still written, but empty, so readers find the same
        // keys either way.
        if (layer)
            for (const auto& [name, value] : layer->dumpMembers()) { w.key(name); w.value(value); }
        w.endObject();
        w.key("nodes");
        w.beginArray();
        // The list starts at the scene's children; the scene itself gets no node entry.
        for (const auto& c : scene->children()) writeNode(w, *c);
        w.endArray();
        w.endObject();
    }
    w.endObject();
    return w.str();
}

}  // namespace engine

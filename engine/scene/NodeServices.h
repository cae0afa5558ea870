// NodeServices: what nodes need from the engine that runs them - pictures, files, the
// visible size, and the registry their listeners join - without knowing that engine.
//
// Usage: the engine implements NodeServices and installs itself with setCurrent() for as
// long as it lives. A node reaches its services through Node::services(): while it is part
// of a running scene, those of the director that runs it (the director hands them to the
// scene, children take them from their parent as they enter); before that, current(), so
// that Sprite::create("home.png") finds its picture as soon as it is made. A node that
// enters a running scene registers its listeners with listenerRegistry() and leaves it
// when it exits. Without an engine there are no services: sprites stay empty, emitters
// draw nothing, and listeners register nowhere.
// Does not: own anything, or outlive the engine that installed it.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class FileSystem;
class Listener;
class Node;
class TextureCache;

// Keeps the listeners of running nodes, for the dispatcher that feeds them input.
class ListenerRegistry {
public:
    // `listener`, owned by `target`, hears input from now on while `target` runs.
    virtual void listenerJoined(Listener& listener, Node& target) = 0;
    // Every listener of `target` is forgotten, claims on touches included.
    virtual void targetLeft(Node& target) = 0;

protected:
    ~ListenerRegistry() = default;
};

class NodeServices {
public:
    virtual TextureCache& textures() = 0;
    virtual FileSystem& files() = 0;
    virtual Size visibleSize() const = 0;
    virtual ListenerRegistry& listenerRegistry() = 0;

    // The services of the engine that lives now, or null.
    static NodeServices* current();
    static void setCurrent(NodeServices* services);
    // Takes `services` away only if it is the installed one, so an older engine that dies
    // late leaves a newer one in place.
    static void clearCurrent(NodeServices* services);

protected:
    ~NodeServices() = default;
};

}  // namespace engine

// SceneDump: the running scene as JSON, for the headless runner, tests and people.
//
// Usage: dumpScene(director, extraState) returns one JSON object: frame, game time, visible
// size, the size the running scene was laid out for (sceneSize), the caller's process state (the game's integers), and the scene - the class of its
// layer, whether a transition runs, the layer's integer members and the node tree with
// every node's name, kind, picture, position, scale, z-order, arrival, visibility,
// opacity, bounding box (parent's coordinates) and running actions.
// During a transition the scene shown is the incoming one.
// Does not: write files (the caller does) or read anything back.
#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class Director;

std::string dumpScene(const Director& director, const MemberList& state);

}  // namespace engine

// QuadCapture: the quads a scene submits in one visit, in drawing order, taken with a renderer
// that only remembers them - so a benchmark can hand exactly the engine's sprites to another
// renderer.
//
// Usage:
//     std::vector<CapturedQuad> quads = captureQuads(*director.runningScene());
// Does not: draw, load textures, or see what a node draws outside appendQuad().
#pragma once

#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/scene/Node.h"

namespace bench {

struct CapturedQuad {
    engine::TextureId texture;
    engine::BlendMode blend;
    engine::Quad quad;
};

// As rectangles: every picture's quad, its mesh left aside (the floor rebuilds pictures from them).
std::vector<CapturedQuad> captureQuads(engine::Node& root);

// The screens of a `view` (points) that the triangles one visit sends cover, each cut to the
// view: what the frame fills, overdraw counted, with meshes and culling as the engine sends them.
double fillScreens(engine::Node& root, engine::Size view);

}  // namespace bench

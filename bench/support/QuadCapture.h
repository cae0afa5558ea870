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

std::vector<CapturedQuad> captureQuads(engine::Node& root);

}  // namespace bench

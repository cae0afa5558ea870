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

// The screens of a `view` (points) that one visit's triangles fill, overdraw counted, with
// meshes, culling and opaque parts as the engine sends them to Gles2Renderer. What the GPU's
// depth test rejects before shading cannot be timed apart here, so it is counted from the
// geometry: `screens` is the opaque parts' triangles as sent (each less what nearer ones
// cover, see OpaqueCut) cut to the view, all of them (as if none were rejected by another
// in front), plus the cells (the view's points, sampled at
// their centres as a rasterizer samples pixels) of the blended quads that no opaque part
// in front of them covers; `earlyRejected` counts the opaque parts too only where none
// nearer covers them, as drawing them front to back lets the depth test do; `allBlended`
// is every quad cut to the view, what drawing every quad blended (no depth test) fills;
// `rasterized` is every triangle sent, opaque and blended (after BlendedCut), cut to the
// view, whether or not the depth test then rejects its fragments.
struct Fill {
    double screens = 0, earlyRejected = 0, allBlended = 0, opaqueScreens = 0, rasterized = 0;
};
Fill fill(engine::Node& root, engine::Size view);

}  // namespace bench

// FloorRenderer: the least a GLES 2 renderer can do for a scene of sprites - the floor the
// engine's frame is measured against. All sprites come from one atlas texture; each frame it
// writes their vertices into one buffer, uploads it and draws them with one call, written by
// hand on the same context the engine uses.
//
// Usage:
//     FloorScene scene = buildFloorScene(captureQuads(*director.runningScene()), pagePixels);
//     FloorRenderer floor(scene, {.framebuffer = fbo, .frame = ..., .view = ..., .projection = ...});
//     floor.drawFrame();   // same picture as the engine's frame, one draw call
// buildFloorScene() repacks the pixels under every captured quad (with a 2-texel border, so
// filtering reads what it did in the engine's atlas) into one new atlas - upright (a picture
// lying on its side in the engine's page is turned back) or as the page has them - and keeps
// each sprite's corners, colour and blend. floorSceneOnPages() keeps the engine's own textures and
// texture coordinates instead and draws one call per run of a texture - the engine's GL work
// without the engine - which needs the renderer's texture ids to be GL texture names, as the
// GLES 2 renderer's are.
// Does not: update anything, sort, or change state the engine needs (it sets its own).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/QuadCapture.h"
#include "engine/image/Image.h"

namespace bench {

struct FloorSprite {
    float x, y;        // bottom-left corner, points
    float ax, ay;      // along the bottom edge, to the bottom-right corner
    float bx, by;      // up the left edge, to the top-left corner
    float u[4], v[4];  // corners bottom-left, bottom-right, top-left, top-right
    std::uint8_t r, g, b, a;
};

// Sprites from `firstSprite` up to the next run's drawn from one texture with one call.
struct FloorRun {
    unsigned texture;  // a GL texture name; 0 is the scene's own atlas
    std::size_t firstSprite;
};

struct FloorScene {
    engine::Image atlas;  // empty when every run names a texture of its own
    std::vector<FloorSprite> sprites;
    std::vector<FloorRun> runs;
    engine::BlendMode blend;
    std::string error;  // empty when every quad could be placed
};

// How the floor's atlas holds a picture that lies on its side in the engine's page.
enum class FloorPictures {
    upright,    // turned back: the tight atlas of upright pictures a hand-written renderer would pack
    asOnPages,  // as the engine's page has it: the same texels in the same order, only packed tight
};

// `pixelsOf` gives the picture behind a texture id, or null.
FloorScene buildFloorScene(const std::vector<CapturedQuad>& quads,
                           const std::function<const engine::Image*(engine::TextureId)>& pixelsOf,
                           FloorPictures pictures = FloorPictures::upright);
FloorScene floorSceneOnPages(const std::vector<CapturedQuad>& quads);

struct FloorTarget {
    unsigned framebuffer = 0;
    engine::Viewport frame;  // cleared whole
    engine::Viewport view;   // where the projection lands
    float projectionWidth = 0, projectionHeight = 0;
};

class FloorRenderer {
public:
    FloorRenderer(const FloorScene& scene, FloorTarget target);
    ~FloorRenderer();
    FloorRenderer(const FloorRenderer&) = delete;
    FloorRenderer& operator=(const FloorRenderer&) = delete;

    const std::string& error() const { return error_; }
    void drawFrame();
    std::uint64_t drawCallCount() const { return draws_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };

    std::vector<FloorSprite> sprites_;
    std::vector<FloorRun> runs_;
    engine::BlendMode blend_;
    FloorTarget target_;
    std::vector<Vertex> vertices_;
    unsigned program_ = 0, texture_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    int projection_ = -1;
    std::uint64_t draws_ = 0;
    std::string error_;
};

}  // namespace bench

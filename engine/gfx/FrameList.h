// FrameList: one frame as a value - what the engine asked to be drawn into one target, in
// order: the target bound, viewports, projections, clears, runs of quads with their texture
// and blend mode, and the opaque parts of pictures in their place among the quads.
//
// Usage: FrameWriter writes it as the director draws; StillScreen compares it with the last
// one drawn; FramePlanner cuts it into batches; a RenderDevice draws it with that plan.
// Two lists are the same frame when their commands and the vertices those use are the same
// bytes. Texture contents are no part of it.
// Vertices are room that is reused from frame to frame: only the first quads() * 4 (and
// opaqueQuads() * 4) are the frame's.
// Does not: know about GL, nodes or textures' contents.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/Renderer.h"

namespace engine {

// One call of a frame, in words: compared with memcmp, so every byte is set.
struct FrameCommand {
    enum class Op : std::uint32_t { BindTarget, Viewport, Projection, Clear, Flush, Quads, OpaqueQuads };
    Op op;
    // BindTarget: target. Viewport: x, y, width, height. Projection: width, height (float
    // bits). Clear: r, g, b, a (float bits). Quads: texture, blend source, blend
    // destination, first quad, quads. OpaqueQuads: texture, quads before it, 0, first opaque
    // quad, opaque quads.
    std::uint32_t word[5];
};

struct FrameList {
    std::vector<FrameCommand> commands;
    std::vector<QuadVertex> vertices;        // the quads', four corners each
    std::vector<QuadVertex> opaqueVertices;  // the opaque parts', four corners each
    std::uint32_t quads = 0;
    std::uint32_t opaqueQuads = 0;

    FrameList();
    // Empties it and keeps its room.
    void clear();
    bool uses(TextureId texture) const;
    const QuadVertex* quad(std::uint32_t i) const { return vertices.data() + std::size_t{i} * 4; }
    const QuadVertex* opaqueQuad(std::uint32_t i) const { return opaqueVertices.data() + std::size_t{i} * 4; }
    friend bool operator==(const FrameList& a, const FrameList& b);
};

// The float and integer words of a command.
std::uint32_t commandWord(float f);
float commandReal(std::uint32_t w);

}  // namespace engine

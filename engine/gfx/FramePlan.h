// FramePlan: how a device draws a FrameList - its state commands in order and, between
// them, batches: one upload of quads and one draw per run of texture and blend mode, after
// the batch's opaque parts where it has any (see FramePlanner).
//
// Usage: FramePlanner::plan() fills it; RenderDevice::draw() walks steps in order.
// Vertices come from the list itself (a batch not cut: list.quad(firstQuad) on) or from the
// plan's pieces (what the cuts left); depths, where a batch is depth tested, from depths.
// Does not: hold GL names or pointers into the list (it stays valid while the list does
// not change, and may be reused for the same frame drawn again).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/Renderer.h"

namespace engine {

struct PlannedDraw {
    TextureId texture;
    BlendMode blend;
    std::uint32_t first, quads;  // in the batch's uploaded quads
};

struct PlannedBatch {
    // The blended pass: `quads` quads from the list at firstQuad, or (cut) from pieces at
    // firstPiece; with the depth test, their depths from depths at blendedDepth (cut) or
    // by their place in the batch (not cut).
    bool cut = false;
    std::uint32_t firstQuad = 0, firstPiece = 0, quads = 0;
    std::uint32_t blendedDepth = 0;
    std::uint32_t firstDraw = 0, draws = 0;
    bool depthTested = false;
    // The opaque pass, front to back, before the blended one: `opaquePieces` pieces from
    // pieces at firstOpaquePiece, of one texture, their depths at opaqueDepth (depth tested).
    TextureId opaqueTexture = 0;
    std::uint32_t firstOpaquePiece = 0, opaquePieces = 0;
    std::uint32_t opaqueDepth = 0;
};

struct PlanStep {
    bool batch;            // else a state command
    std::uint32_t index;   // into batches, or into the list's commands
};

struct FramePlan {
    std::vector<PlanStep> steps;
    std::vector<PlannedBatch> batches;
    std::vector<PlannedDraw> draws;
    std::vector<QuadVertex> pieces;  // four corners each
    std::vector<float> depths;       // one a vertex
    // The pixels the plan's quads and pieces cover, each as often as it is shaded (the
    // opaque pass and the blended one; clears not counted): what the frame costs in fill.
    double filledPixels = 0;
    // Room for a busy frame up front, so that a frame whose cuts vary does not allocate.
    FramePlan() {
        steps.reserve(64);
        batches.reserve(16);
        draws.reserve(256);
        pieces.reserve(std::size_t{4096} * 4);
        depths.reserve(std::size_t{4096} * 4);
    }
    void clear() {
        steps.clear();
        batches.clear();
        draws.clear();
        pieces.clear();
        depths.clear();
        filledPixels = 0;
    }
};

// Depths in clip space, 1 at the back (where the depth buffer is cleared to): the batch's
// quad i at 1 - (i + 1) steps, an opaque quad half a step in front of the last quad queued
// before it. Half a step is 2 levels of a 16-bit depth buffer, so the test tells them apart
// after any driver's rounding.
// 16-bit indices reach 65536 vertices: one batch holds at most 16384 quads.
inline constexpr std::uint32_t kMostBatchQuads = 16384;
inline constexpr float kDepthStep = 2.0f / static_cast<float>(kMostBatchQuads + 1);
inline float batchQuadDepth(std::size_t i) { return 1.0f - static_cast<float>(i + 1) * kDepthStep; }
inline float opaqueDepthAfter(std::uint32_t quadsBefore) {
    return 1.0f - (static_cast<float>(quadsBefore) + 0.5f) * kDepthStep;
}

}  // namespace engine

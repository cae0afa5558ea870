// FramePlanner: turns a FrameList into a FramePlan - no GL, so that what a device will draw
// can be checked anywhere.
//
// The quads between two state commands make a batch (at most kMostBatchQuads; more start
// another), drawn with one upload and one draw per run of texture and blend mode. Where the
// target has depth (RenderDevice::targetHasDepth), the opaque parts of the batch's first
// texture with any (at most kMostOpaqueQuads) go first: front to back, unblended, each at
// the depth just in front of the last quad queued before it; then the batch's quads back to
// front with the depth test, so that a fragment under an opaque part is not shaded (a depth
// test before shading, which every GPU does). Unblended is the same pixel: a fragment of full
// alpha under the normal blend replaces what lies under it. Where every opaque part is a
// rectangle on the screen, both passes are cut on the CPU first (OpaqueCut, BlendedCut): the
// opaque parts to what nearer ones leave, so each point gets one; the quads that are
// rectangles to what opaque parts in front of them leave, the others left out where one
// holds them whole. The depth test stays only for what the cut left whole over part of an
// opaque part.
//
// Usage:
//     FramePlanner planner;                       // keeps its room from frame to frame
//     planner.plan(list, device, plan);
//     device.draw(list, plan);
// Does not: allocate once warm, look at textures, or clip to the view.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/BlendedCut.h"
#include "engine/gfx/FrameList.h"
#include "engine/gfx/FramePlan.h"
#include "engine/gfx/OpaqueCut.h"

namespace engine {

class RenderDevice;

class FramePlanner {
public:
    // Opaque quads a batch draws first; past that they are left out (they only save fill).
    static constexpr std::uint32_t kMostOpaqueQuads = 1024;

    FramePlanner();
    void plan(const FrameList& list, const RenderDevice& device, FramePlan& plan);

private:
    struct Run {
        TextureId texture;
        BlendMode blend;
        std::uint32_t first;  // quad of the list
    };
    struct Part {
        std::uint32_t quad;   // opaque quad of the list
        std::uint32_t hides;  // quads of the batch before it
    };

    void addQuads(const FrameCommand& command, FramePlan& plan);
    void addOpaqueQuads(const FrameCommand& command);
    void endBatch(FramePlan& plan);
    void planOpaquePass(PlannedBatch& batch, FramePlan& plan);
    void planDraws(PlannedBatch& batch, FramePlan& plan);
    std::uint32_t uploadedQuadOf(const PlannedBatch& batch, std::uint32_t quad) const;
    // Adds the pixel area of `quads` quads to the plan's fill, at the viewport's scale.
    void addFill(const QuadVertex* quads, std::uint32_t count, FramePlan& plan) const;

    const FrameList* list_ = nullptr;
    bool depth_ = false;  // the bound target has depth
    int viewportWidth_ = 0, viewportHeight_ = 0;
    float projectionWidth_ = 0, projectionHeight_ = 0;
    std::uint32_t first_ = 0, quads_ = 0;  // the batch being gathered, in the list's quads
    std::vector<Run> runs_;
    std::vector<Part> parts_;  // in the order queued
    TextureId partTexture_ = 0;
    std::vector<QuadVertex> frontToBack_;
    std::vector<Cover> covers_;
    OpaqueCut opaqueCut_;
    BlendedCut blendedCut_;
};

}  // namespace engine

#include "engine/gfx/FramePlanner.h"

#include <algorithm>  // Required for: std::min
#include <cmath>      // Required for: std::abs

#include "engine/gfx/RenderDevice.h"

namespace engine {

FramePlanner::FramePlanner() {
    runs_.reserve(64);
    parts_.reserve(kMostOpaqueQuads);
    frontToBack_.reserve(std::size_t{kMostOpaqueQuads} * 4);
    covers_.reserve(kMostOpaqueQuads);
}

void FramePlanner::plan(const FrameList& list, const RenderDevice& device, FramePlan& plan) {
    plan.clear();
    list_ = &list;
    depth_ = device.targetHasDepth(0);
    viewportWidth_ = viewportHeight_ = 0;
    projectionWidth_ = projectionHeight_ = 0;
    first_ = quads_ = 0;
    runs_.clear();
    parts_.clear();
    for (std::uint32_t i = 0; i < list.commands.size(); ++i) {
        const FrameCommand& c = list.commands[i];
        switch (c.op) {
            case FrameCommand::Op::Quads: addQuads(c, plan); continue;
            case FrameCommand::Op::OpaqueQuads: addOpaqueQuads(c); continue;
            case FrameCommand::Op::Flush: endBatch(plan); continue;
            default: break;
        }
        // A state command ends the batch before it, which is drawn with the state it had.
        endBatch(plan);
        plan.steps.push_back({false, i});
        if (c.op == FrameCommand::Op::BindTarget) depth_ = device.targetHasDepth(c.word[0]);
        if (c.op == FrameCommand::Op::Viewport) {
            viewportWidth_ = static_cast<int>(c.word[2]);
            viewportHeight_ = static_cast<int>(c.word[3]);
        }
        if (c.op == FrameCommand::Op::Projection) {
            projectionWidth_ = commandReal(c.word[0]);
            projectionHeight_ = commandReal(c.word[1]);
        }
    }
    endBatch(plan);
    list_ = nullptr;
}

// A run goes on the one before when it is of the same texture and blend mode (an opaque
// part between them draws in its own pass).
void FramePlanner::addQuads(const FrameCommand& c, FramePlan& plan) {
    const BlendMode blend{c.word[1], c.word[2]};
    std::uint32_t quad = c.word[3], left = c.word[4];
    while (left > 0) {
        if (quads_ == kMostBatchQuads) endBatch(plan);
        if (quads_ == 0) first_ = quad;
        if (runs_.empty() || runs_.back().texture != c.word[0] || !(runs_.back().blend == blend))
            runs_.push_back({c.word[0], blend, quad});
        const std::uint32_t taken = std::min(left, kMostBatchQuads - quads_);
        quads_ += taken;
        quad += taken;
        left -= taken;
    }
}

// One texture's opaque parts a batch, one draw: the first's, which is the backmost and most
// often the page of the backdrop and what lies on it. Others are drawn only blended.
void FramePlanner::addOpaqueQuads(const FrameCommand& c) {
    if (!depth_) return;
    // A part of quads that went out with an earlier batch (a frame past one batch's most)
    // would cover what was drawn after them: it is drawn only blended.
    if (quads_ > 0 && c.word[1] < first_) return;
    if (parts_.empty()) partTexture_ = c.word[0];
    if (c.word[0] != partTexture_) return;
    const std::uint32_t before = c.word[1] > first_ ? c.word[1] - first_ : 0;
    const std::uint32_t hides = quads_ == 0 ? 0 : std::min(before, quads_);
    for (std::uint32_t q = 0; q < c.word[4] && parts_.size() < kMostOpaqueQuads; ++q)
        parts_.push_back({c.word[3] + q, hides});
}

void FramePlanner::endBatch(FramePlan& plan) {
    if (quads_ > 0) {
        PlannedBatch batch;
        batch.firstQuad = first_;
        batch.quads = quads_;
        if (!parts_.empty()) planOpaquePass(batch, plan);
        planDraws(batch, plan);
        addFill(plan.pieces.data() + std::size_t{batch.firstOpaquePiece} * 4, batch.opaquePieces, plan);
        addFill(batch.cut ? plan.pieces.data() + std::size_t{batch.firstPiece} * 4 : list_->quad(batch.firstQuad),
                batch.quads, plan);
        plan.steps.push_back({true, static_cast<std::uint32_t>(plan.batches.size())});
        plan.batches.push_back(batch);
    }
    quads_ = 0;
    runs_.clear();
    parts_.clear();
}

// The opaque parts less what nearer ones cover; where every one of them was cut, the
// batch's quads less what the parts in front of them cover too.
void FramePlanner::planOpaquePass(PlannedBatch& batch, FramePlan& plan) {
    const std::uint32_t n = static_cast<std::uint32_t>(parts_.size());
    frontToBack_.clear();
    for (std::uint32_t k = n; k-- > 0;) {
        const QuadVertex* c = list_->opaqueQuad(parts_[k].quad);
        frontToBack_.insert(frontToBack_.end(), c, c + 4);
    }
    opaqueCut_.run(frontToBack_.data(), n);
    batch.depthTested = true;
    if (opaqueCut_.everyQuadCut()) {
        covers_.clear();
        for (std::uint32_t q = 0; q < n; ++q) covers_.push_back({opaqueCut_.boxes()[q], parts_[n - 1 - q].hides});
        blendedCut_.run(list_->quad(batch.firstQuad), batch.quads, covers_.data(), n);
        batch.cut = blendedCut_.pieceCount() <= kMostBatchQuads && opaqueCut_.pieceCount() <= kMostBatchQuads;
        if (batch.cut) batch.depthTested = !blendedCut_.complete();
    }
    // Past what one draw can index, the backmost pieces are left to the blended pass.
    batch.opaqueTexture = partTexture_;
    batch.opaquePieces = std::min<std::uint32_t>(opaqueCut_.pieceCount(), kMostBatchQuads);
    batch.firstOpaquePiece = static_cast<std::uint32_t>(plan.pieces.size() / 4);
    plan.pieces.insert(plan.pieces.end(), opaqueCut_.pieces(), opaqueCut_.pieces() + std::size_t{batch.opaquePieces} * 4);
    if (batch.depthTested) {
        batch.opaqueDepth = static_cast<std::uint32_t>(plan.depths.size());
        for (std::uint32_t i = 0; i < batch.opaquePieces; ++i)
            plan.depths.insert(plan.depths.end(), 4, opaqueDepthAfter(parts_[n - 1 - opaqueCut_.source(i)].hides));
    }
    if (!batch.cut) return;
    batch.firstPiece = static_cast<std::uint32_t>(plan.pieces.size() / 4);
    plan.pieces.insert(plan.pieces.end(), blendedCut_.pieces(), blendedCut_.pieces() + std::size_t{blendedCut_.pieceCount()} * 4);
    if (!batch.depthTested) return;
    // Each piece at the depth of the quad it is part of, as it would be uncut.
    batch.blendedDepth = static_cast<std::uint32_t>(plan.depths.size());
    for (std::uint32_t q = 0; q < batch.quads; ++q)
        plan.depths.insert(plan.depths.end(), std::size_t{blendedCut_.firstPieceOf(q + 1) - blendedCut_.firstPieceOf(q)} * 4,
                           batchQuadDepth(q));
}

// Each quad is the triangles 0 1 2 and 2 1 3; their areas in points, times the pixels a
// point is. A rectangle on the screen counts only what lies in the view (a GPU shades
// nothing outside it); any other quad counts whole (meshes lie within their pictures).
void FramePlanner::addFill(const QuadVertex* q, std::uint32_t count, FramePlan& plan) const {
    if (projectionWidth_ <= 0 || projectionHeight_ <= 0) return;
    const double pixelsAPoint = (static_cast<double>(viewportWidth_) / projectionWidth_) *
                                (static_cast<double>(viewportHeight_) / projectionHeight_);
    auto triangle = [](const QuadVertex& a, const QuadVertex& b, const QuadVertex& c) {
        return std::abs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                        (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y)) / 2;
    };
    double points = 0;
    for (std::uint32_t i = 0; i < count; ++i, q += 4) {
        ScreenBox box;
        if (!screenRectangle(q, box)) {
            points += triangle(q[0], q[1], q[2]) + triangle(q[2], q[1], q[3]);
            continue;
        }
        const double w = std::min<double>(box.maxX, projectionWidth_) - std::max<double>(box.minX, 0);
        const double h = std::min<double>(box.maxY, projectionHeight_) - std::max<double>(box.minY, 0);
        if (w > 0 && h > 0) points += w * h;
    }
    plan.filledPixels += points * pixelsAPoint;
}

std::uint32_t FramePlanner::uploadedQuadOf(const PlannedBatch& batch, std::uint32_t quad) const {
    return batch.cut ? blendedCut_.firstPieceOf(quad) : quad;
}

void FramePlanner::planDraws(PlannedBatch& batch, FramePlan& plan) {
    batch.firstDraw = static_cast<std::uint32_t>(plan.draws.size());
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const std::uint32_t start = uploadedQuadOf(batch, runs_[i].first - first_);
        const std::uint32_t end = uploadedQuadOf(batch, i + 1 < runs_.size() ? runs_[i + 1].first - first_ : quads_);
        if (end == start) continue;  // wholly hidden
        plan.draws.push_back({runs_[i].texture, runs_[i].blend, start, end - start});
    }
    batch.draws = static_cast<std::uint32_t>(plan.draws.size()) - batch.firstDraw;
    if (batch.cut) batch.quads = blendedCut_.pieceCount();
}

}  // namespace engine

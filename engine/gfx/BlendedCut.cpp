/*
 * Walks the quads back to front, keeping the prefix of covers still in front of the current one,
 * and appends to out_ what those covers leave of it. Screen rectangles are cut into pieces; other
 * quads are dropped or passed whole. A run starts complete and stops being so once a quad goes
 * whole where a cover may overlap it.
 */
#include "engine/gfx/BlendedCut.h"

#include <algorithm>  // Required for: std::min, std::max

namespace engine {
namespace {

// Strict, so boxes that only share an edge do not overlap: x 0..10 against 10..20 is false.
bool overlaps(const ScreenBox& a, const ScreenBox& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

bool within(const ScreenBox& inner, const ScreenBox& outer) {
    return inner.minX >= outer.minX && inner.maxX <= outer.maxX && inner.minY >= outer.minY &&
           inner.maxY <= outer.maxY;
}

ScreenBox boundsOf(const QuadVertex* c) {
    auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    auto [minY, maxY] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return {minX, minY, maxX, maxY};
}

}  // namespace

void BlendedCut::run(const QuadVertex* quads, std::uint32_t count, const Cover* frontToBack, std::uint32_t covers) {
    out_.clear();
    firstPiece_.resize(std::size_t{count} + 1);
    complete_ = true;
    std::uint32_t inFront = covers;  // those hiding quad q: a prefix that only shrinks as q grows
    // With hides of 5, 3, 3, quad 2 has three covers in front and quad 3 only the first.
    for (std::uint32_t q = 0; q < count; ++q) {
        while (inFront > 0 && frontToBack[inFront - 1].hides <= q) --inFront;
        // Quad q owns the pieces from firstPiece_[q] up to firstPiece_[q + 1]; equal values mean
        // nothing of it is left.
        firstPiece_[q] = pieceCount();
        const QuadVertex* c = quads + std::size_t{q} * 4;
        ScreenBox box;
        if (inFront == 0)
            out_.insert(out_.end(), c, c + 4);
        else if (screenRectangle(c, box))
            cutRectangle(c, box, frontToBack, inFront);
        else
            cutOther(c, frontToBack, inFront);
    }
    firstPiece_[count] = pieceCount();
}

// The covers from the one nearest the quad outwards: most often the picture's own opaque
// part first, which leaves the least for the others to cut.
void BlendedCut::cutRectangle(const QuadVertex* quad, const ScreenBox& box, const Cover* frontToBack,
                              std::uint32_t covers) {
    cut_.start(box);
    for (std::uint32_t k = covers; k-- > 0 && !cut_.left().empty();) {
        if (!overlaps(frontToBack[k].box, box)) continue;
        cut_.subtract(frontToBack[k].box);
        // Nothing of this quad is in out_ yet, so giving up here doubles no piece.
        if (cut_.left().size() > kMostPiecesAQuad) {
            out_.insert(out_.end(), quad, quad + 4);
            complete_ = false;
            return;
        }
    }
    for (const ScreenBox& piece : cut_.left()) RectangleCut::emit(quad, piece, out_);
}

void BlendedCut::cutOther(const QuadVertex* quad, const Cover* frontToBack, std::uint32_t covers) {
    const ScreenBox bounds = boundsOf(quad);
    bool underPart = false;
    for (std::uint32_t k = 0; k < covers; ++k) {
        if (within(bounds, frontToBack[k].box)) return;  // wholly hidden
        // Kept local because a later cover may still hide the whole quad, leaving complete_
        // untouched.
        underPart = underPart || overlaps(bounds, frontToBack[k].box);
    }
    out_.insert(out_.end(), quad, quad + 4);
    if (underPart) complete_ = false;
}

}  // namespace engine

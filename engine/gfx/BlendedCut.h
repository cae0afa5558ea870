// BlendedCut: the queued quads less what the opaque parts in front of them cover, so that
// a point under an opaque part is not rasterized again for the pictures beneath it (the
// backdrop's whole screen, most of all).
//
// Usage:
//     BlendedCut cut;
//     cut.run(queued, queuedCount, covers, coverCount);  // covers front to back
//     draw(cut.pieces(), cut.pieceCount());              // cut.firstPieceOf(q) keeps runs apart
//     if (!cut.complete()) ...keep the depth test...
// A quad that is a rectangle on the screen is cut (RectangleCut). Any other (a picture's
// mesh, a turned picture) is left out where one cover holds it whole and otherwise goes
// whole, for the depth test to hide: cutting its slanted edges would split them at points
// that a rasterizer rounds differently for the triangles on either side, opening seams.
// Does not: look at textures or blending, or clip to the view.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/RectangleCut.h"
#include "engine/gfx/Renderer.h"

namespace engine {

// An opaque part's rectangle and the number of quads queued before it (which it hides).
struct Cover {
    ScreenBox box;
    std::uint32_t hides;
};

class BlendedCut {
public:
    static constexpr std::size_t kMostPiecesAQuad = 64;

    BlendedCut() {
        out_.reserve(1024 * 4);
        firstPiece_.reserve(1024);
    }

    // `quads` back to front, four corners each; `frontToBack` the covers, the nearest first
    // (so the number of quads each hides never grows along the list).
    void run(const QuadVertex* quads, std::uint32_t count, const Cover* frontToBack, std::uint32_t covers);

    // Whether no quad went whole over part of a cover: then nothing needs the depth test.
    bool complete() const { return complete_; }
    const QuadVertex* pieces() const { return out_.data(); }
    std::uint32_t pieceCount() const { return static_cast<std::uint32_t>(out_.size() / 4); }
    std::uint32_t firstPieceOf(std::uint32_t quad) const { return firstPiece_[quad]; }

private:
    void cutRectangle(const QuadVertex* quad, const ScreenBox& box, const Cover* frontToBack, std::uint32_t covers);
    void cutOther(const QuadVertex* quad, const Cover* frontToBack, std::uint32_t covers);

    RectangleCut cut_;
    std::vector<QuadVertex> out_;
    std::vector<std::uint32_t> firstPiece_;
    bool complete_ = true;
};

}  // namespace engine

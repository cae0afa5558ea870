// OpaqueCut: leaves out of each opaque quad what the opaque quads in front of it cover, so
// that a frame's opaque parts fill each point of the screen once instead of once per
// picture stacked there (the backdrop's opaque part alone is a whole screen, and most of it
// lies under the bride's).
//
// Usage:
//     OpaqueCut cut;
//     cut.run(frontToBack, quadCount);          // four corners a quad, Quad order
//     draw(cut.pieces(), cut.pieceCount());     // cut.source(i): the quad piece i is of
// Only a quad that is an axis-aligned rectangle on the screen with one colour is cut, or
// cuts another (see RectangleCut); any other quad passes whole (the depth test still hides
// it). A piece's texture coordinates follow its quad's, so it samples what that quad
// showed there.
// A quad that would break into more than kMostPiecesAQuad pieces stops being cut there (it
// keeps what is left: a little more fill, the same picture).
// Does not: allocate once warm (its buffers keep their room), look at textures, or clip to
// the view.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/RectangleCut.h"
#include "engine/gfx/Renderer.h"

namespace engine {

class OpaqueCut {
public:
    static constexpr std::uint32_t kMostPiecesAQuad = 256;

    OpaqueCut() {
        boxes_.reserve(1024);
        pieces_.reserve(1024 * 4);
        source_.reserve(1024);
    }

    // `frontToBack` holds `quads` quads, four corners each, the nearest first.
    void run(const QuadVertex* frontToBack, std::uint32_t quads);

    const QuadVertex* pieces() const { return pieces_.data(); }
    std::uint32_t pieceCount() const { return static_cast<std::uint32_t>(source_.size()); }
    // The index (into run's quads) of the quad that piece i is part of.
    std::uint32_t source(std::uint32_t i) const { return source_[i]; }
    // Whether every quad was cut (none went whole or stopped at the most pieces): then the
    // pieces fill each point once, and boxes()[q] is quad q's rectangle.
    bool everyQuadCut() const { return everyQuadCut_; }
    const std::vector<ScreenBox>& boxes() const { return boxes_; }

private:
    RectangleCut cut_;
    std::vector<ScreenBox> boxes_;  // the rectangles of the quads cut so far
    std::vector<QuadVertex> pieces_;
    std::vector<std::uint32_t> source_;
    bool everyQuadCut_ = true;
};

}  // namespace engine

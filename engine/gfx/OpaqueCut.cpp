/*
 * Cuts each screen rectangle, nearest first, by the full rectangles of those before it, and
 * records for each piece the index of its quad.
 */
#include "engine/gfx/OpaqueCut.h"

namespace engine {

void OpaqueCut::run(const QuadVertex* frontToBack, std::uint32_t quads) {
    boxes_.clear();
    pieces_.clear();
    source_.clear();
    everyQuadCut_ = true;
    for (std::uint32_t q = 0; q < quads; ++q) {
        const QuadVertex* c = frontToBack + std::size_t{q} * 4;
        ScreenBox whole;
        if (!screenRectangle(c, whole)) {
            pieces_.insert(pieces_.end(), c, c + 4);
            source_.push_back(q);
            everyQuadCut_ = false;
            continue;
        }
        cut_.start(whole);
        for (const ScreenBox& nearer : boxes_) {
            cut_.subtract(nearer);
            if (cut_.left().empty()) break;
            if (cut_.left().size() > kMostPiecesAQuad) {
                everyQuadCut_ = false;
                break;
            }
        }
        for (const ScreenBox& piece : cut_.left()) {
            RectangleCut::emit(c, piece, pieces_);
            source_.push_back(q);
        }
        // The full rectangle goes in even if nothing of it was left or cutting stopped early: its
        // pieces and the nearer quads together still fill it.
        boxes_.push_back(whole);
    }
}

}  // namespace engine

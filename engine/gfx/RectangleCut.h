// RectangleCut: a quad that is a rectangle on the screen, less other rectangles - the one
// cut both OpaqueCut and BlendedCut make. Cutting rectangles by rectangles leaves only
// level and upright edges, which every rasterizer splits between neighbours exactly, so
// the pieces of a quad fill what it filled less the boxes, with no seam or overlap.
//
// Usage:
//     ScreenBox box;
//     if (screenRectangle(quad, box)) {
//         RectangleCut cut(box);
//         cut.subtract(other);                   // as many as needed
//         for (const ScreenBox& piece : cut.left()) cut.emit(quad, piece, out);
//     }
// Does not: cut turned quads, or quads whose corners differ in colour (screenRectangle()
// refuses both: a piece of those would not show what the quad showed there).
#pragma once

#include <vector>

#include "engine/gfx/Renderer.h"

namespace engine {

// A rectangle on the screen, in points.
struct ScreenBox {
    float minX, minY, maxX, maxY;
};

// Whether a quad is a rectangle on the screen with one colour, and which.
bool screenRectangle(const QuadVertex* corners, ScreenBox& box);

class RectangleCut {
public:
    // Room for a busy cut up front, so that a frame whose pieces vary (a picture bobbing
    // over others) does not allocate.
    RectangleCut() {
        left_.reserve(kRoom);
        next_.reserve(kRoom);
    }
    explicit RectangleCut(const ScreenBox& whole) : RectangleCut() { start(whole); }
    void start(const ScreenBox& whole) { left_.assign(1, whole); }

    // Takes `box` out of what is left.
    void subtract(const ScreenBox& box);
    const std::vector<ScreenBox>& left() const { return left_; }

    // The part `piece` of `quad` (a screen rectangle) as a quad of its own, appended to
    // `out`: corners in the quad's order (so a mirrored quad stays mirrored and keeps its
    // winding), texture coordinates where the quad has them at those points.
    static void emit(const QuadVertex* quad, const ScreenBox& piece, std::vector<QuadVertex>& out);

private:
    static constexpr std::size_t kRoom = 256;
    std::vector<ScreenBox> left_, next_;
};

}  // namespace engine

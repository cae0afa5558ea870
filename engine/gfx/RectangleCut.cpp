#include "engine/gfx/RectangleCut.h"

#include <algorithm>  // Required for: std::min, std::max

namespace engine {
namespace {

bool oneColour(const QuadVertex* c) {
    for (int i = 1; i < 4; ++i)
        if (c[i].r != c[0].r || c[i].g != c[0].g || c[i].b != c[0].b || c[i].a != c[0].a) return false;
    return true;
}

// (1 - s) a + s b: exact at both ends, so a piece that keeps a corner of its quad keeps
// that corner's texture coordinates bit for bit.
float mix(float a, float b, float s) { return (1.0f - s) * a + s * b; }

}  // namespace

// A quad draws triangles 0 1 2 and 2 1 3, so corners 0 and 3 are opposite: it is a
// rectangle on the screen when 1 and 2 are the other two corners of the box they span.
bool screenRectangle(const QuadVertex* c, ScreenBox& box) {
    if (c[0].x == c[3].x || c[0].y == c[3].y || !oneColour(c)) return false;
    auto at = [](const QuadVertex& v, float x, float y) { return v.x == x && v.y == y; };
    if (!(at(c[1], c[0].x, c[3].y) && at(c[2], c[3].x, c[0].y)) &&
        !(at(c[1], c[3].x, c[0].y) && at(c[2], c[0].x, c[3].y)))
        return false;
    box = {std::min(c[0].x, c[3].x), std::min(c[0].y, c[3].y), std::max(c[0].x, c[3].x), std::max(c[0].y, c[3].y)};
    return true;
}

// Each piece that overlaps the box becomes the strips beside it: left, right, then below
// and above within the box's columns.
void RectangleCut::subtract(const ScreenBox& k) {
    next_.clear();
    for (const ScreenBox& b : left_) {
        if (k.maxX <= b.minX || k.minX >= b.maxX || k.maxY <= b.minY || k.minY >= b.maxY) {
            next_.push_back(b);
            continue;
        }
        const float midMinX = std::max(b.minX, k.minX), midMaxX = std::min(b.maxX, k.maxX);
        if (b.minX < midMinX) next_.push_back({b.minX, b.minY, midMinX, b.maxY});
        if (midMaxX < b.maxX) next_.push_back({midMaxX, b.minY, b.maxX, b.maxY});
        if (b.minY < k.minY) next_.push_back({midMinX, b.minY, midMaxX, k.minY});
        if (k.maxY < b.maxY) next_.push_back({midMinX, k.maxY, midMaxX, b.maxY});
    }
    left_.swap(next_);
}

// Texture coordinates mixed from the quad's four by where the point lies between corner 0
// (s = t = 0) and corner 3 (s = t = 1).
void RectangleCut::emit(const QuadVertex* c, const ScreenBox& piece, std::vector<QuadVertex>& out) {
    const QuadVertex& alongS = c[1].x == c[3].x ? c[1] : c[2];  // s = 1, t = 0
    const QuadVertex& alongT = c[1].x == c[3].x ? c[2] : c[1];  // s = 0, t = 1
    const float maxX = std::max(c[0].x, c[3].x), maxY = std::max(c[0].y, c[3].y);
    for (int i = 0; i < 4; ++i) {
        QuadVertex v = c[i];
        v.x = c[i].x == maxX ? piece.maxX : piece.minX;
        v.y = c[i].y == maxY ? piece.maxY : piece.minY;
        const float s = (v.x - c[0].x) / (c[3].x - c[0].x), t = (v.y - c[0].y) / (c[3].y - c[0].y);
        v.u = mix(mix(c[0].u, alongS.u, s), mix(alongT.u, c[3].u, s), t);
        v.v = mix(mix(c[0].v, alongS.v, s), mix(alongT.v, c[3].v, s), t);
        out.push_back(v);
    }
}

}  // namespace engine

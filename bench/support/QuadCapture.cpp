/*
 * Visits a scene with a renderer that records quads instead of drawing them, then hands the quads
 * over or measures how much of a view they fill. The measuring visits the tree twice, first
 * refusing opaque parts and then taking them. The second record goes through OpaqueCut and then
 * BlendedCut, which needs the boxes the first cut yields. Triangle areas come from exact clipping,
 * while what hides what is sampled on a grid of unit cells.
 */
#include "bench/support/QuadCapture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/gfx/BlendedCut.h"
#include "engine/gfx/OpaqueCut.h"

namespace bench {
namespace {

// The corner pointers it returns point into its vectors, so a caller must fill in the four corners
// before asking for another quad: the next push_back may move them.
class CapturingRenderer final : public engine::Renderer {
public:
    std::vector<CapturedQuad> quads;
    // The opaque parts as Gles2Renderer takes them (those of the first texture with any),
    // each with the number of quads queued before it, which it hides where it covers them.
    struct OpaqueQuad {
        engine::Quad quad;
        std::size_t hides;
    };
    std::vector<OpaqueQuad> opaque;
    bool opaqueFirst = false;

    engine::QuadVertex* appendOpaqueQuad(engine::TextureId texture) override {
        // The first part accepted fixes the texture: after one of texture 5, a part of texture 7
        // gets nullptr and is not recorded.
        if (!opaqueFirst || texture == 0 || (!opaque.empty() && texture != opaqueTexture_)) return nullptr;
        opaqueTexture_ = texture;
        // With 3 quads queued so far this stores 3: quads 0 to 2 lie behind the part, quad 3 and
        // later ones in front.
        opaque.push_back({engine::Quad{}, quads.size()});
        return opaque.back().quad.corner;
    }

    CapturingRenderer(bool meshes, engine::Size view) : meshes_(meshes) {
        // An empty view leaves the bounds unset, for a capture that is not tied to a screen.
        if (view.width > 0) setViewBounds(view.width, view.height);
    }
    // The floor rebuilds each picture from its rectangle: it asks for quads, not meshes.
    bool takesMeshes() const override { return meshes_; }

    engine::TextureId createTexture(const engine::Image&) override { return 0; }
    engine::TextureId createTexture(int, int) override { return 0; }
    bool writeTexture(engine::TextureId, int, int, const engine::Image&) override { return false; }
    int maxTextureSide() const override { return engine::kMaxImageSide; }
    void destroyTexture(engine::TextureId) override {}
    engine::RenderTargetId createRenderTarget(int, int) override { return 0; }
    void destroyRenderTarget(engine::RenderTargetId) override {}
    void bindTarget(engine::RenderTargetId) override {}
    void setViewport(engine::Viewport) override {}
    void setProjection(float, float) override {}
    void clear(engine::Color4F) override {}
    engine::QuadVertex* startQuadRun(engine::TextureId texture, engine::BlendMode blend) override {
        if (texture == 0) return nullptr;
        quads.push_back({texture, blend, engine::Quad{}});
        return quads.back().quad.corner;
    }
    // Plain colour rectangles are not recorded, so they count in none of the figures.
    void submitColourRect(engine::Rect, engine::Color4F) override {}
    void flush() override {}
    engine::Image readPixels(int, int, int, int) override { return {}; }
    std::uint64_t drawCallCount() const override { return 0; }

private:
    engine::TextureId opaqueTexture_ = 0;
    bool meshes_;
};

}  // namespace

namespace {

// Area of the triangle a, b, c cut to the rectangle 0..w x 0..h (Sutherland-Hodgman).
double clippedArea(const engine::QuadVertex& a, const engine::QuadVertex& b, const engine::QuadVertex& c, float w,
                   float h) {
    std::vector<std::pair<double, double>> poly{{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}, next;
    // Keeps the part of the polygon on one side of an axis-parallel line: side 1 keeps coordinates
    // from the limit up, -1 those up to it. Points on the line count as inside.
    auto cut = [&](int axis, double limit, double side) {
        next.clear();
        auto inside = [&](const std::pair<double, double>& p) { return ((axis ? p.second : p.first) - limit) * side >= 0; };
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const auto& cur = poly[i];
            const auto& prev = poly[(i + poly.size() - 1) % poly.size()];
            if (inside(cur) != inside(prev)) {
                double pc = axis ? prev.second : prev.first, cc = axis ? cur.second : cur.first;
                // One end is inside and the other outside, so cc and pc differ and the division is
                // sound. An edge from x = -2 to x = 6 cut at 0 gives t = 2 / 8 = 0.25.
                double t = (limit - pc) / (cc - pc);
                next.push_back({prev.first + t * (cur.first - prev.first), prev.second + t * (cur.second - prev.second)});
            }
            if (inside(cur)) next.push_back(cur);
        }
        poly.swap(next);
    };
    cut(0, 0, 1);
    cut(0, w, -1);
    cut(1, 0, 1);
    cut(1, h, -1);
    double twice = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const auto& p = poly[i];
        const auto& q = poly[(i + 1) % poly.size()];
        // Shoelace sum, twice the signed area. The triangle (0,0) (10,0) (0,10) cut at w = 5, h =
        // 10 leaves (0,0) (5,0) (5,5) (0,10), whose terms 0 + 25 + 50 + 0 give an area of 37.5. A
        // polygon cut away entirely gives 0.
        twice += p.first * q.second - q.first * p.second;
    }
    return std::abs(twice) / 2;
}


double quadArea(const engine::Quad& q, engine::Size view) {
    const engine::QuadVertex* c = q.corner;  // triangles 0 1 2 and 2 1 3
    return clippedArea(c[0], c[1], c[2], view.width, view.height) + clippedArea(c[2], c[1], c[3], view.width, view.height);
}

// Calls cell(index) for every cell of a width-wide grid of unit cells (the view's points)
// whose centre the quad's triangles cover, as a rasterizer samples pixel centres.
template <class Cell>
void forEachCoveredCell(const engine::Quad& q, int width, int height, Cell cell) {
    const engine::QuadVertex* c = q.corner;
    const engine::QuadVertex* triangles[2][3] = {{&c[0], &c[1], &c[2]}, {&c[2], &c[1], &c[3]}};
    for (auto& t : triangles) {
        // Cross product: its sign tells on which side of the line a to b the point lies, and it is
        // 0 on the line.
        auto edge = [](const engine::QuadVertex& a, const engine::QuadVertex& b, double x, double y) {
            return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        };
        double twice = edge(*t[0], *t[1], t[2]->x, t[2]->y);
        if (twice == 0) continue;
        // Triangles may wind either way; multiplying by this sign makes the inside positive for
        // both.
        double sign = twice > 0 ? 1 : -1;
        // The box is clamped to the grid, so cell() never gets an index outside width * height,
        // even for a quad that hangs over the view's edge.
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({t[0]->x, t[1]->x, t[2]->x}))));
        int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({t[0]->x, t[1]->x, t[2]->x}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({t[0]->y, t[1]->y, t[2]->y}))));
        int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({t[0]->y, t[1]->y, t[2]->y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                double px = x + 0.5, py = y + 0.5;
                // Half-open edges, so that the two triangles of a quad share no cell.
                auto inside = [&](const engine::QuadVertex& a, const engine::QuadVertex& b) {
                    double e = edge(a, b, px, py) * sign;
                    // A centre exactly on an edge belongs to it in one direction only. The two
                    // triangles run along their shared edge in opposite directions, so when they
                    // wind alike just one of them claims the centre.
                    return e > 0 || (e == 0 && (b.y > a.y || (b.y == a.y && b.x < a.x)) == (sign > 0));
                };
                if (inside(*t[0], *t[1]) && inside(*t[1], *t[2]) && inside(*t[2], *t[0]))
                    cell(static_cast<std::size_t>(y) * width + x);
            }
    }
}

}  // namespace

// The view needs a positive width and height, since the figures are divided by its area or its
// cell count.
Fill fill(engine::Node& root, engine::Size view) {
    const double screen = static_cast<double>(view.width) * view.height;
    Fill f;
    {
        CapturingRenderer allBlended(true, view);
        root.visit(allBlended, engine::Affine{});
        for (const CapturedQuad& q : allBlended.quads) f.allBlended += quadArea(q.quad, view);
        f.allBlended /= screen;
    }
    CapturingRenderer capture(true, view);
    capture.opaqueFirst = true;
    root.visit(capture, engine::Affine{});
    // Rounded up, so a view 576.5 points wide gets 577 columns and its last partial column is
    // still sampled.
    const int width = static_cast<int>(std::ceil(view.width)), height = static_cast<int>(std::ceil(view.height));
    // Each cell's frontmost opaque part, as the number of quads it hides (0: none).
    std::vector<std::size_t> hidden(static_cast<std::size_t>(width) * height, 0);
    double opaqueArea = 0;
    // Cut as Gles2Renderer cuts them: front to back, each less what nearer ones cover.
    std::vector<engine::QuadVertex> frontToBack;
    // Parts were recorded back to front, so they are walked in reverse to put the nearest first.
    for (auto o = capture.opaque.rbegin(); o != capture.opaque.rend(); ++o)
        frontToBack.insert(frontToBack.end(), o->quad.corner, o->quad.corner + 4);
    engine::OpaqueCut cut;
    cut.run(frontToBack.data(), static_cast<std::uint32_t>(capture.opaque.size()));
    for (std::uint32_t p = 0; p < cut.pieceCount(); ++p) {
        engine::Quad piece;
        std::copy_n(cut.pieces() + std::size_t{p} * 4, 4, piece.corner);
        // source() counts from the front and capture.opaque from the back: of 5 parts, source 0 is
        // entry 4.
        const std::size_t hides = capture.opaque[capture.opaque.size() - 1 - cut.source(p)].hides;
        opaqueArea += quadArea(piece, view);
        // The largest count belongs to the frontmost part, so the result does not depend on the
        // order of the pieces.
        forEachCoveredCell(piece, width, height, [&](std::size_t i) { hidden[i] = std::max(hidden[i], hides); });
    }
    // The queued quads as Gles2Renderer sends them: where every opaque part was cut, less
    // what the opaque parts in front of them cover (BlendedCut).
    std::vector<engine::QuadVertex> queued;
    for (const CapturedQuad& q : capture.quads) queued.insert(queued.end(), q.quad.corner, q.quad.corner + 4);
    std::vector<engine::Cover> covers;
    // Unless every opaque quad was cut, covers stays empty and no opaque part trims the blended
    // quads.
    for (std::size_t q = 0; q < capture.opaque.size() && cut.everyQuadCut(); ++q)
        covers.push_back({cut.boxes()[q], static_cast<std::uint32_t>(capture.opaque[capture.opaque.size() - 1 - q].hides)});
    engine::BlendedCut blended;
    const auto count = static_cast<std::uint32_t>(capture.quads.size());
    blended.run(queued.data(), count, covers.data(), static_cast<std::uint32_t>(covers.size()));
    std::size_t shaded = 0;
    double blendedArea = 0;
    // The pieces of quad j end where those of j + 1 begin; a quad with no pieces left adds
    // nothing.
    for (std::uint32_t j = 0; j < count; ++j)
        for (std::uint32_t p = blended.firstPieceOf(j); p < blended.firstPieceOf(j + 1); ++p) {
            engine::Quad piece;
            std::copy_n(blended.pieces() + std::size_t{p} * 4, 4, piece.corner);
            blendedArea += quadArea(piece, view);
            // Adds 1 if quad j is in front of the cell's opaque part: where hidden is 3, quads 0
            // to 2 add nothing and quad 3 adds 1. Where it is 0, each quad covering the cell
            // counts, so overdraw adds up.
            forEachCoveredCell(piece, width, height, [&](std::size_t i) { shaded += j >= hidden[i]; });
        }
    f.rasterized = (opaqueArea + blendedArea) / screen;
    const double cells = static_cast<double>(width) * height;
    // Each cell counts once however many opaque parts lie over it, which is how earlyRejected
    // differs from screens, where the whole opaque area counts.
    std::size_t opaqueCells = static_cast<std::size_t>(std::count_if(hidden.begin(), hidden.end(), [](std::size_t h) { return h > 0; }));
    f.screens = opaqueArea / screen + static_cast<double>(shaded) / cells;
    f.opaqueScreens = opaqueArea / screen;
    f.earlyRejected = static_cast<double>(opaqueCells) / cells + static_cast<double>(shaded) / cells;
    return f;
}


// opaqueFirst stays false here, so opaque parts are refused and only the quads of startQuadRun()
// are kept.
std::vector<CapturedQuad> captureQuads(engine::Node& root) {
    CapturingRenderer capture(false, {});
    root.visit(capture, engine::Affine{});
    // A member of a local is not moved by itself on return; without std::move the vector would be
    // copied.
    return std::move(capture.quads);
}

}  // namespace bench

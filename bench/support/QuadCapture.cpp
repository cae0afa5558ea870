#include "bench/support/QuadCapture.h"

#include <cmath>
#include <utility>

namespace bench {
namespace {

class CapturingRenderer final : public engine::Renderer {
public:
    std::vector<CapturedQuad> quads;

    CapturingRenderer(bool meshes, engine::Size view) {
        takesMeshes_ = meshes;
        if (view.width > 0) setViewBounds(view.width, view.height);
    }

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
    void submitColourRect(engine::Rect, engine::Color4F) override {}
    void flush() override {}
    engine::Image readPixels(int, int, int, int) override { return {}; }
    std::uint64_t drawCallCount() const override { return 0; }
};

}  // namespace

namespace {

// Area of the triangle a, b, c cut to the rectangle 0..w x 0..h (Sutherland-Hodgman).
double clippedArea(const engine::QuadVertex& a, const engine::QuadVertex& b, const engine::QuadVertex& c, float w,
                   float h) {
    std::vector<std::pair<double, double>> poly{{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}, next;
    auto cut = [&](int axis, double limit, double side) {
        next.clear();
        auto inside = [&](const std::pair<double, double>& p) { return ((axis ? p.second : p.first) - limit) * side >= 0; };
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const auto& cur = poly[i];
            const auto& prev = poly[(i + poly.size() - 1) % poly.size()];
            if (inside(cur) != inside(prev)) {
                double pc = axis ? prev.second : prev.first, cc = axis ? cur.second : cur.first;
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
        twice += p.first * q.second - q.first * p.second;
    }
    return std::abs(twice) / 2;
}

}  // namespace

double fillScreens(engine::Node& root, engine::Size view) {
    CapturingRenderer capture(true, view);
    root.visit(capture, engine::Affine{});
    double area = 0;
    for (const CapturedQuad& q : capture.quads) {
        const engine::QuadVertex* c = q.quad.corner;  // triangles 0 1 2 and 2 1 3
        area += clippedArea(c[0], c[1], c[2], view.width, view.height) +
                clippedArea(c[2], c[1], c[3], view.width, view.height);
    }
    return area / (static_cast<double>(view.width) * view.height);
}

std::vector<CapturedQuad> captureQuads(engine::Node& root) {
    CapturingRenderer capture(false, {});
    root.visit(capture, engine::Affine{});
    return std::move(capture.quads);
}

}  // namespace bench

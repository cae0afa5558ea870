// Cutting opaque quads: sampled at every point of a small screen, the pieces fill exactly
// where each quad is the nearest one (once, and with that quad's texture coordinates), and
// a quad the cut cannot handle goes whole and hides nothing from the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/OpaqueCut.h"

using engine::OpaqueCut;
using engine::QuadVertex;

namespace {

constexpr int kSide = 24;

// A rectangle's corners in Quad order (bottom-left, bottom-right, top-left, top-right), its
// texture coordinates spanning u0..u1 and v0..v1 the same way; `mirrored` swaps left and
// right as a flipped sprite does, `diagonalSwapped` lists corners 1 and 2 the other way
// round (the order a mesh's opaque triangles may come in).
struct Rectangle {
    float x0, y0, x1, y1;
    bool mirrored = false;
    bool diagonalSwapped = false;
};

std::vector<QuadVertex> corners(const Rectangle& r) {
    float left = r.mirrored ? r.x1 : r.x0, right = r.mirrored ? r.x0 : r.x1;
    std::vector<QuadVertex> c{{left, r.y0, 0.1f, 0.9f}, {right, r.y0, 0.7f, 0.9f}, {left, r.y1, 0.1f, 0.2f},
                              {right, r.y1, 0.7f, 0.2f}};
    if (r.diagonalSwapped) std::swap(c[1], c[2]);
    return c;
}

// Where a quad puts a point: its texture coordinates there, by the rectangle's own mapping.
bool inside(const std::vector<QuadVertex>& q, std::size_t at, float x, float y) {
    const QuadVertex* c = q.data() + at;
    auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    auto [minY, maxY] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return x > minX && x < maxX && y > minY && y < maxY;
}

// The rectangle's texture coordinates at a point, from corner 0 and corner 3 (opposite).
std::pair<float, float> texCoordAt(const QuadVertex* c, float x, float y) {
    const QuadVertex& alongX = c[1].y == c[0].y ? c[1] : c[2];
    const QuadVertex& alongY = c[1].y == c[0].y ? c[2] : c[1];
    float s = (x - c[0].x) / (c[3].x - c[0].x), t = (y - c[0].y) / (c[3].y - c[0].y);
    return {c[0].u + s * (alongX.u - c[0].u) + t * (alongY.u - c[0].u),
            c[0].v + s * (alongX.v - c[0].v) + t * (alongY.v - c[0].v)};
}

double signedArea(const QuadVertex* c) {  // of triangle 0 1 2
    return (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y);
}

struct CutCase {
    std::string name;
    std::vector<Rectangle> frontToBack;
};

class CutRectangles : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutRectangles, FillEachPointOnceWithTheNearestQuadsPicture) {
    std::vector<QuadVertex> quads;
    for (const Rectangle& r : GetParam().frontToBack) {
        auto c = corners(r);
        quads.insert(quads.end(), c.begin(), c.end());
    }
    const std::uint32_t count = static_cast<std::uint32_t>(GetParam().frontToBack.size());
    OpaqueCut cut;
    cut.run(quads.data(), count);
    std::vector<QuadVertex> pieces(cut.pieces(), cut.pieces() + std::size_t{cut.pieceCount()} * 4);
    for (std::uint32_t p = 0; p < cut.pieceCount(); ++p)
        EXPECT_EQ(signedArea(&pieces[p * 4]) > 0, signedArea(&quads[cut.source(p) * 4]) > 0) << "piece " << p;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            int nearest = -1;
            for (std::uint32_t q = 0; q < count && nearest < 0; ++q)
                if (inside(quads, q * 4, px, py)) nearest = static_cast<int>(q);
            int covering = 0;
            for (std::uint32_t p = 0; p < cut.pieceCount(); ++p) {
                if (!inside(pieces, p * 4, px, py)) continue;
                ++covering;
                EXPECT_EQ(static_cast<int>(cut.source(p)), nearest) << "at " << px << "," << py;
                auto want = texCoordAt(&quads[cut.source(p) * 4], px, py);
                auto got = texCoordAt(&pieces[p * 4], px, py);
                EXPECT_NEAR(got.first, want.first, 1e-5) << "at " << px << "," << py;
                EXPECT_NEAR(got.second, want.second, 1e-5) << "at " << px << "," << py;
            }
            EXPECT_EQ(covering, nearest < 0 ? 0 : 1) << "at " << px << "," << py;
        }
}

// Many small cutters over one large quad: far more pieces than a quad may break into.
std::vector<Rectangle> checkerboardOverBackdrop() {
    std::vector<Rectangle> r;
    for (int y = 1; y < kSide - 1; y += 2)
        for (int x = (y / 2) % 2 + 1; x < kSide - 1; x += 2) r.push_back({float(x), float(y), x + 1.0f, y + 1.0f});
    r.push_back({0, 0, float(kSide), float(kSide)});
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Opaque, CutRectangles,
    ::testing::Values(CutCase{"a_hole_in_the_backdrop", {{8, 8, 14, 16}, {0, 0, 24, 24}}},
                      CutCase{"corners_overlapping", {{10, 10, 20, 20}, {4, 4, 14, 14}}},
                      CutCase{"wholly_hidden", {{2, 2, 22, 22}, {5, 5, 9, 9}}},
                      CutCase{"apart", {{0, 0, 4, 4}, {10, 10, 14, 14}}},
                      CutCase{"edges_touching", {{0, 0, 12, 24}, {12, 0, 24, 24}}},
                      CutCase{"mirrored_in_front", {{6, 2, 18, 9, true}, {0, 0, 24, 24}}},
                      CutCase{"mirrored_behind", {{6, 2, 18, 9}, {0, 0, 24, 24, true}}},
                      CutCase{"corners_listed_across_the_other_way", {{6, 2, 18, 9, false, true}, {0, 0, 24, 24, false, true}}},
                      CutCase{"three_deep", {{10, 0, 14, 24}, {0, 10, 24, 14}, {0, 0, 24, 24}}}),
    [](const auto& info) { return info.param.name; });

// Past kMostPiecesAQuad the quad stops being cut: it may fill points that nearer quads
// fill too (the depth test hides them), but it still fills every point where it is nearest.
TEST(CutRectanglesBeyondTheMostPieces, StillFillWhereTheyAreNearest) {
    std::vector<Rectangle> rects = checkerboardOverBackdrop();
    ASSERT_GT(rects.size(), OpaqueCut::kMostPiecesAQuad / 3);
    std::vector<QuadVertex> quads;
    for (const Rectangle& r : rects) {
        auto c = corners(r);
        quads.insert(quads.end(), c.begin(), c.end());
    }
    const std::uint32_t count = static_cast<std::uint32_t>(rects.size());
    OpaqueCut cut;
    cut.run(quads.data(), count);
    std::vector<QuadVertex> pieces(cut.pieces(), cut.pieces() + std::size_t{cut.pieceCount()} * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            int nearest = -1;
            for (std::uint32_t q = 0; q < count && nearest < 0; ++q)
                if (inside(quads, q * 4, x + 0.5f, y + 0.5f)) nearest = static_cast<int>(q);
            bool filled = false;
            for (std::uint32_t p = 0; p < cut.pieceCount(); ++p)
                filled |= static_cast<int>(cut.source(p)) == nearest && inside(pieces, p * 4, x + 0.5f, y + 0.5f);
            EXPECT_TRUE(filled) << "at " << x << "," << y;
        }
}

// A quad turned on the screen, or shaded from corner to corner, is neither cut nor cuts:
// it goes exactly as given and the quad behind it stays whole.
TEST(CutQuadsThatAreNotPlainRectangles, GoWholeAndHideNothing) {
    struct Case {
        const char* name;
        std::vector<QuadVertex> front;
    };
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    auto turned = [&](float x, float y) { return QuadVertex{12 + c * x - s * y, 12 + s * x + c * y, 0, 0}; };
    std::vector<QuadVertex> shaded = corners({4, 4, 20, 20});
    shaded[3].a = 128;
    const Case cases[] = {
        {"turned", {turned(-5, -5), turned(5, -5), turned(-5, 5), turned(5, 5)}},
        {"shaded", shaded},
    };
    for (const Case& k : cases) {
        std::vector<QuadVertex> quads = k.front;
        auto back = corners({0, 0, 24, 24});
        quads.insert(quads.end(), back.begin(), back.end());
        OpaqueCut cut;
        cut.run(quads.data(), 2);
        ASSERT_EQ(cut.pieceCount(), 2u) << k.name;
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(cut.pieces()[i].x, quads[i].x) << k.name << " corner " << i;
            EXPECT_EQ(cut.pieces()[i].y, quads[i].y) << k.name << " corner " << i;
            EXPECT_EQ(cut.pieces()[i].u, quads[i].u) << k.name << " corner " << i;
        }
    }
}

}  // namespace

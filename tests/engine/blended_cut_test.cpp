// Cutting the blended quads under opaque parts: a rectangle keeps exactly what no cover in
// front of it holds, a quad behind no cover goes as it is, a slanted one goes whole or not
// at all, and each quad's pieces stay in its place in the queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx/BlendedCut.h"

using engine::BlendedCut;
using engine::Cover;
using engine::QuadVertex;
using engine::ScreenBox;

namespace {

constexpr int kSide = 24;

std::vector<QuadVertex> rectangle(float x0, float y0, float x1, float y1) {
    return {{x0, y0, 0.2f, 0.8f}, {x1, y0, 0.6f, 0.8f}, {x0, y1, 0.2f, 0.3f}, {x1, y1, 0.6f, 0.3f}};
}

// A diamond: a picture's mesh or a turned picture, not a rectangle on the screen.
std::vector<QuadVertex> diamond(float cx, float cy, float r) {
    return {{cx, cy - r, 0, 1}, {cx + r, cy, 1, 1}, {cx - r, cy, 0, 0}, {cx, cy + r, 1, 0}};
}

bool insideBox(const QuadVertex* c, float x, float y) {
    auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    auto [minY, maxY] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return x > minX && x < maxX && y > minY && y < maxY;
}

struct Case {
    std::string name;
    std::vector<QuadVertex> queued;  // back to front
    std::vector<Cover> covers;       // front to back
    // For every queued quad: covered points dropped exactly (a rectangle), or whole / gone.
    std::vector<int> expectedPieces;  // -1: any number (a rectangle, checked point by point)
    bool complete;
};

class CutBlended : public ::testing::TestWithParam<Case> {};

TEST_P(CutBlended, LeavesWhatNoCoverInFrontHolds) {
    const Case& c = GetParam();
    const auto count = static_cast<std::uint32_t>(c.queued.size() / 4);
    BlendedCut cut;
    cut.run(c.queued.data(), count, c.covers.data(), static_cast<std::uint32_t>(c.covers.size()));
    EXPECT_EQ(cut.complete(), c.complete);
    EXPECT_EQ(cut.firstPieceOf(count), cut.pieceCount());
    for (std::uint32_t q = 0; q < count; ++q) {
        const std::uint32_t first = cut.firstPieceOf(q), end = cut.firstPieceOf(q + 1);
        ASSERT_LE(first, end) << "quad " << q;
        if (c.expectedPieces[q] >= 0) {
            EXPECT_EQ(end - first, static_cast<std::uint32_t>(c.expectedPieces[q])) << "quad " << q;
            continue;
        }
        // A rectangle: each point of it is in one piece exactly when no cover in front holds it.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                if (!insideBox(&c.queued[q * 4], px, py)) continue;
                bool hidden = false;
                for (const Cover& k : c.covers)
                    hidden |= k.hides > q && px > k.box.minX && px < k.box.maxX && py > k.box.minY && py < k.box.maxY;
                int pieces = 0;
                for (std::uint32_t p = first; p < end; ++p) pieces += insideBox(cut.pieces() + p * 4, px, py);
                EXPECT_EQ(pieces, hidden ? 0 : 1) << "quad " << q << " at " << px << "," << py;
            }
    }
}

std::vector<QuadVertex> join(std::initializer_list<std::vector<QuadVertex>> parts) {
    std::vector<QuadVertex> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Opaque, CutBlended,
    ::testing::Values(
        Case{"a_backdrop_under_its_own_part_and_another",
             rectangle(0, 0, 24, 24), {{{8, 8, 16, 20}, 1}, {{1, 1, 23, 23}, 1}}, {-1}, true},
        Case{"a_quad_in_front_of_the_cover_is_untouched",
             join({rectangle(0, 0, 24, 24), rectangle(4, 4, 12, 12)}), {{{0, 0, 24, 24}, 1}}, {0, 1}, true},
        Case{"covers_hide_only_what_was_queued_before_them",
             join({rectangle(0, 0, 24, 24), rectangle(2, 2, 20, 20), rectangle(6, 6, 18, 10)}),
             {{{10, 0, 14, 24}, 2}, {{0, 10, 24, 14}, 1}}, {-1, -1, 1}, true},
        Case{"a_slanted_quad_wholly_under_a_cover_is_left_out",
             join({diamond(12, 12, 5), rectangle(0, 0, 24, 24)}), {{{4, 4, 20, 20}, 1}}, {0, 1}, true},
        Case{"a_slanted_quad_partly_under_a_cover_goes_whole",
             join({diamond(12, 12, 8), rectangle(0, 0, 24, 24)}), {{{4, 4, 14, 20}, 1}}, {1, 1}, false},
        Case{"a_slanted_quad_beside_the_covers_goes_whole",
             join({diamond(4, 4, 3), rectangle(0, 0, 24, 24)}), {{{10, 10, 20, 20}, 1}}, {1, 1}, true},
        Case{"no_covers", join({rectangle(0, 0, 24, 24), diamond(4, 4, 3)}), {}, {1, 1}, true}),
    [](const auto& info) { return info.param.name; });

// Shaded corner to corner, a rectangle cannot be cut (a piece would not show the same
// colours): it goes whole, and the depth test is still needed for it.
TEST(CutBlendedShaded, GoesWholeAndLeavesTheCutIncomplete) {
    auto quad = rectangle(0, 0, 24, 24);
    quad[2].r = 10;
    const Cover cover{{4, 4, 20, 20}, 1};
    BlendedCut cut;
    cut.run(quad.data(), 1, &cover, 1);
    EXPECT_FALSE(cut.complete());
    ASSERT_EQ(cut.pieceCount(), 1u);
    EXPECT_TRUE(std::equal(quad.begin(), quad.end(), cut.pieces(), [](const QuadVertex& a, const QuadVertex& b) {
        return a.x == b.x && a.y == b.y && a.u == b.u && a.r == b.r;
    }));
}

// More covers over one rectangle than it may break into pieces for: it goes whole.
TEST(CutBlendedBeyondTheMostPieces, GoesWholeAndLeavesTheCutIncomplete) {
    auto quad = rectangle(0, 0, 24, 24);
    std::vector<Cover> covers;
    for (int y = 1; y < kSide - 1; y += 2)
        for (int x = 1; x < kSide - 1; x += 2) covers.push_back({{float(x), float(y), x + 0.5f, y + 0.5f}, 1});
    ASSERT_GT(covers.size(), BlendedCut::kMostPiecesAQuad / 3);
    BlendedCut cut;
    cut.run(quad.data(), 1, covers.data(), static_cast<std::uint32_t>(covers.size()));
    EXPECT_FALSE(cut.complete());
    EXPECT_EQ(cut.pieceCount(), 1u);
}

}  // namespace

#include "engine/gfx/FrameDamage.h"

#include <algorithm>  // Required for: std::min, std::max
#include <array>
#include <cmath>      // Required for: std::floor, std::ceil, std::abs
#include <cstring>    // Required for: std::memcmp
#include <utility>    // Required for: std::swap

#include "engine/gfx/RectangleCut.h"

namespace engine {

namespace {

bool isDrawing(FrameCommand::Op op) {
    return op == FrameCommand::Op::Quads || op == FrameCommand::Op::OpaqueQuads || op == FrameCommand::Op::Flush;
}

// How points become pixels of the host's frame, where a frame can be redrawn in part.
struct Layout {
    bool partial = false;
    float viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    float projectionWidth = 0, projectionHeight = 0;
};

// A target other than the host's frame, more than one viewport or projection (the same one
// set again is one), or a quad before the clear: only a whole redraw draws it as it was.
Layout layoutOf(const FrameList& list) {
    Layout layout;
    const FrameCommand* viewport = nullptr;  // the same one may be set again, no other
    const FrameCommand* projection = nullptr;
    bool cleared = false;
    for (const FrameCommand& c : list.commands) {
        switch (c.op) {
            case FrameCommand::Op::BindTarget:
                if (c.word[0] != 0) return {};
                break;
            case FrameCommand::Op::Viewport:
                if (viewport && std::memcmp(viewport, &c, sizeof c) != 0) return {};
                viewport = &c;
                layout.viewportX = static_cast<float>(c.word[0]);
                layout.viewportY = static_cast<float>(c.word[1]);
                layout.viewportWidth = static_cast<float>(c.word[2]);
                layout.viewportHeight = static_cast<float>(c.word[3]);
                break;
            case FrameCommand::Op::Projection:
                if (projection && std::memcmp(projection, &c, sizeof c) != 0) return {};
                projection = &c;
                layout.projectionWidth = commandReal(c.word[0]);
                layout.projectionHeight = commandReal(c.word[1]);
                break;
            case FrameCommand::Op::Clear: cleared = true; break;
            case FrameCommand::Op::Quads:
            case FrameCommand::Op::OpaqueQuads:
                if (!cleared) return {};
                break;
            case FrameCommand::Op::Flush: break;
        }
    }
    layout.partial = viewport && projection && layout.projectionWidth > 0 && layout.projectionHeight > 0;
    return layout;
}

bool sameStates(const FrameList& a, const FrameList& b) {
    auto next = [](const FrameList& l, std::size_t& i) {
        while (i < l.commands.size() && isDrawing(l.commands[i].op)) ++i;
        return i < l.commands.size() ? &l.commands[i++] : nullptr;
    };
    std::size_t i = 0, j = 0;
    for (;;) {
        const FrameCommand* x = next(a, i);
        const FrameCommand* y = next(b, j);
        if (!x || !y) return x == y;
        if (std::memcmp(x, y, sizeof(FrameCommand)) != 0) return false;
    }
}

// A quad's picture: its texture and blend (a blended quad) or its texture and the quads
// drawn before it (an opaque part, whose place among them decides what covers it).
using QuadKey = std::array<std::uint32_t, 3>;

struct QuadSequence {
    std::uint32_t count = 0;
    const QuadKey* keys = nullptr;  // none: the quads are matched by their corners alone
    const QuadVertex* corners = nullptr;

    bool same(std::uint32_t i, const QuadSequence& other, std::uint32_t j) const {
        return (!keys || keys[i] == other.keys[j]) &&
               std::memcmp(corners + std::size_t{i} * 4, other.corners + std::size_t{j} * 4, sizeof(QuadVertex) * 4) == 0;
    }
};

// Room kept from frame to frame, so that a frame allocates nothing once warm.
struct DamageRoom {
    std::vector<QuadKey> keys[2];
    std::vector<PixelBox> changed, closed, open, row;
    std::vector<std::uint8_t> marked;
    DamageRoom() {
        for (std::vector<QuadKey>& k : keys) k.reserve(4096);
        changed.reserve(4096);
        for (std::vector<PixelBox>* v : {&closed, &open, &row}) v->reserve(256);
    }
};
thread_local DamageRoom room;

// Grown to twice what is asked, so that a frame a few quads larger allocates nothing.
void makeRoom(std::vector<QuadKey>& keys, std::size_t n) {
    if (keys.capacity() < n) keys.reserve(n * 2);
}

QuadSequence blendedQuads(const FrameList& list, std::vector<QuadKey>& keys) {
    makeRoom(keys, list.quads);
    keys.assign(list.quads, QuadKey{});
    for (const FrameCommand& c : list.commands)
        if (c.op == FrameCommand::Op::Quads)
            for (std::uint32_t q = c.word[3]; q < c.word[3] + c.word[4] && q < list.quads; ++q)
                keys[q] = {c.word[0], c.word[1], c.word[2]};
    return {list.quads, keys.data(), list.vertices.data()};
}

QuadSequence opaqueQuads(const FrameList& list, std::vector<QuadKey>& keys) {
    makeRoom(keys, list.opaqueQuads);
    keys.assign(list.opaqueQuads, QuadKey{});
    for (const FrameCommand& c : list.commands)
        if (c.op == FrameCommand::Op::OpaqueQuads)
            for (std::uint32_t q = c.word[3]; q < c.word[3] + c.word[4] && q < list.opaqueQuads; ++q)
                keys[q] = {c.word[0], c.word[1], 0};
    return {list.opaqueQuads, keys.data(), list.opaqueVertices.data()};
}

// Pieces carry no texture of their own: the quads they are cut from, matched above, do.
QuadSequence cutPieces(const FramePlan& plan) {
    return {static_cast<std::uint32_t>(plan.pieces.size() / 4), nullptr, plan.pieces.data()};
}

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.top(), b.top()) - y};
}

void addBox(std::vector<PixelBox>& boxes, PixelBox box);

// The two boxes whose union adds the least area become that union.
void mergeCheapestPair(std::vector<PixelBox>& boxes) {
    std::size_t bestI = 0, bestJ = 1;
    long long bestGrowth = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const long long growth = unite(boxes[i], boxes[j]).area() - boxes[i].area() - boxes[j].area();
            if (bestGrowth < 0 || growth < bestGrowth) bestGrowth = growth, bestI = i, bestJ = j;
        }
    const PixelBox merged = unite(boxes[bestI], boxes[bestJ]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestI));
    addBox(boxes, merged);
}

bool overlaps(const PixelBox& a, const PixelBox& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

// Kept disjoint, so that no pixel is shaded twice.
void addBox(std::vector<PixelBox>& boxes, PixelBox box) {
    if (box.width <= 0 || box.height <= 0) return;
    for (std::size_t i = 0; i < boxes.size();) {
        if (!overlaps(boxes[i], box)) {
            ++i;
            continue;
        }
        box = unite(box, boxes[i]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;  // the grown box may now reach one already passed
    }
    boxes.push_back(box);
    if (boxes.size() > kMostDamageBoxes) mergeCheapestPair(boxes);
}

class DamageBuilder {
public:
    // How far on a quad that differs is looked for: a sparkle's burst is a few dozen quads.
    static constexpr std::uint32_t kLookAhead = 64;

    DamageBuilder(const Layout& layout, Size frame) : layout_(layout), frame_(frame) { changed_.clear(); }

    // A pixel of margin on each side: the rounding of a corner's place may differ from GL's.
    void addQuad(const QuadVertex* q) {
        float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
        for (int k = 1; k < 4; ++k) {
            minX = std::min(minX, q[k].x), maxX = std::max(maxX, q[k].x);
            minY = std::min(minY, q[k].y), maxY = std::max(maxY, q[k].y);
        }
        const float sx = layout_.viewportWidth / layout_.projectionWidth;
        const float sy = layout_.viewportHeight / layout_.projectionHeight;
        const float left = std::max(layout_.viewportX, 0.0f);
        const float bottom = std::max(layout_.viewportY, 0.0f);
        const float right = std::min(layout_.viewportX + layout_.viewportWidth, frame_.width);
        const float top = std::min(layout_.viewportY + layout_.viewportHeight, frame_.height);
        const float x0 = std::max(std::floor(layout_.viewportX + minX * sx) - 1, left);
        const float y0 = std::max(std::floor(layout_.viewportY + minY * sy) - 1, bottom);
        const float x1 = std::min(std::ceil(layout_.viewportX + maxX * sx) + 1, right);
        const float y1 = std::min(std::ceil(layout_.viewportY + maxY * sy) + 1, top);
        if (!(x1 > x0 && y1 > y0)) return;  // outside the view, or not a number
        changed_.push_back({static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)});
    }

    // Both sequences less what they share at their start and end; between them, a quad that
    // differs is looked for a little further on in the other frame (quads that appeared or
    // went, such as a sparkle's), else the two differ in place. Each quad left unmatched is
    // damage, in its old place or its new.
    void addChanges(const QuadSequence& before, const QuadSequence& after) {
        const std::uint32_t n = before.count;
        const std::uint32_t m = after.count;
        std::uint32_t head = 0;
        while (head < n && head < m && before.same(head, after, head)) ++head;
        std::uint32_t tail = 0;
        while (tail < n - head && tail < m - head && before.same(n - 1 - tail, after, m - 1 - tail)) ++tail;
        std::uint32_t i = head, j = head;
        const std::uint32_t endBefore = n - tail, endAfter = m - tail;
        while (i < endBefore && j < endAfter) {
            if (before.same(i, after, j)) {
                ++i, ++j;
                continue;
            }
            std::uint32_t skip = 1;
            for (; skip <= kLookAhead; ++skip) {
                if (j + skip < endAfter && before.same(i, after, j + skip)) {
                    for (std::uint32_t k = j; k < j + skip; ++k) addQuad(after.corners + std::size_t{k} * 4);
                    j += skip;
                    break;
                }
                if (i + skip < endBefore && before.same(i + skip, after, j)) {
                    for (std::uint32_t k = i; k < i + skip; ++k) addQuad(before.corners + std::size_t{k} * 4);
                    i += skip;
                    break;
                }
            }
            if (skip <= kLookAhead) continue;
            addQuad(before.corners + std::size_t{i++} * 4);
            addQuad(after.corners + std::size_t{j++} * 4);
        }
        for (; i < endBefore; ++i) addQuad(before.corners + std::size_t{i} * 4);
        for (; j < endAfter; ++j) addQuad(after.corners + std::size_t{j} * 4);
    }

    // The tiles the changes touch, in boxes of whole rows of tiles, each boxes then shrunk to
    // the changes inside it: disjoint, and close around scattered changes (sparkles) where
    // one box around them all would take in the screen between.
    void result(FrameDamage& out) const {
        out.boxes.clear();
        for (const PixelBox& box : tileBoxes()) {
            if (PixelBox tight = changesWithin(box); tight.width > 0) addBox(out.boxes, tight);
        }
        long long area = 0;
        for (const PixelBox& box : out.boxes) area += box.area();
        out.whole = static_cast<double>(area) > kWholeDamageShare * frame_.width * frame_.height;
        if (out.whole) out.boxes.clear();
    }

private:
    static constexpr int kTile = 16;

    const std::vector<PixelBox>& tileBoxes() const {
        const int columns = (static_cast<int>(frame_.width) + kTile - 1) / kTile;
        const int rows = (static_cast<int>(frame_.height) + kTile - 1) / kTile;
        std::vector<std::uint8_t>& marked = room.marked;
        marked.assign(static_cast<std::size_t>(columns) * rows, 0);
        for (const PixelBox& b : changed_)
            for (int ty = b.y / kTile; ty <= (b.top() - 1) / kTile && ty < rows; ++ty)
                for (int tx = b.x / kTile; tx <= (b.right() - 1) / kTile && tx < columns; ++tx)
                    marked[static_cast<std::size_t>(ty) * columns + tx] = 1;
        std::vector<PixelBox>& closed = room.closed;
        std::vector<PixelBox>& open = room.open;  // the boxes the row below ended in
        std::vector<PixelBox>& row = room.row;
        closed.clear();
        open.clear();
        for (int ty = 0; ty < rows; ++ty) {
            row.clear();
            for (int tx = 0; tx < columns;) {
                if (!marked[static_cast<std::size_t>(ty) * columns + tx]) {
                    ++tx;
                    continue;
                }
                const int start = tx;
                while (tx < columns && marked[static_cast<std::size_t>(ty) * columns + tx]) ++tx;
                PixelBox span{start * kTile, ty * kTile, (tx - start) * kTile, kTile};
                // The same span as the row below's goes on the box it is in.
                auto below = std::find_if(open.begin(), open.end(), [&](const PixelBox& o) {
                    return o.x == span.x && o.width == span.width;
                });
                if (below != open.end()) {
                    span.y = below->y;
                    span.height = below->height + kTile;
                    open.erase(below);
                }
                row.push_back(span);
            }
            closed.insert(closed.end(), open.begin(), open.end());
            std::swap(open, row);
        }
        closed.insert(closed.end(), open.begin(), open.end());
        return closed;
    }

    PixelBox changesWithin(const PixelBox& area) const {
        int x0 = area.right(), y0 = area.top(), x1 = area.x, y1 = area.y;
        for (const PixelBox& b : changed_) {
            const int left = std::max(b.x, area.x), bottom = std::max(b.y, area.y);
            const int right = std::min(b.right(), area.right()), top = std::min(b.top(), area.top());
            if (right <= left || top <= bottom) continue;
            x0 = std::min(x0, left), y0 = std::min(y0, bottom), x1 = std::max(x1, right), y1 = std::max(y1, top);
        }
        return x1 > x0 && y1 > y0 ? PixelBox{x0, y0, x1 - x0, y1 - y0} : PixelBox{};
    }

    Layout layout_;
    Size frame_;
    std::vector<PixelBox>& changed_ = room.changed;  // each changed quad's bounds
};

}  // namespace

void findDamage(PlannedFrame drawn, PlannedFrame next, Size framePixels, FrameDamage& out) {
    const Layout layout = layoutOf(next.list);
    if (!layout.partial || !layoutOf(drawn.list).partial || !sameStates(drawn.list, next.list)) {
        out.whole = true;
        out.boxes.clear();
        return;
    }
    DamageBuilder builder(layout, framePixels);
    builder.addChanges(blendedQuads(drawn.list, room.keys[0]), blendedQuads(next.list, room.keys[1]));
    builder.addChanges(opaqueQuads(drawn.list, room.keys[0]), opaqueQuads(next.list, room.keys[1]));
    builder.addChanges(cutPieces(drawn.plan), cutPieces(next.plan));
    builder.result(out);
}

FrameDamage findDamage(PlannedFrame drawn, PlannedFrame next, Size framePixels) {
    FrameDamage damage;
    findDamage(drawn, next, framePixels, damage);
    return damage;
}

namespace {

double insideBoxes(double x0, double y0, double x1, double y1, const std::vector<PixelBox>& boxes) {
    double inside = 0;
    for (const PixelBox& b : boxes) {
        const double w = std::min<double>(x1, b.right()) - std::max<double>(x0, b.x);
        const double h = std::min<double>(y1, b.top()) - std::max<double>(y0, b.y);
        if (w > 0 && h > 0) inside += w * h;
    }
    return inside;
}

double quadFill(const QuadVertex* q, const Layout& layout, const std::vector<PixelBox>& boxes) {
    const double sx = layout.viewportWidth / layout.projectionWidth;
    const double sy = layout.viewportHeight / layout.projectionHeight;
    auto px = [&](float x) { return layout.viewportX + x * sx; };
    auto py = [&](float y) { return layout.viewportY + y * sy; };
    ScreenBox box;
    if (screenRectangle(q, box)) return insideBoxes(px(box.minX), py(box.minY), px(box.maxX), py(box.maxY), boxes);
    auto triangle = [&](const QuadVertex& a, const QuadVertex& b, const QuadVertex& c) {
        return std::abs((px(b.x) - px(a.x)) * (py(c.y) - py(a.y)) - (px(c.x) - px(a.x)) * (py(b.y) - py(a.y))) / 2;
    };
    double x0 = px(q[0].x), x1 = x0, y0 = py(q[0].y), y1 = y0;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, px(q[k].x)), x1 = std::max(x1, px(q[k].x));
        y0 = std::min(y0, py(q[k].y)), y1 = std::max(y1, py(q[k].y));
    }
    const double bounds = (x1 - x0) * (y1 - y0);
    if (bounds <= 0) return 0;
    return (triangle(q[0], q[1], q[2]) + triangle(q[2], q[1], q[3])) * insideBoxes(x0, y0, x1, y1, boxes) / bounds;
}

}  // namespace

double damagedFillPixels(const FrameList& list, const FramePlan& plan, const std::vector<PixelBox>& boxes) {
    const Layout layout = layoutOf(list);
    if (!layout.partial) return plan.filledPixels;
    double pixels = 0;
    auto add = [&](const QuadVertex* quads, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) pixels += quadFill(quads + std::size_t{i} * 4, layout, boxes);
    };
    for (const PlannedBatch& b : plan.batches) {
        add(plan.pieces.data() + std::size_t{b.firstOpaquePiece} * 4, b.opaquePieces);
        add(b.cut ? plan.pieces.data() + std::size_t{b.firstPiece} * 4 : list.quad(b.firstQuad), b.quads);
    }
    return pixels;
}

}  // namespace engine

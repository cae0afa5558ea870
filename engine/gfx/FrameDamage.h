// FrameDamage: which pixels of the host's frame can differ between the frame last drawn and
// the next one - the old and the new bounds of every quad that moved, appeared, went or
// changed, merged into a few boxes - so a surface that keeps its pixels redraws only those.
//
// Usage:
//     FrameDamage damage = findDamage({lastDrawn, itsPlan}, {next, itsPlan}, {width, height});
//     if (damage.whole) ...draw everything...
//     else for (const PixelBox& box : damage.boxes) ...draw scissored to box...
// Quads are matched in order: the unchanged ones before and after the first and last
// change are left alone; between them, a quad that differs is looked for a little further
// on in the other frame (what appeared or went), else the pair differs in place; every quad
// left unmatched gives its box, old or new. The plans' cut pieces are
// matched the same way: a picture moved over an opaque part cuts what lies behind it anew,
// and a piece's new edges may round a pixel of its own differently, far from the picture. A frame whose state
// commands differ (another viewport, projection, clear colour or target), that has more
// than one viewport or projection (the same one set again is one), or that draws quads before it clears is damaged whole:
// only a frame cleared first can be redrawn in a part as it is drawn whole.
// Does not: know about GL, or look at texture contents (the caller redraws everything when
// a texture changed).
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/gfx/FrameList.h"
#include "engine/gfx/FramePlan.h"

namespace engine {

// Pixels of the host's frame, GL's way: origin bottom left.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int top() const { return y + height; }
    long long area() const { return static_cast<long long>(width) * height; }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

struct FrameDamage {
    bool whole = true;
    std::vector<PixelBox> boxes;  // when not whole: disjoint; none when nothing changed
    bool none() const { return !whole && boxes.empty(); }
    static FrameDamage everything() { return {}; }
    static FrameDamage nothing() { return {.whole = false, .boxes = {}}; }
};

// More boxes than this are merged into the ones they add least area to: each box is a pass
// over the frame's plan.
inline constexpr std::size_t kMostDamageBoxes = 8;
// Damage past this share of the frame is drawn whole: one pass costs less than several.
inline constexpr double kWholeDamageShare = 0.6;

struct PlannedFrame {
    const FrameList& list;
    const FramePlan& plan;
};

FrameDamage findDamage(PlannedFrame drawn, PlannedFrame next, Size framePixels);
// The same into `out`, whose room is reused: no allocation once warm.
void findDamage(PlannedFrame drawn, PlannedFrame next, Size framePixels, FrameDamage& out);

// The pixels `plan`'s quads shade inside `boxes` (each as often as it is shaded), for a
// frame that findDamage() could damage in part (one viewport and projection). A quad that
// is no rectangle on the screen counts its area times the share of its bounds inside them.
double damagedFillPixels(const FrameList& list, const FramePlan& plan, const std::vector<PixelBox>& boxes);

}  // namespace engine

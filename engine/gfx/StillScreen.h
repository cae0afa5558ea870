// StillScreen: the frame last drawn, and the rule that a frame the same as it need not be
// drawn again - so a still screen costs no GL work - nor, on a surface that keeps its
// pixels, anything of a frame but what changed (damage-only redraw).
//
// Usage (the host core does this):
//     screen.setDamageOnly(surfaceKeepsPixels && wanted);  screen.setFramePixels(size);
//     if (screen.take(writer.endFrame(), writer.texturesChanged(), writer.captured())) ...changed...
//     writer.beginFrame();
//     screen.draw(device);                    // the frame shown, drawn (again)
// A frame counts as changed when it differs from the last one taken (see FrameList), when a
// texture was made, written or destroyed since (texture contents are no part of a list), or
// when the picture was forgotten (a lost context, a new surface). take() swaps a changed
// frame in, so no vertex is copied; its plan is made once, when it is first drawn.
// With damage-only on, draw() redraws only the boxes where the frame differs from the one
// last drawn (FrameDamage; it keeps a copy of that one and its plan); the first frame, one
// after a forget() or wholeNext() (a lost context, a resize), one after a texture change or a
// capture, and a frame drawn again unchanged (a damaged window) are drawn whole.
// Does not: write frames, or decide whether a host draws frames that did not change.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/gfx/FrameDamage.h"
#include "engine/gfx/FrameList.h"
#include "engine/gfx/FramePlan.h"
#include "engine/gfx/FramePlanner.h"

namespace engine {

class RenderDevice;

class StillScreen {
public:
    StillScreen() { lastDrawn_.boxes.reserve(kMostDamageBoxes + 1); }
    // True when `written` differs from the frame shown; it is then the frame shown, and
    // `written` holds the frame before it. `captured`: a capture was drawn since the last
    // frame taken, so what a frame shows of its target may differ.
    bool take(FrameList& written, bool texturesChanged, bool captured = false);
    // Draws the frame shown (nothing before the first, or after a forget).
    void draw(RenderDevice& device);
    void forget() {
        valid_ = false;
        wholeNext();
    }
    // The next frame drawn is drawn whole (the surface's pixels are no longer the last frame's).
    void wholeNext() { wholeNext_ = true; }
    bool hasFrame() const { return valid_; }
    const FrameList& shown() const { return shown_; }
    // The plan of the frame shown, as last drawn (empty before that).
    const FramePlan& plan() const { return plan_; }

    void setDamageOnly(bool on) { damageOnly_ = on; }
    bool damageOnly() const { return damageOnly_; }
    void setFramePixels(Size pixels) { framePixels_ = pixels; }
    // What the last draw redrew: whole, or its boxes.
    const FrameDamage& lastDrawn() const { return lastDrawn_; }
    // The pixels the last draw shaded (its plan's, or what of it lies in the boxes redrawn).
    double lastFilledPixels() const { return lastFilledPixels_; }

private:
    void planFor(RenderDevice& device);

    FrameList shown_;
    bool valid_ = false;
    bool planned_ = false;
    std::uint32_t planContext_ = 0;  // the device's context the plan was made for
    FramePlanner planner_;
    FramePlan plan_;
    bool damageOnly_ = false;
    Size framePixels_;
    bool wholeNext_ = true;
    bool takenSinceDraw_ = false;  // a changed frame came since the last draw
    FrameList drawn_;              // the frame last drawn, and its plan, while damage-only is on
    FramePlan drawnPlan_;
    // Whether drawn_ and drawnPlan_ still hold what shown_ and plan_ do: a frame drawn again
    // unchanged (a host that draws every frame) copies nothing.
    bool drawnIsShown_ = false;
    bool drawnPlanIsPlan_ = false;
    FrameDamage lastDrawn_;
    double lastFilledPixels_ = 0;
};

}  // namespace engine

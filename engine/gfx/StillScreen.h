// StillScreen: the frame last drawn, and the rule that a frame the same as it need not be
// drawn again - so a still screen costs no GL work.
//
// Usage (the host core does this):
//     if (screen.take(writer.endFrame(), writer.texturesChanged())) ...the frame changed...
//     writer.beginFrame();
//     screen.draw(device);                    // the frame shown, drawn (again)
// A frame counts as changed when it differs from the last one taken (see FrameList), when a
// texture was made, written or destroyed since (texture contents are no part of a list), or
// when the picture was forgotten (a lost context, a new surface). take() swaps a changed
// frame in, so no vertex is copied; its plan is made once, when it is first drawn.
// Does not: write frames, or decide whether a host draws frames that did not change.
#pragma once

#include <cstdint>

#include "engine/gfx/FrameList.h"
#include "engine/gfx/FramePlan.h"
#include "engine/gfx/FramePlanner.h"

namespace engine {

class RenderDevice;

class StillScreen {
public:
    // True when `written` differs from the frame shown; it is then the frame shown, and
    // `written` holds the frame before it.
    bool take(FrameList& written, bool texturesChanged);
    // Draws the frame shown (nothing before the first, or after a forget).
    void draw(RenderDevice& device);
    void forget() { valid_ = false; }
    bool hasFrame() const { return valid_; }
    const FrameList& shown() const { return shown_; }
    // The plan of the frame shown, as last drawn (empty before that).
    const FramePlan& plan() const { return plan_; }

private:
    FrameList shown_;
    bool valid_ = false;
    bool planned_ = false;
    std::uint32_t planContext_ = 0;  // the device's context the plan was made for
    FramePlanner planner_;
    FramePlan plan_;
};

}  // namespace engine

// PlannedFrames: the frame a host last stepped, planned and drawn again by hand - with its
// opaque parts first, as every host draws it, or with them left out, so that every quad is
// drawn blended: what a benchmark weighs the opaque pass against. The switch lives here
// because no host ever turns the opaque pass off.
//
// Usage:
//     bench::PlannedFrames frames;
//     host.step(1);                                  // writes the frame
//     frames.draw(host.core(), /*opaqueFirst=*/false);
// Does not: step the game or present the frame.
#pragma once

#include "engine/gfx/FrameList.h"
#include "engine/gfx/FramePlan.h"
#include "engine/gfx/FramePlanner.h"
#include "platform/core/HostCore.h"

namespace bench {

// The list less its opaque parts: the same picture, every quad blended.
void leaveOutOpaqueParts(engine::FrameList& list);

class PlannedFrames {
public:
    void draw(core::HostCore& core, bool opaqueFirst);

private:
    engine::FrameList list_;
    engine::FramePlanner planner_;
    engine::FramePlan plan_;
};

}  // namespace bench

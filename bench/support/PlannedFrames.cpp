/*
 * Copies the frame a host currently shows, leaves out its opaque parts if asked, then plans and
 * draws the copy, so the host's own list is not altered.
 */
#include "bench/support/PlannedFrames.h"

#include <algorithm>  // Required for: std::remove_if

namespace bench {

void leaveOutOpaqueParts(engine::FrameList& list) {
    auto& c = list.commands;
    c.erase(std::remove_if(c.begin(), c.end(),
                           [](const engine::FrameCommand& k) { return k.op == engine::FrameCommand::Op::OpaqueQuads; }),
            c.end());
    list.opaqueQuads = 0;
}

void PlannedFrames::draw(core::HostCore& core, bool opaqueFirst) {
    const engine::FrameList& shown = core.screen().shown();
    list_.commands = shown.commands;
    // Four vertices make a quad and only the counted quads are copied: 3 quads take the first 12
    // vertices.
    list_.vertices.assign(shown.vertices.begin(), shown.vertices.begin() + std::size_t{shown.quads} * 4);
    list_.opaqueVertices.assign(shown.opaqueVertices.begin(),
                                shown.opaqueVertices.begin() + std::size_t{shown.opaqueQuads} * 4);
    list_.quads = shown.quads;
    list_.opaqueQuads = shown.opaqueQuads;
    // Done before planning, so that the plan matches the list drawn with it.
    if (!opaqueFirst) leaveOutOpaqueParts(list_);
    planner_.plan(list_, core.device(), plan_);
    core.device().draw(list_, plan_);
}

}  // namespace bench

#include "engine/gfx/StillScreen.h"

#include <utility>  // Required for: std::swap

#include "engine/gfx/RenderDevice.h"

namespace engine {

namespace {

// A copy that keeps as much room as its source has, so that the next frame, a few quads
// larger, is copied with no allocation.
template <class T>
void copyKeepingRoom(std::vector<T>& to, const std::vector<T>& from) {
    if (to.capacity() < from.capacity()) to.reserve(from.capacity());
    to = from;
}

void copyFrame(FrameList& to, const FrameList& from) {
    copyKeepingRoom(to.commands, from.commands);
    copyKeepingRoom(to.vertices, from.vertices);
    copyKeepingRoom(to.opaqueVertices, from.opaqueVertices);
    to.quads = from.quads;
    to.opaqueQuads = from.opaqueQuads;
}

void copyPlan(FramePlan& to, const FramePlan& from) {
    copyKeepingRoom(to.steps, from.steps);
    copyKeepingRoom(to.batches, from.batches);
    copyKeepingRoom(to.draws, from.draws);
    copyKeepingRoom(to.pieces, from.pieces);
    copyKeepingRoom(to.depths, from.depths);
    to.filledPixels = from.filledPixels;
}

}  // namespace

bool StillScreen::take(FrameList& written, bool texturesChanged, bool captured) {
    // Whether or not this frame is drawn, the next one drawn may show the capture's target.
    if (captured) wholeNext();
    if (valid_ && !texturesChanged && written == shown_) return false;
    std::swap(written, shown_);
    drawnIsShown_ = false;
    // A texture's new texels may show anywhere it is drawn.
    if (!valid_ || texturesChanged) wholeNext();
    valid_ = true;
    planned_ = false;
    takenSinceDraw_ = true;
    return true;
}

void StillScreen::planFor(RenderDevice& device) {
    // A new context may differ in depth: plan again for it.
    if (planned_ && planContext_ == device.contextNumber()) return;
    planner_.plan(shown_, device, plan_);
    drawnPlanIsPlan_ = false;
    planned_ = true;
    planContext_ = device.contextNumber();
}

void StillScreen::draw(RenderDevice& device) {
    if (!valid_) return;
    planFor(device);
    // Drawn again with nothing taken since: the surface's picture is what was lost.
    FrameDamage& damage = lastDrawn_;
    damage.whole = true;
    damage.boxes.clear();
    if (damageOnly_ && takenSinceDraw_ && !wholeNext_)
        findDamage({drawn_, drawnPlan_}, {shown_, plan_}, framePixels_, damage);
    if (damage.whole) {
        device.draw(shown_, plan_);
        lastFilledPixels_ = plan_.filledPixels;
    } else {
        if (!damage.none()) device.drawWithin(shown_, plan_, damage.boxes);
        lastFilledPixels_ = damagedFillPixels(shown_, plan_, damage.boxes);
    }
    // Copied, not swapped: the frame shown may be drawn again, and its room is reused.
    if (damageOnly_ && !drawnIsShown_) {
        copyFrame(drawn_, shown_);
        drawnIsShown_ = true;
    }
    if (damageOnly_ && !drawnPlanIsPlan_) {
        copyPlan(drawnPlan_, plan_);
        drawnPlanIsPlan_ = true;
    }
    wholeNext_ = false;
    takenSinceDraw_ = false;
}

}  // namespace engine

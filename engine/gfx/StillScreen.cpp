#include "engine/gfx/StillScreen.h"

#include <utility>  // Required for: std::swap

#include "engine/gfx/RenderDevice.h"

namespace engine {

bool StillScreen::take(FrameList& written, bool texturesChanged, bool captured) {
    // Whether or not this frame is drawn, the next one drawn may show the capture's target.
    if (captured) wholeNext();
    if (valid_ && !texturesChanged && written == shown_) return false;
    std::swap(written, shown_);
    // A texture's new texels may show anywhere it is drawn.
    if (!valid_ || texturesChanged) wholeNext();
    else if (damageOnly_ && !damage_.whole) addDamage(damage_, findDamage(written, shown_, framePixels_), framePixels_);
    valid_ = true;
    planned_ = false;
    takenSinceDraw_ = true;
    return true;
}

void StillScreen::planFor(RenderDevice& device) {
    // A new context may differ in depth: plan again for it.
    if (planned_ && planContext_ == device.contextNumber()) return;
    planner_.plan(shown_, device, plan_);
    planned_ = true;
    planContext_ = device.contextNumber();
}

void StillScreen::draw(RenderDevice& device) {
    if (!valid_) return;
    planFor(device);
    // Drawn again with nothing taken since: the surface's picture is what was lost.
    const bool whole = !damageOnly_ || !takenSinceDraw_ || damage_.whole;
    if (whole) {
        device.draw(shown_, plan_);
        lastDrawn_ = FrameDamage::everything();
        lastFilledPixels_ = plan_.filledPixels;
    } else {
        if (!damage_.none()) device.drawWithin(shown_, plan_, damage_.boxes);
        lastDrawn_ = damage_;
        lastFilledPixels_ = damagedFillPixels(shown_, plan_, damage_.boxes);
    }
    damage_ = FrameDamage::nothing();
    takenSinceDraw_ = false;
}

}  // namespace engine

#include "engine/gfx/StillScreen.h"

#include <utility>  // Required for: std::swap

#include "engine/gfx/RenderDevice.h"

namespace engine {

bool StillScreen::take(FrameList& written, bool texturesChanged) {
    if (valid_ && !texturesChanged && written == shown_) return false;
    std::swap(written, shown_);
    valid_ = true;
    planned_ = false;
    return true;
}

void StillScreen::draw(RenderDevice& device) {
    if (!valid_) return;
    // A new context may differ in depth: plan again for it.
    if (!planned_ || planContext_ != device.contextNumber()) {
        planner_.plan(shown_, device, plan_);
        planned_ = true;
        planContext_ = device.contextNumber();
    }
    device.draw(shown_, plan_);
}

}  // namespace engine

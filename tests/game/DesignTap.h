// DesignTap: a tap at a design point of the running layer - a test's way of saying "tap the
// play button at (500, 300)" without working out screen pixels by hand. It goes through
// the host's real touch path, as a finger would.
#pragma once

#include "platform/headless/HeadlessHost.h"

namespace testing_support {

// The screen pixel (origin top left) that shows design point (x, y).
inline engine::Vec2 designToScreen(engine::Director& director, float x, float y) {
    engine::View* view = director.view();
    engine::Viewport vp = view->viewport();
    float top = view->frameSize().height - static_cast<float>(vp.y + vp.height);
    return {static_cast<float>(vp.x) + x * view->scaleX(), top + (view->designSize().height - y) * view->scaleY()};
}

inline void tapDesign(headless::HeadlessHost& host, float x, float y) {
    engine::Vec2 pixel = designToScreen(host.director(), x, y);
    host.tap(pixel.x, pixel.y);
}

}  // namespace testing_support

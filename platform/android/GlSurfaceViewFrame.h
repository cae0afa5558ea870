// GlSurfaceViewFrame: the Surface of the activity's GLSurfaceView - its window's default
// framebuffer, current on the GL thread while the renderer's callbacks run.
//
// Usage: hand one to the host core from inside onSurfaceChanged (the context is current).
// endFrame() does nothing: GLSurfaceView itself swaps the buffers when onDrawFrame returns,
// which is what retires the frame.
// Does not: make or own the EGL context (GLSurfaceView does).
#pragma once

#include "engine/gfx/Surface.h"

namespace android_host {

class GlSurfaceViewFrame final : public engine::Surface {
public:
    unsigned framebuffer() const override { return 0; }
    void endFrame() override {}
};

}  // namespace android_host

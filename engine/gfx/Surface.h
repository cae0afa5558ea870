// Surface: the device interface of a host's drawing surface - a current GLES 2 context
// with a frame to draw into, and the way that host ends a frame.
//
// Usage: a host makes its context current, then hands a Surface to the host core, which
// builds the renderer on framebuffer() and calls endFrame() after every drawn frame.
// endFrame() must retire the frame the way a presented surface does (swap buffers, or at
// least glFlush on an off-screen frame), so the driver never piles up frames of commands.
// Backends: platform/headless (EGL surfaceless, off-screen), platform/desktop (SDL window),
// platform/web (a WebGL canvas), platform/android (the activity's GLSurfaceView).
// Does not: make contexts (hosts do) or know about scenes.
#pragma once

namespace engine {

class Surface {
public:
    virtual ~Surface() = default;
    // The framebuffer that is the host's frame: 0 for a window, an FBO for an off-screen frame.
    virtual unsigned framebuffer() const = 0;
    // Called once after each drawn frame.
    virtual void endFrame() = 0;
    // Whether the frame's pixels stay as drawn until the next frame draws over them (an FBO
    // does; a swapped window's back buffer need not): then only what changed is redrawn.
    virtual bool keepsPixels() const { return false; }
};

}  // namespace engine

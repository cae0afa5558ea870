// EglSurfaceless: a GLES2 context on EGL's surfaceless platform (Mesa), with an off-screen
// framebuffer that plays the part of the window. No X server or display is needed, so it
// runs in CI. The six GL context attributes choose the EGL config. Each frame ends with a
// glFlush, as a presented surface would end it, so the driver retires the frame's commands
// instead of keeping every frame since launch.
// The off-screen surface of every host without a window: the headless host's, and the JVM
// host's (a Java process that is not Android draws the game here).
// Does not: present anything - the frame is read back with glReadPixels.
#pragma once

#include <string>

#include "engine/director/Application.h"
#include "engine/gfx/Surface.h"

namespace egl {

class EglSurfaceless final : public engine::Surface {
public:
    EglSurfaceless() = default;
    ~EglSurfaceless() override;
    EglSurfaceless(const EglSurfaceless&) = delete;
    EglSurfaceless& operator=(const EglSurfaceless&) = delete;

    // Empty on success, otherwise the reason.
    std::string create(const engine::GlContextAttributes& attributes, int width, int height);
    // The context goes as a phone's does when the system takes it: nothing in it is deleted
    // first, every name dies with it. create() makes a new one (with a new frame).
    void destroyContext();
    bool hasContext() const { return context_ != nullptr; }
    // Replaces the frame buffer with one of a new size (the context stays).
    void resizeFrame(int width, int height);
    unsigned framebuffer() const override { return frameBuffer_; }
    void endFrame() override;
    bool keepsPixels() const override { return true; }  // its own FBO, never swapped

private:
    void destroyFrame();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned frameBuffer_ = 0;
    unsigned colourBuffer_ = 0;
    unsigned depthStencilBuffer_ = 0;
};

}  // namespace egl

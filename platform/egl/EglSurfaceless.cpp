#include "platform/egl/EglSurfaceless.h"

#include <EGL/egl.h>     // Required for: eglInitialize, eglCreateContext
#include <EGL/eglext.h>  // Required for: EGL_PLATFORM_SURFACELESS_MESA
#include <GLES2/gl2.h>   // Required for: the frame buffer objects

namespace egl {

namespace {

// One display for the process, initialised on first use and never terminated: tests and
// benchmarks make many hosts one after another, and terminating unloads the driver, whose
// start-up allocations then show up as leaks of an unknown module.
EGLDisplay processDisplay(std::string& error) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            failure = "EGL has no eglGetPlatformDisplayEXT";
        } else {
            display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display == EGL_NO_DISPLAY) failure = "no surfaceless EGL display (is Mesa installed?)";
            else if (!eglInitialize(display, nullptr, nullptr)) failure = "eglInitialize failed";
            if (!failure.empty()) display = EGL_NO_DISPLAY;
        }
    }
    error = failure;
    return display;
}

}  // namespace

EglSurfaceless::~EglSurfaceless() {
    if (context_) {
        destroyFrame();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
}

void EglSurfaceless::destroyContext() {
    if (!context_) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    context_ = nullptr;
    frameBuffer_ = colourBuffer_ = depthStencilBuffer_ = 0;
}

std::string EglSurfaceless::create(const engine::GlContextAttributes& a, int width, int height) {
    destroyContext();
    std::string error;
    EGLDisplay display = processDisplay(error);
    if (display == EGL_NO_DISPLAY) return error;
    display_ = display;
    const EGLint configAttributes[] = {EGL_RED_SIZE,   a.red,   EGL_GREEN_SIZE,   a.green,
                                       EGL_BLUE_SIZE,  a.blue,  EGL_ALPHA_SIZE,   a.alpha,
                                       EGL_DEPTH_SIZE, a.depth, EGL_STENCIL_SIZE, a.stencil,
                                       EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0)
        return "no EGL config with the requested attributes";
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return "eglCreateContext failed";
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) return "eglMakeCurrent failed";
    resizeFrame(width, height);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return "frame buffer incomplete";
    return {};
}

void EglSurfaceless::destroyFrame() {
    if (frameBuffer_) glDeleteFramebuffers(1, &frameBuffer_);
    if (colourBuffer_) glDeleteRenderbuffers(1, &colourBuffer_);
    if (depthStencilBuffer_) glDeleteRenderbuffers(1, &depthStencilBuffer_);
    frameBuffer_ = colourBuffer_ = depthStencilBuffer_ = 0;
}

void EglSurfaceless::resizeFrame(int width, int height) {
    destroyFrame();
    glGenRenderbuffers(1, &colourBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, width, height);
    // GLES2 core has no RGBA8 renderbuffer format; Mesa offers the OES extension.
    constexpr GLenum kRgba8Oes = 0x8058;
    glRenderbufferStorage(GL_RENDERBUFFER, kRgba8Oes, width, height);
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
    // A depth buffer as a window's would have: the renderer draws opaque parts first with it.
    // 16 bits, the one depth format every GLES 2 device has, is all the renderer needs.
    glGenRenderbuffers(1, &depthStencilBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer_);
}

void EglSurfaceless::endFrame() { glFlush(); }

}  // namespace egl

#include "platform/web/WebGlSurface.h"

#include <GLES2/gl2.h>             // Required for: glColorMask, glClear (the opaque alpha)
#include <emscripten/html5.h>      // Required for: emscripten_get_element_css_size, emscripten_get_device_pixel_ratio
#include <emscripten/html5_webgl.h>

#include <cmath>

namespace web {

WebGlSurface::WebGlSurface(std::string canvasSelector, const engine::GlContextAttributes& attributes)
    : canvas_(std::move(canvasSelector)) {
    fitDrawingBuffer();
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    // WebGL offers an alpha channel, a depth and a stencil buffer as yes or no; each is
    // there when the game asks for bits of it. Colour is always 8 bits a channel.
    a.alpha = attributes.alpha > 0;
    a.depth = attributes.depth > 0;
    a.stencil = attributes.stencil > 0;
    a.antialias = false;
    a.premultipliedAlpha = false;
    a.preserveDrawingBuffer = true;
    a.majorVersion = 1;
    a.minorVersion = 0;
    a.enableExtensionsByDefault = false;
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &a);
    if (context_ <= 0) {
        error_ = "this browser offers no WebGL here (context creation failed, code " + std::to_string(context_) + ")";
        context_ = 0;
        return;
    }
    if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        error_ = "the WebGL context could not be made current";
        return;
    }
    hasAlpha_ = a.alpha;
}

WebGlSurface::~WebGlSurface() {
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebGlSurface::makeCurrent() {
    return context_ && emscripten_webgl_make_context_current(context_) == EMSCRIPTEN_RESULT_SUCCESS;
}

bool WebGlSurface::fitDrawingBuffer() {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    double ratio = emscripten_get_device_pixel_ratio();
    if (!(ratio > 0)) ratio = 1;
    int width = static_cast<int>(std::lround(cssWidth * ratio));
    int height = static_cast<int>(std::lround(cssHeight * ratio));
    // A canvas laid out at no size (display: none while the page loads) keeps its buffer.
    if (width <= 0 || height <= 0) return false;
    if (width == width_ && height == height_) return false;
    emscripten_set_canvas_element_size(canvas_.c_str(), width, height);
    width_ = width;
    height_ = height;
    return true;
}

engine::Size WebGlSurface::drawingBufferSize() const {
    return {static_cast<float>(width_), static_cast<float>(height_)};
}

void WebGlSurface::endFrame() {
    if (!context_ || !hasAlpha_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace web

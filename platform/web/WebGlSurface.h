// WebGlSurface: the web host's drawing surface - a WebGL 1 context on the page's canvas,
// made with the game's GL attributes, and a drawing buffer as sharp as the screen.
//
// Usage:
//     web::WebGlSurface surface("#canvas", core.load(hook));
//     if (!surface.error().empty()) ...       // no WebGL: the page says so
//     surface.fitDrawingBuffer();             // every frame; true when the size changed
//     core.launch({.surface = &surface, ...}, surface.drawingBufferSize());
// The drawing buffer is the canvas's CSS size times devicePixelRatio, so a high-DPI screen
// draws one pixel per device pixel. Alpha, depth and stencil follow the attributes; the
// buffer is preserved after each frame so anything that reads the canvas later (a capture,
// a page screenshot) sees what was drawn. endFrame() sets the frame's alpha to opaque:
// blending writes alpha below 1 wherever a translucent picture lies, and the browser would
// otherwise let the page show through there.
// A context the browser took and gave back is the same one (WebContextLoss follows it).
// Does not: lay out the canvas (the page's CSS does), or notice a lost context.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/director/Application.h"
#include "engine/gfx/Surface.h"

namespace web {

class WebGlSurface final : public engine::Surface {
public:
    WebGlSurface(std::string canvasSelector, const engine::GlContextAttributes& attributes);
    ~WebGlSurface() override;
    WebGlSurface(const WebGlSurface&) = delete;
    WebGlSurface& operator=(const WebGlSurface&) = delete;

    // Empty when the context exists and is current, otherwise why not.
    const std::string& error() const { return error_; }
    // Makes the context current again (after the browser restored it); false without one.
    bool makeCurrent();

    // Sizes the drawing buffer to the canvas's CSS size times devicePixelRatio; true when
    // that changed its size.
    bool fitDrawingBuffer();
    engine::Size drawingBufferSize() const;

    unsigned framebuffer() const override { return 0; }
    void endFrame() override;

private:
    std::string canvas_;
    std::string error_;
    int context_ = 0;
    bool hasAlpha_ = false;
    int width_ = 0, height_ = 0;
};

}  // namespace web

// WebContextLoss: the page's WebGL context taken by the browser and given back. A browser
// takes it when the GPU resets, another tab needs the memory, or a driver update lands;
// it gives it back only to a page that said, when it was lost, that it wants it back.
//
// Usage (once the core is launched on the surface; lives as long as both):
//     web::WebContextLoss contextLoss(options.canvas, core, surface);
// On webglcontextlost the page asks for the context back and the core lets go of it
// (HostCore::contextLost): the game goes on stepping and nothing is drawn. On
// webglcontextrestored the core makes everything again on it (HostCore::contextRestored);
// when that fails the page says why in place of the game, which goes on undrawn. Both are
// logged, once per event.
// Does not: ask for a context that is never given back (a browser that has blocked WebGL
// for the page sends no restore), or make GL calls itself.
#pragma once

#include <string>

#include "platform/core/HostCore.h"
#include "platform/web/WebGlSurface.h"

namespace web {

class WebContextLoss {
public:
    WebContextLoss(std::string canvasSelector, core::HostCore& core, WebGlSurface& surface);
    ~WebContextLoss();
    WebContextLoss(const WebContextLoss&) = delete;
    WebContextLoss& operator=(const WebContextLoss&) = delete;

    void lost();
    void restored();

private:
    std::string canvas_;
    core::HostCore& core_;
    WebGlSurface& surface_;
};

}  // namespace web

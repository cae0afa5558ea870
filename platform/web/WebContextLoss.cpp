#include "platform/web/WebContextLoss.h"

#include <emscripten/html5_webgl.h>  // Required for: emscripten_set_webglcontext{lost,restored}_callback

#include "engine/base/Log.h"
#include "platform/web/WebJs.h"

namespace web {

namespace {

// True makes emscripten call preventDefault(): without it on the lost event the browser
// never restores the context.
EM_BOOL onLost(int, const void*, void* self) {
    static_cast<WebContextLoss*>(self)->lost();
    return EM_TRUE;
}

EM_BOOL onRestored(int, const void*, void* self) {
    static_cast<WebContextLoss*>(self)->restored();
    return EM_TRUE;
}

}  // namespace

WebContextLoss::WebContextLoss(std::string canvasSelector, core::HostCore& core, WebGlSurface& surface)
    : canvas_(std::move(canvasSelector)), core_(core), surface_(surface) {
    emscripten_set_webglcontextlost_callback(canvas_.c_str(), this, EM_FALSE, onLost);
    emscripten_set_webglcontextrestored_callback(canvas_.c_str(), this, EM_FALSE, onRestored);
}

WebContextLoss::~WebContextLoss() {
    emscripten_set_webglcontextlost_callback(canvas_.c_str(), nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(canvas_.c_str(), nullptr, EM_FALSE, nullptr);
}

void WebContextLoss::lost() {
    core_.contextLost();
    engine::logDebug("web: the WebGL context was lost; the game goes on undrawn until the browser restores it");
}

void WebContextLoss::restored() {
    // The browser restores the same context object; emscripten's handle for it stays the one
    // the surface made, and must be current before the renderer makes its objects again.
    std::string error = surface_.makeCurrent() ? core_.contextRestored() : "the restored context could not be made current";
    if (error.empty()) {
        engine::logDebug("web: the WebGL context was restored; everything is drawn again");
        return;
    }
    engine::logDebug("web: the WebGL context was restored, but the game cannot draw on it: %s", error.c_str());
    std::string message = "The browser reset the graphics, and the game could not draw again (" + error +
                          "). Reloading the page starts it afresh.";
    web_page_show_error(message.c_str());
}

}  // namespace web

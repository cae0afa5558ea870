#include "platform/web/WebLogSink.h"

#include <emscripten/emscripten.h>  // Required for: EMSCRIPTEN_KEEPALIVE

#include <string>

#include "platform/web/WebJs.h"

namespace web {

void WebLogSink::debugLine(std::string_view line) { web_log_console(std::string(line).c_str()); }

void WebLogSink::systemLine(std::string_view tag, std::string_view text) {
    web_log_console((std::string(tag) + ": " + std::string(text)).c_str());
}

}  // namespace web

// What the JavaScript half has to say (a share that fell back to a download, a sound that
// did not decode) goes through the engine's log like every other line.
extern "C" {

EMSCRIPTEN_KEEPALIVE void web_log_line(const char* line) { engine::logDebugLine(line ? line : ""); }

EMSCRIPTEN_KEEPALIVE void web_log_once(const char* key, const char* line) {
    engine::logDebugOnce(key ? key : "", line ? line : "");
}
}

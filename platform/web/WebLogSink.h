// WebLogSink: the engine's debug and system log lines in the browser console, so a person
// with the developer tools open sees what the game says. System lines read "TAG: text".
// Lines go out as plain console messages (never as errors): a missing picture is the
// game's business to report, not a fault of the page.
// Does not: filter, buffer or keep lines (the core's Recorder keeps them when recording).
#pragma once

#include "engine/base/Log.h"

namespace web {

class WebLogSink final : public engine::LogSink {
public:
    WebLogSink() { engine::addLogSink(this); }
    ~WebLogSink() override { engine::removeLogSink(this); }
    WebLogSink(const WebLogSink&) = delete;
    WebLogSink& operator=(const WebLogSink&) = delete;

    void debugLine(std::string_view line) override;
    void systemLine(std::string_view tag, std::string_view text) override;
};

}  // namespace web

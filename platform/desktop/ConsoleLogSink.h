// ConsoleLogSink: the engine's debug and system log lines on stderr, so a person running
// the desktop player sees what the game says. System lines read "TAG: text".
// Does not: filter, buffer or write files (the Recorder writes log.txt for scripted runs).
#pragma once

#include "engine/base/Log.h"

namespace desktop {

class ConsoleLogSink final : public engine::LogSink {
public:
    ConsoleLogSink() { engine::addLogSink(this); }
    ~ConsoleLogSink() override { engine::removeLogSink(this); }
    ConsoleLogSink(const ConsoleLogSink&) = delete;
    ConsoleLogSink& operator=(const ConsoleLogSink&) = delete;

    void debugLine(std::string_view line) override;
    void systemLine(std::string_view tag, std::string_view text) override;
};

}  // namespace desktop

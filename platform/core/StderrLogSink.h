// StderrLogSink: the engine's debug and system log lines on stderr, one line each, so a
// person at a terminal sees what the game says. Two shapes:
//   Plain   "text" and "TAG: text"            (the desktop player)
//   Logcat  "D/bride: text" and "D/TAG: text"  (a JVM that is not Android, read like logcat)
//
// Usage: StderrLogSink sink(StderrLogSink::Shape::Plain); engine::addLogSink(&sink); and
// removeLogSink before it goes (a host that lives as long as the process never removes it).
// Does not: filter, buffer or write files (the Recorder writes log.txt for scripted runs).
#pragma once

#include "engine/base/Log.h"

namespace core {

class StderrLogSink final : public engine::LogSink {
public:
    enum class Shape { Plain, Logcat };
    explicit StderrLogSink(Shape shape) : shape_(shape) {}

    void debugLine(std::string_view line) override;
    void systemLine(std::string_view tag, std::string_view text) override;

private:
    Shape shape_;
};

}  // namespace core

// Log: the engine's debug log and the device's system log.
//
// Usage: engine::logDebug("x==>%f", x) formats like printf and hands the finished line to
// every installed LogSink; engine::systemLog("main", "text") goes to the host's system log.
// Sinks are installed by the host (a file, stderr, a test recorder); with none, lines are
// dropped. Does not: buffer, filter by level, or add prefixes (lines are kept exactly as
// the game wrote them, because tests and tools compare them verbatim), except that a control
// byte (but the tab) in a debug line reaches the sinks as '?' (LogText.h).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Device interface: where finished lines go.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void debugLine(std::string_view line) = 0;
    virtual void systemLine(std::string_view tag, std::string_view text) = 0;
};

void addLogSink(LogSink* sink);
void removeLogSink(LogSink* sink);

// Installs a sink for as long as it lives (declare it after the sink it installs).
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink& sink) : sink_(sink) { addLogSink(&sink_); }
    ~ScopedLogSink() { removeLogSink(&sink_); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink& sink_;
};

[[gnu::format(printf, 1, 2)]] void logDebug(const char* format, ...);
void logDebugLine(std::string_view line);
void systemLog(std::string_view tag, std::string_view text);

// Logs `line` only the first time it is asked for with this key, so a file that fails on
// every frame is reported once by name.
void logDebugOnce(const std::string& key, std::string_view line);

}  // namespace engine

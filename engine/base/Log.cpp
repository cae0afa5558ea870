#include "engine/base/Log.h"

#include "engine/base/LogText.h"
#include "engine/base/ProcessState.h"

#include <algorithm>
#include <cstdarg>  // Required for: va_list
#include <cstdio>   // Required for: vsnprintf
#include <vector>

namespace engine {
namespace {

std::vector<LogSink*>& sinks() { return processState().logSinks; }

std::set<std::string>& onceKeys() { return processState().run.logOnceKeys; }

}  // namespace

void addLogSink(LogSink* sink) { sinks().push_back(sink); }

void removeLogSink(LogSink* sink) {
    auto& all = sinks();
    all.erase(std::remove(all.begin(), all.end(), sink), all.end());
}

void logDebugLine(std::string_view line) {
    // A line is one line of text wherever it ends up: a byte from a damaged file must not
    // break it in two or reach a terminal as an escape.
    bool plain = std::none_of(line.begin(), line.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') || ch == 0x7f;
    });
    if (!plain) {
        std::string cleaned = withoutControlBytes(line);
        for (LogSink* sink : sinks()) sink->debugLine(cleaned);
        return;
    }
    for (LogSink* sink : sinks()) sink->debugLine(line);
}

void logDebug(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args; a long line needs this copy for its second pass.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (needed < 0) {
        va_end(copy);
        return;
    }
    // The count leaves out the terminator: 511 characters fit, 512 take the second pass.
    if (static_cast<size_t>(needed) < sizeof small) {
        va_end(copy);
        logDebugLine(std::string_view(small, static_cast<size_t>(needed)));
        return;
    }
    std::string big(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    big.resize(static_cast<size_t>(needed));
    logDebugLine(big);
}

void systemLog(std::string_view tag, std::string_view text) {
    for (LogSink* sink : sinks()) sink->systemLine(tag, text);
}

void logDebugOnce(const std::string& key, std::string_view line) {
    // The key is used up even when no sink is installed.
    if (onceKeys().insert(key).second) logDebugLine(line);
}

}  // namespace engine

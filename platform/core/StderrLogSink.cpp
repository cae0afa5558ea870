/*
 * Formats lines for stderr with explicit lengths, since a string_view need not end in a null
 * character; in Logcat shape debugLine goes through systemLine to get its prefix.
 */
#include "platform/core/StderrLogSink.h"

#include <cstdio>

namespace core {

void StderrLogSink::debugLine(std::string_view line) {
    if (shape_ == Shape::Logcat) systemLine("bride", line);
    else std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void StderrLogSink::systemLine(std::string_view tag, std::string_view text) {
    std::fprintf(stderr, "%s%.*s: %.*s\n", shape_ == Shape::Logcat ? "D/" : "", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(text.size()), text.data());
}

}  // namespace core

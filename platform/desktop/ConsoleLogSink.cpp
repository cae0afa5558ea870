/*
 * Prints both kinds of log line to stderr with explicit lengths, because a string_view need not
 * end in a null character.
 */
#include "platform/desktop/ConsoleLogSink.h"

#include <cstdio>

namespace desktop {

void ConsoleLogSink::debugLine(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void ConsoleLogSink::systemLine(std::string_view tag, std::string_view text) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(), static_cast<int>(text.size()),
                 text.data());
}

}  // namespace desktop

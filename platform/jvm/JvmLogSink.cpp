/*
 * Formats log lines for stderr; the explicit lengths are needed because a string_view need not end
 * in a null character.
 */
#include "platform/jvm/JvmLogSink.h"

#include <cstdio>

namespace jvm {

void JvmLogSink::debugLine(std::string_view line) {
    std::fprintf(stderr, "D/bride: %.*s\n", static_cast<int>(line.size()), line.data());
}

void JvmLogSink::systemLine(std::string_view tag, std::string_view text) {
    std::fprintf(stderr, "D/%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(), static_cast<int>(text.size()),
                 text.data());
}

}  // namespace jvm

// JvmLogSink: the system log of a JVM that is not Android - every debug line and system
// line goes to stderr, one line each, in logcat's "D/tag: text" shape ("bride" tags the
// engine's debug lines).
// Does not: keep lines (an engine::Recorder does that) or filter them.
#pragma once

#include "engine/base/Log.h"

namespace jvm {

class JvmLogSink final : public engine::LogSink {
public:
    void debugLine(std::string_view line) override;
    void systemLine(std::string_view tag, std::string_view text) override;
};

}  // namespace jvm

// LogcatSink: the engine's log on Android's system log. Debug lines go out at debug
// priority under the tag "bride"; system lines at debug priority under their own tag (the
// entry hook's line under "main"), so `adb logcat -s main bride` shows what the game says.
//
// Usage: one per process, installed with engine::addLogSink before the entry hook runs.
// Does not: keep lines (an engine::Recorder does that), or split lines longer than logcat
// keeps (about 4 KB; the game's lines are short).
#pragma once

#include "engine/base/Log.h"

namespace android_host {

inline constexpr const char* kDebugTag = "bride";

class LogcatSink final : public engine::LogSink {
public:
    void debugLine(std::string_view line) override;
    void systemLine(std::string_view tag, std::string_view text) override;
};

}  // namespace android_host

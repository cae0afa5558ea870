// DesktopLog: where the desktop host's log lines go - a file, the terminal (stderr), or
// both - for as long as it lives. A file that cannot be written sends them to the terminal,
// so that they are never lost silently; error() says why.
//
// Usage: DesktopLog log({.file = path, .terminal = false}); if (!log.error().empty()) ...
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "platform/core/FileLogSink.h"
#include "platform/core/StderrLogSink.h"

namespace desktop {

struct LogPlaces {
    std::string file;       // empty: no file
    bool terminal = true;   // each line on stderr too
};

class DesktopLog {
public:
    explicit DesktopLog(const LogPlaces& places);
    DesktopLog(const DesktopLog&) = delete;
    DesktopLog& operator=(const DesktopLog&) = delete;

    // Empty unless the file was asked for and cannot be written.
    const std::string& error() const { return error_; }

private:
    std::string error_;
    core::StderrLogSink console_{core::StderrLogSink::Shape::Plain};
    std::unique_ptr<core::FileLogSink> file_;
    std::optional<engine::ScopedLogSink> consoleInstalled_;
    std::optional<engine::ScopedLogSink> fileInstalled_;
};

}  // namespace desktop

// FileLogSink: the engine's debug and system log lines in a file, one line each ("text" and
// "TAG: text", as on the desktop player's terminal), made anew when the sink opens it (its
// folder too) and written through line by line, so a crash or a kill keeps what came before.
//
// Usage: FileLogSink sink(path); if (!sink.error().empty()) ...; engine::ScopedLogSink on(sink);
// Does not: rotate or cap the file (a session's log is a few hundred kilobytes at most).
#pragma once

#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace core {

class FileLogSink final : public engine::LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    // Empty when the file is open, otherwise why not (then every line is dropped).
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

    void debugLine(std::string_view line) override;
    void systemLine(std::string_view tag, std::string_view text) override;

private:
    std::string path_;
    std::string error_;
    std::FILE* file_ = nullptr;
};

}  // namespace core

// LogLines: a log sink for tests, keeping every debug line written while it lives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

class LogLines final : public engine::LogSink {
public:
    LogLines() { engine::addLogSink(this); }
    ~LogLines() override { engine::removeLogSink(this); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    void debugLine(std::string_view line) override { lines.emplace_back(line); }
    void systemLine(std::string_view, std::string_view) override {}
    // How many lines hold `text`.
    std::size_t mentioning(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;
};

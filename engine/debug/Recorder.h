// Recorder: everything the game asked of its devices on a headless run - debug log lines,
// system log lines, audio requests and host calls - each stamped with the frame and game
// time, and written out in the runner's file formats (log.txt, syslog.txt, audio.jsonl,
// host.jsonl). Tests read the same records in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/host/TableHostBridge.h"

namespace engine {

struct Stamp {
    std::uint64_t frame = 0;
    double t = 0;
};

struct AudioRecord {
    Stamp at;
    AudioRequest request;
};

struct HostCallRecord {
    Stamp at;
    std::string call;
    HostArgs args;
};

struct SystemLine {
    std::string tag;
    std::string text;
};

class Recorder final : public LogSink {
public:
    Recorder();
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void setStamp(Stamp now) { now_ = now; }

    void debugLine(std::string_view line) override { log.emplace_back(line); }
    void systemLine(std::string_view tag, std::string_view text) override {
        syslog.push_back({std::string(tag), std::string(text)});
    }
    void audioRequest(const AudioRequest& request) { audio.push_back({now_, request}); }
    void hostCall(const std::string& name, const HostArgs& args) { hostCalls.push_back({now_, name, args}); }

    std::vector<std::string> log;
    std::vector<SystemLine> syslog;
    std::vector<AudioRecord> audio;
    std::vector<HostCallRecord> hostCalls;

    static std::string audioJson(const AudioRecord& record);
    static std::string hostJson(const HostCallRecord& record);
    // Writes log.txt, syslog.txt, audio.jsonl and host.jsonl into `dir`; empty or the error.
    std::string writeAll(const std::string& dir) const;

private:
    Stamp now_;
};

}  // namespace engine

// Recorder: everything the game asked of its devices on a headless run - debug log lines,
// system log lines, audio requests and host calls - each stamped with the frame and game
// time, and written out in the runner's file formats (log.txt, syslog.txt, audio.jsonl,
// host.jsonl). Tests read the same records in memory.
//
// A long run streams them instead (streamInto): every record goes to its file as it comes,
// flushed once a frame, and none stays in memory, so a soak of hours holds no more than a
// run of seconds, and the files can be read while the run goes on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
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

    // The frame now; a streaming recorder flushes the last frame's lines to its files here.
    void setStamp(Stamp now);

    void debugLine(std::string_view line) override;
    void systemLine(std::string_view tag, std::string_view text) override;
    void audioRequest(const AudioRequest& request);
    void hostCall(const std::string& name, const HostArgs& args);

    // From now on every record goes straight to its file in `dir` (made afresh, with the
    // records kept so far written first) and the vectors below stay empty. Empty, or why the
    // files cannot be made (the recorder then keeps its records in memory).
    std::string streamInto(const std::string& dir);

    std::vector<std::string> log;
    std::vector<SystemLine> syslog;
    std::vector<AudioRecord> audio;
    std::vector<HostCallRecord> hostCalls;

    static std::string audioJson(const AudioRecord& record);
    static std::string hostJson(const HostCallRecord& record);
    // Writes log.txt, syslog.txt, audio.jsonl and host.jsonl into `dir`; empty or the error.
    // A recorder streaming into `dir` flushes its files instead, and names the first write
    // that failed since it began (a full disk, a file size limit).
    std::string writeAll(const std::string& dir);

private:
    struct Streams;
    void streamLine(std::FILE* file, const char* name, std::string_view line);

    Stamp now_;
    std::unique_ptr<Streams> streams_;  // null unless streaming
};

}  // namespace engine

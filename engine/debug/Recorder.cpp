/*
 * Collects what the game sends to its log, audio and host, either in vectors or straight into four
 * open files. Each incoming call tests streams_: null means the record is kept in memory,
 * otherwise it is formatted at once and written. setStamp must be called as frames advance,
 * because audio and host records carry the stamp current when they arrive, and because it is what
 * flushes the streams. Both modes use the same JSON functions, so their lines look alike.
 */
#include "engine/debug/Recorder.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/base/Json.h"

namespace engine {

// The four open files of a streaming recorder, and the first write of theirs that failed.
struct Recorder::Streams {
    std::string dir;
    struct File {
        const char* name;
        std::FILE* file = nullptr;
    };
    File log{"log.txt"}, syslog{"syslog.txt"}, audio{"audio.jsonl"}, host{"host.jsonl"};
    // Set by each streamed line and cleared by flush(), so a frame without records costs no flush.
    bool unflushed = false;
    std::string error;

    // Points into this same object, so a Streams must not be copied or moved; the recorder passes
    // only its unique_ptr around.
    File* all[4] = {&log, &syslog, &audio, &host};
    // After an open() that failed midway the later files are still null, hence the test.
    ~Streams() {
        for (File* f : all)
            if (f->file) std::fclose(f->file);
    }
    std::string open(const std::string& folder) {
        dir = folder;
        for (File* f : all) {
            std::string path = dir + "/" + f->name;
            f->file = std::fopen(path.c_str(), "wb");
            if (!f->file) return "cannot write " + path + ": " + std::strerror(errno);
        }
        return {};
    }
    void failed(const char* name) {
        // Only the first failure is kept, as later ones are often just its consequences.
        if (error.empty()) error = "cannot write " + dir + "/" + name + ": " + std::strerror(errno);
    }
    void flush() {
        unflushed = false;
        for (File* f : all)
            if (std::fflush(f->file) != 0) failed(f->name);
    }
};

Recorder::Recorder() { addLogSink(this); }
// The sink list holds a bare pointer, so it must be dropped before the members are destroyed.
Recorder::~Recorder() { removeLogSink(this); }

void Recorder::setStamp(Stamp now) {
    now_ = now;
    // Lines were formatted with their own stamp on arrival, so changing now_ first does not alter
    // what is flushed here.
    if (streams_ && streams_->unflushed) streams_->flush();
}

void Recorder::streamLine(std::FILE* file, const char* name, std::string_view line) {
    // A short write skips the newline and is noted, but the recorder carries on; the error
    // surfaces through streamInto or writeAll.
    if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fputc('\n', file) == EOF)
        streams_->failed(name);
    streams_->unflushed = true;
}

void Recorder::debugLine(std::string_view line) {
    if (streams_) streamLine(streams_->log.file, streams_->log.name, line);
    else log.emplace_back(line);
}

void Recorder::systemLine(std::string_view tag, std::string_view text) {
    if (streams_) streamLine(streams_->syslog.file, streams_->syslog.name, std::string(tag) + ": " + std::string(text));
    else syslog.push_back({std::string(tag), std::string(text)});
}

void Recorder::audioRequest(const AudioRequest& request) {
    if (streams_) streamLine(streams_->audio.file, streams_->audio.name, audioJson({now_, request}));
    else audio.push_back({now_, request});
}

void Recorder::hostCall(const std::string& name, const HostArgs& args) {
    if (streams_) streamLine(streams_->host.file, streams_->host.name, hostJson({now_, name, args}));
    else hostCalls.push_back({now_, name, args});
}

std::string Recorder::streamInto(const std::string& dir) {
    auto streams = std::make_unique<Streams>();
    // On failure the local Streams closes whatever it opened, and streams_ and the vectors stay as
    // they were.
    if (std::string error = streams->open(dir); !error.empty()) return error;
    streams_ = std::move(streams);
    // What came before the stream began, in the order it came, then nothing more in memory.
    for (const std::string& line : log) streamLine(streams_->log.file, streams_->log.name, line);
    for (const SystemLine& line : syslog)
        streamLine(streams_->syslog.file, streams_->syslog.name, line.tag + ": " + line.text);
    // These records keep the stamps they arrived with; now_ plays no part in writing them.
    for (const AudioRecord& a : audio) streamLine(streams_->audio.file, streams_->audio.name, audioJson(a));
    for (const HostCallRecord& h : hostCalls) streamLine(streams_->host.file, streams_->host.name, hostJson(h));
    log = {};
    syslog = {};
    audio = {};
    hostCalls = {};
    // Writes are buffered, so a full disk may show only at the flush; doing it here lets the
    // returned error cover the backlog.
    streams_->flush();
    return streams_->error;
}

namespace {
void stamp(JsonWriter& w, const Stamp& at) {
    w.key("frame"); w.value(at.frame);
    w.key("t"); w.value(at.t);
}
}  // namespace

std::string Recorder::audioJson(const AudioRecord& record) {
    using Op = AudioRequest::Op;
    const AudioRequest& r = record.request;
    JsonWriter w;
    w.beginObject();
    stamp(w, record.at);
    w.key("op"); w.value(audioOpName(r.op));
    // Fields depend on the operation: music gets file and loop, an effect gets those plus pitch,
    // pan and gain, and other operations skip them.
    if (r.op == Op::PlayMusic || r.op == Op::PlayEffect) {
        w.key("file"); w.value(r.file);
        w.key("loop"); w.value(r.loop);
    }
    if (r.op == Op::PlayEffect) {
        w.key("pitch"); w.value(r.pitch);
        w.key("pan"); w.value(r.pan);
        w.key("gain"); w.value(r.gain);
    }
    if (r.op == Op::SetEffectsVolume) { w.key("value"); w.value(r.value); }
    w.endObject();
    return w.str();
}

std::string Recorder::hostJson(const HostCallRecord& record) {
    JsonWriter w;
    w.beginObject();
    stamp(w, record.at);
    w.key("call"); w.value(record.call);
    w.key("args");
    w.beginArray();
    for (bool a : record.args) w.value(a);
    w.endArray();
    w.endObject();
    return w.str();
}

std::string Recorder::writeAll(const std::string& dir) {
    // The files already hold the records and the vectors are empty, so rewriting from memory would
    // wipe the stream.
    if (streams_ && streams_->dir == dir) {
        streams_->flush();
        return streams_->error;
    }
    auto write = [&](const std::string& name, auto&& fill) -> std::string {
        std::ofstream out(dir + "/" + name, std::ios::trunc);
        if (!out) return "cannot write " + dir + "/" + name;
        fill(out);
        return out ? std::string{} : "cannot write " + dir + "/" + name;
    };
    std::string error = write("log.txt", [&](std::ostream& o) { for (auto& l : log) o << l << '\n'; });
    // Each later file is tried only while there is no error, so the first failure is the one
    // returned.
    if (error.empty()) error = write("syslog.txt", [&](std::ostream& o) { for (auto& l : syslog) o << l.tag << ": " << l.text << '\n'; });
    if (error.empty()) error = write("audio.jsonl", [&](std::ostream& o) { for (auto& a : audio) o << audioJson(a) << '\n'; });
    if (error.empty()) error = write("host.jsonl", [&](std::ostream& o) { for (auto& h : hostCalls) o << hostJson(h) << '\n'; });
    return error;
}

}  // namespace engine

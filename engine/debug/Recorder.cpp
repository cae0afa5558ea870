/*
 * Collects what the log and the devices report in memory and turns it into text files on request.
 * It is in the sink list for exactly its own lifetime. Audio and host records carry the stamp last
 * set before they arrived, while log lines are kept bare. writeAll() puts each JSON record on its
 * own line, built by a fresh JsonWriter.
 */
#include "engine/debug/Recorder.h"

#include <fstream>

#include "engine/base/Json.h"

namespace engine {

Recorder::Recorder() { addLogSink(this); }
Recorder::~Recorder() { removeLogSink(this); }

namespace {
// Needs an object already open, since it writes two key and value pairs into it.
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
    // Fields an op does not use are left out: PlayMusic gets file and loop, PlayEffect adds pitch,
    // pan and gain, and SetEffectsVolume gets only value.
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

std::string Recorder::writeAll(const std::string& dir) const {
    auto write = [&](const std::string& name, auto&& fill) -> std::string {
        // The folder must exist already, as ofstream does not make one; a file from an earlier run
        // is emptied.
        std::ofstream out(dir + "/" + name, std::ios::trunc);
        if (!out) return "cannot write " + dir + "/" + name;
        fill(out);
        return out ? std::string{} : "cannot write " + dir + "/" + name;
    };
    std::string error = write("log.txt", [&](std::ostream& o) { for (auto& l : log) o << l << '\n'; });
    // The first error stops the rest: if audio.jsonl cannot be opened, log.txt and syslog.txt stay
    // and host.jsonl is not touched.
    if (error.empty()) error = write("syslog.txt", [&](std::ostream& o) { for (auto& l : syslog) o << l.tag << ": " << l.text << '\n'; });
    if (error.empty()) error = write("audio.jsonl", [&](std::ostream& o) { for (auto& a : audio) o << audioJson(a) << '\n'; });
    if (error.empty()) error = write("host.jsonl", [&](std::ostream& o) { for (auto& h : hostCalls) o << hostJson(h) << '\n'; });
    return error;
}

}  // namespace engine

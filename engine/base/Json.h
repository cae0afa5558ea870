// JsonWriter: a small streaming writer for the dumps and records the engine writes.
//
// Usage: JsonWriter w; w.beginObject(); w.key("frame"); w.value(12); w.endObject(); w.str().
// Commas are placed for you; strings are escaped; non-finite numbers are written as null
// (JSON has no NaN). Does not: pretty-print or parse.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
public:
    void beginObject() { separate(); out_ += '{'; first_.push_back(true); }
    void endObject() { out_ += '}'; first_.pop_back(); }
    void beginArray() { separate(); out_ += '['; first_.push_back(true); }
    void endArray() { out_ += ']'; first_.pop_back(); }
    void key(std::string_view k);
    void value(std::string_view s);
    void value(const char* s) { value(std::string_view(s)); }
    void value(double d);
    void value(float f) { value(static_cast<double>(f)); }
    void value(std::int64_t i);
    void value(int i) { value(static_cast<std::int64_t>(i)); }
    void value(std::uint64_t i) { value(static_cast<std::int64_t>(i)); }
    void value(bool b);
    void null();
    const std::string& str() const { return out_; }

private:
    void separate();
    std::string out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

std::string jsonEscape(std::string_view s);

}  // namespace engine

/*
 * Builds JSON by appending to one string, keeping no tree. Each begin pushes a flag on first_ and
 * each end pops it; separate() reads the top flag to decide on a comma. Begins and ends must pair
 * up, and a key must be followed by one value.
 */
#include "engine/base/Json.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string jsonEscape(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::separate() {
    // The key already placed any comma, so its value adds none.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

void JsonWriter::key(std::string_view k) {
    separate();
    out_ += jsonEscape(k);
    out_ += ':';
    afterKey_ = true;
}

void JsonWriter::value(std::string_view s) {
    separate();
    out_ += jsonEscape(s);
}

void JsonWriter::value(double d) {
    separate();
    if (!std::isfinite(d)) {
        out_ += "null";
        return;
    }
    char buffer[40];
    // Nine significant digits bring a float back exactly: 0.1f is written as 0.100000001.
    std::snprintf(buffer, sizeof buffer, "%.9g", d);
    out_ += buffer;
}

void JsonWriter::value(std::int64_t i) {
    separate();
    out_ += std::to_string(i);
}

void JsonWriter::value(bool b) {
    separate();
    out_ += b ? "true" : "false";
}

void JsonWriter::null() {
    separate();
    out_ += "null";
}

}  // namespace engine

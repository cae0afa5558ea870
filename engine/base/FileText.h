// FileText: two small helpers for readers of text files (particle descriptions, atlas
// plists): trimming a value's surrounding white space, and quoting a short prefix of it
// in an error message, so the message stays one readable line.
// Does not: touch the text's inside, or know any file format.
#pragma once

#include <string>
#include <string_view>

namespace engine::file_text {

inline std::string_view trim(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

inline std::string quote(std::string_view text) {
    constexpr std::size_t kMaxQuoted = 40;
    std::string q = "'" + std::string(text.substr(0, kMaxQuoted));
    if (text.size() > kMaxQuoted) q += "...";
    return q + "'";
}

}  // namespace engine::file_text

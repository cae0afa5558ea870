/*
 * Masks control bytes one for one, so a text keeps its length, and quotes a bounded piece of it.
 */
#include "engine/base/LogText.h"

namespace engine {

std::string withoutControlBytes(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\t') || ch == 0x7f) ch = '?';
    return out;
}

std::string quotedForLog(std::string_view text, std::size_t limit) {
    std::size_t cut = text.size();
    if (cut > limit) {
        // With limit 80 and a two-byte character at offsets 79 and 80, cut steps back to 79.
        cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string out = "\"" + withoutControlBytes(text.substr(0, cut)) + "\"";
    if (cut < text.size()) out += " (cut; " + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine

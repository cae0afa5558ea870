/*
 * Cuts the text at newlines and turns each line that still holds a name after trimming into one
 * entry, in file order.
 */
#include "engine/gfx/AtlasIndex.h"

#include "engine/base/FileText.h"

namespace engine {

std::vector<AtlasIndexEntry> parseAtlasIndex(std::string_view text) {
    std::vector<AtlasIndexEntry> entries;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = file_text::trim(text.substr(0, end));
        // The last line may lack a newline; the remaining text then becomes empty, which ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        bool joins = line.front() == '+';
        if (joins) line = file_text::trim(line.substr(1));
        if (!line.empty()) entries.push_back({std::string(line), joins});
    }
    return entries;
}

}  // namespace engine

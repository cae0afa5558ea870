// AtlasIndex: reads the atlas index, the text file that lists the atlases an app ships, so
// that the engine, its tests and its benchmarks read it one way.
//
// Usage:
//     for (const AtlasIndexEntry& e : parseAtlasIndex(text)) load(e.plist, e.joinsPrevious);
// One plist name a line, white space around it ignored; blank lines and lines starting with
// `#` are skipped. A line `+ name.plist` says that atlas's page is shown together with the
// page of the atlas listed above it (see SpriteFrameCache).
// Does not: read files, check that the plists exist, or bound the number of lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AtlasIndexEntry {
    std::string plist;
    bool joinsPrevious = false;
};

std::vector<AtlasIndexEntry> parseAtlasIndex(std::string_view text);

}  // namespace engine

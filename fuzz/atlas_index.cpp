// The atlas index reader on any bytes: every entry it gives is a name the engine goes on to
// look up as an asset, so none may be empty, keep white space around it or span lines.
#include <string_view>

#include "engine/gfx/AtlasIndex.h"
#include "fuzz/FuzzTarget.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t named = 0;
    for (const engine::AtlasIndexEntry& e : engine::parseAtlasIndex(text)) {
        if (e.plist.empty() || isSpace(e.plist.front()) || isSpace(e.plist.back())) __builtin_trap();
        if (e.plist.find('\n') != std::string::npos) __builtin_trap();
        if (!e.joinsPrevious && e.plist.front() == '#') __builtin_trap();
        named += e.plist.size();
    }
    if (named > size) __builtin_trap();
    return 0;
}

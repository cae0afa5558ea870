// StudioOnHost: the studio as a player first sees it, or dressed by taps on the panel, on a
// headless host with GL, for the benchmarks and the instruction count; plus the pixels of
// every atlas page, by texture id, for building the floor's own atlas.
//
// Usage:
//     bench::StudioOnHost studio(576, 1024);                      // the opening look
//     bench::StudioOnHost dressed(576, 1024, bench::kStudioLooks[1]);
//     studio.host->step(1);
//     auto pages = bench::atlasPagePixels(studio.host->engine());
// Does not: time anything.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "engine/director/Engine.h"
#include "engine/image/Image.h"
#include "platform/headless/HeadlessHost.h"

namespace bench {

// A bride and how often each category button is tapped: the panel's first page top to
// bottom (hair, dress, cot, necklace, bracelets, bag), then its second (earrings, specs,
// bottom, sox, shoes). The sparkles have died down when the host is handed over.
struct StudioLook {
    const char* name;
    int bride;
    std::array<int, 6> firstPageTaps;
    std::array<int, 5> secondPageTaps;
};

// The opening look, and two dressed ones whose categories stand at different items, so
// that a layout made for the opening frame alone would show.
inline constexpr std::array<StudioLook, 3> kStudioLooks{{
    {"opening", 1, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    {"dressed", 1, {3, 5, 2, 4, 6, 1}, {2, 3, 4, 2, 5}},
    {"bride-3", 3, {7, 2, 5, 1, 3, 8}, {5, 1, 7, 4, 2}},
}};

struct StudioOnHost {
    StudioOnHost(int width, int height, const StudioLook& look = kStudioLooks[0]);
    std::unique_ptr<headless::HeadlessHost> host;
};

// The texels of every texture holding atlas pages, by the id the texture cache gives it
// (loading pages no sprite has yet asked for), decoded again from the pages' files and put
// where the cache put them: pages that share a texture come out as one picture.
std::map<engine::TextureId, engine::Image> atlasPagePixels(engine::Engine& engine);

}  // namespace bench

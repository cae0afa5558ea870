// StudioOnHost: the studio as a player first sees it, on a headless host with GL, for the
// benchmarks and the instruction count; plus the pixels of every atlas page, by texture id,
// for building the floor's own atlas.
//
// Usage:
//     bench::StudioOnHost studio(576, 1024);
//     studio.host->step(1);
//     auto pages = bench::atlasPagePixels(studio.host->engine());
// Does not: time anything.
#pragma once

#include <map>
#include <memory>

#include "engine/director/Engine.h"
#include "engine/image/Image.h"
#include "platform/headless/HeadlessHost.h"

namespace bench {

struct StudioOnHost {
    StudioOnHost(int width, int height);
    std::unique_ptr<headless::HeadlessHost> host;
};

// The texels of every texture holding atlas pages, by the id the texture cache gives it
// (loading pages no sprite has yet asked for), decoded again from the pages' files and put
// where the cache put them: pages that share a texture come out as one picture.
std::map<engine::TextureId, engine::Image> atlasPagePixels(engine::Engine& engine);

}  // namespace bench

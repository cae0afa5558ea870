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

// Every page the engine's atlases name, by the id the texture cache gives it (loading the
// page if no sprite has yet), decoded again from its file.
std::map<engine::TextureId, engine::Image> atlasPagePixels(engine::Engine& engine);

}  // namespace bench

// SoftScene: a scene that is not the game's - the 36 soft-edged pictures of bench/data/soft
// (made by its make-pictures, packed by tools/pack-atlas), laid over the screen overlapping
// - on a headless host, and the floor's form of it: every picture untrimmed, as drawn, on one
// page of its own, one quad each, one draw. What the engine gains over that comes from its
// own work on any art (trimming, meshes, opaque parts), not from the game's pictures.
//
// Usage:
//     bench::SoftScene soft(576, 1024);
//     bench::FloorRenderer floor(soft.floor, soft.target);
//     soft.host->step(1); floor.drawFrame();
// Does not: time anything, or rotate pictures (the node tree has no rotation).
#pragma once

#include <memory>
#include <string>

#include "bench/support/FloorRenderer.h"
#include "platform/headless/HeadlessHost.h"

namespace bench {

struct SoftScene {
    SoftScene(int width, int height);
    std::unique_ptr<headless::HeadlessHost> host;
    FloorScene floor;    // error set when the pictures could not be read
    FloorTarget target;  // the host's frame, as the engine draws into it
    int sprites = 0;     // in the scene
};

}  // namespace bench

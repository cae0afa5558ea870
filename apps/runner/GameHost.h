// GameHost: the headless host set up for this game - its host activity class and the six
// host methods the game calls, taken from the game's bridge. The runner, the tests and the
// benchmarks make their hosts with this, so the names live in one place.
#pragma once

#include "game/AdCall_Jni.h"
#include "platform/headless/HeadlessHost.h"

namespace runner {

inline headless::HeadlessOptions gameHostOptions(headless::HeadlessOptions options) {
    options.hostClassPath = game::kHostActivityClass;
    for (const game::HostMethodSignature& m : game::kHostMethods) options.hostMethods.push_back({m.name, m.signature});
    return options;
}

}  // namespace runner

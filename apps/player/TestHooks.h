// TestHooks: a switch of the desktop player that exists only for its integration test, so
// the test can hear a sound on the title alone, with the music paused but MUSIC still 1
// (no screen of the game does that: the studio's toggle also silences the effects).
//   --test-pause-music-at S   pauses the background music S seconds after launch (MUSIC stays 1)
// It fires once, on the first frame at or after its time (wall time since launch).
// Does not: exist for players; nothing in the game depends on it.
#pragma once

#include <SDL_timer.h>

#include "engine/director/Engine.h"

namespace player {

struct TestHooks {
    double pauseMusicAt = -1;

    bool any() const { return pauseMusicAt >= 0; }

    // Call once per frame with the seconds since launch.
    void poll(double secondsSinceLaunch) {
        if (pauseMusicAt >= 0 && secondsSinceLaunch >= pauseMusicAt) {
            pauseMusicAt = -1;
            engine::Engine::current()->audio().pauseBackgroundMusic();
        }
    }
};

}  // namespace player

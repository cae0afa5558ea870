// TestHooks: switches of the desktop player that exist only for its integration test, so
// the test can hear the music stop before the game has a screen that stops it.
//   --test-pause-music-at S   pauses the background music S seconds after launch (MUSIC stays 1)
//   --test-sound-off-at S     at S seconds does what switching the sound off does: pauses the
//                             music, sets the effects volume to 0 and MUSIC to 0
// Each fires once, on the first frame at or after its time (wall time since launch).
// Does not: exist for players; nothing in the game depends on it.
#pragma once

#include <SDL_timer.h>

#include "engine/director/Engine.h"
#include "game/GameState.h"

namespace player {

struct TestHooks {
    double pauseMusicAt = -1;
    double soundOffAt = -1;

    bool any() const { return pauseMusicAt >= 0 || soundOffAt >= 0; }

    // Call once per frame with the seconds since launch.
    void poll(double secondsSinceLaunch) {
        engine::AudioService& audio = engine::Engine::current()->audio();
        if (pauseMusicAt >= 0 && secondsSinceLaunch >= pauseMusicAt) {
            pauseMusicAt = -1;
            audio.pauseBackgroundMusic();
        }
        if (soundOffAt >= 0 && secondsSinceLaunch >= soundOffAt) {
            soundOffAt = -1;
            audio.pauseBackgroundMusic();
            audio.setEffectsVolume(0.0f);
            MUSIC = 0;
        }
    }
};

}  // namespace player

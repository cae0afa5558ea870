// SdlKeys: SDL's key symbols as the engine's key codes. Escape and the AC Back key that SDL
// reports for a device's back button are both the game's back key.
// Does not: handle key repeats (the caller drops them) or modifiers.
#pragma once

#include <SDL_keycode.h>

#include "engine/input/Listeners.h"

namespace desktop {

inline engine::KeyCode engineKeyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return engine::KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return engine::KeyCode::Enter;
        case SDLK_SPACE: return engine::KeyCode::Space;
        default: return engine::KeyCode::Other;
    }
}

}  // namespace desktop

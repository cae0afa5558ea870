// WebKeys: the kinds of key the web host's input sends (web_input.js) as the engine's key
// codes. Escape and the browser's back key are the game's back key.
// Does not: see key repeats (the page drops them) or modifiers.
#pragma once

#include "engine/input/Listeners.h"

namespace web {

enum class WebKey : int { Other = 0, Back = 1, Enter = 2, Space = 3 };

inline engine::KeyCode engineKeyCode(int webKey) {
    switch (static_cast<WebKey>(webKey)) {
        case WebKey::Back: return engine::KeyCode::Back;
        case WebKey::Enter: return engine::KeyCode::Enter;
        case WebKey::Space: return engine::KeyCode::Space;
        default: return engine::KeyCode::Other;
    }
}

}  // namespace web

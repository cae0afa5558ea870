// JniKeys: the host activity's key codes (Android KeyEvent codes, which the Java side passes
// on unchanged) as the engine's key codes.
// Does not: handle key repeats or meta keys.
#pragma once

#include "engine/input/Listeners.h"

namespace jni {

inline constexpr int kAndroidKeyBack = 4;
inline constexpr int kAndroidKeySpace = 62;
inline constexpr int kAndroidKeyEnter = 66;
inline constexpr int kAndroidKeyEscape = 111;

inline engine::KeyCode engineKeyCode(int androidKeyCode) {
    switch (androidKeyCode) {
        case kAndroidKeyBack:
        case kAndroidKeyEscape: return engine::KeyCode::Back;
        case kAndroidKeyEnter: return engine::KeyCode::Enter;
        case kAndroidKeySpace: return engine::KeyCode::Space;
        default: return engine::KeyCode::Other;
    }
}

}  // namespace jni

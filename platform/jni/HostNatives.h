// HostNatives: the one table of the natives that the app's glue class, BrideNative.java,
// declares - the writable folder, input recording, the asset manager, GL context
// attributes, context created, surface changed (the first launches), a frame stepped and drawn, pause,
// resume, touches in view pixels, keys (Android key codes) and the saved-state record in
// and out (Java byte arrays) - each handed to the
// current JniHost. Both libraries register it: the Android app's and the desktop JVM's.
//
// Usage: JniHost::load registers it from JNI_OnLoad; tools/android/contracts.py compares
// the table with the compiled Java class.
// Does not: check the thread, or do anything before a host is loaded (each native is then
// a no-op answering an empty value).
#pragma once

#include <jni.h>

namespace jni {

inline constexpr const char* kHostNativeClass = "org/bridedressup/game/BrideNative";

// False (nothing pending) when the class is missing or does not declare them all.
bool registerHostNatives(JNIEnv* env);

}  // namespace jni

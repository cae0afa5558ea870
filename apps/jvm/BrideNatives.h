// BrideNatives: the native methods of the host activity's glue class, BrideNative - the
// writable folder, GL context attributes, surface created (the launch), one frame, pause, resume, touches in
// view pixels and keys (Android key codes). The Android-only ones answer as a desktop JVM
// must: the asset manager is ignored, a context is never lost, surfaceChanged is
// surfaceCreated. The Android library (apps/android) registers the same declarations.
//
// Usage: JNI_OnLoad calls registerBrideNatives(env); the Java class declares the same
// static natives (proj.android-studio/.../BrideNative.java) and loads the library.
// Does not: check the thread - the activity calls everything but the attributes from its
// renderer thread, one call at a time.
#pragma once

#include <jni.h>

namespace jvm {

inline constexpr const char* kNativeClass = "org/bridedressup/game/BrideNative";

bool registerBrideNatives(JNIEnv* env);

}  // namespace jvm

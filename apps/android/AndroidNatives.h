// AndroidNatives: the native methods of the activity's glue class, BrideNative, as the
// Android library registers them - the same declarations the JVM library registers, driven
// by the Android host: the GLSurfaceView renderer's three callbacks (contextCreated,
// surfaceChanged, renderFrame), the APK's asset manager, touches and the back key, pause
// and resume, and the debug builds' input recording.
//
// Usage: JNI_OnLoad calls registerAndroidNatives(env) (false: the glue class is missing
// or declares other natives).
// Does not: check the thread - the activity calls setWritableDir, recordInput,
// setAssetManager and glContextAttributes from its UI thread before the GL thread starts, everything else on
// the GL thread (input and lifecycle through GLSurfaceView.queueEvent).
#pragma once

#include <jni.h>

namespace android_host {

inline constexpr const char* kNativeClass = "org/bridedressup/game/BrideNative";

bool registerAndroidNatives(JNIEnv* env);

}  // namespace android_host

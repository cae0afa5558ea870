// TestNatives: natives that only the JVM tests use, on their own Java class
// (BrideTestNative). They are registered only when that class is on the class path, and
// only then does the host keep its log lines: a shipped host has no such class.
//
// What they offer: the recorded debug log, system log and audio requests; the bridge's six
// calls made directly (also many in one native call, and from a thread the VM has never
// seen); the writable folder; the running layer's class, a node's centre in view pixels
// and its running actions; the frame saved as PNG.
// Does not: change the game - it only reads it and makes the bridge's own calls.
#pragma once

#include <jni.h>

namespace jvm {

inline constexpr const char* kTestNativeClass = "org/bridedressup/game/BrideTestNative";

// True when the test class was found and its natives registered.
bool registerTestNativesIfPresent(JNIEnv* env);

}  // namespace jvm

// TestNatives: natives that only the JVM tests use, on their own Java class
// (BrideTestNative). They live in the test build of libbride only (TestJniEntry.cpp),
// which also turns the host's records on; the shipping library has neither.
//
// What they offer: the recorded debug log, system log and audio requests; the bridge's six
// calls made directly (also many in one native call, and from a thread the VM has never
// seen); the writable folder; the running layer's class, a node's centre in view pixels
// and its running actions; the frame saved as PNG; the scene dumped as the runner dumps it.
// Does not: change the game - it only reads it and makes the bridge's own calls.
#pragma once

#include <jni.h>

namespace jvm {

inline constexpr const char* kTestNativeClass = "org/bridedressup/game/BrideTestNative";

// True when the test class was found and its natives registered.
bool registerTestNatives(JNIEnv* env);

}  // namespace jvm

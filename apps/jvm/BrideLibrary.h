// BrideLibrary: what libbride.so does when the JVM loads it, shared by the shipping library
// and the test library: register the activity glue's natives and start the JVM host with
// the game's entry hook and its asset folder (the host draws on its off-screen GL surface).
//
// Usage (inside a JNI_OnLoad): return bride::loadLibrary(vm, {.record = false});
// Does not: register the test natives (tests/jvm does, in its own library).
#pragma once

#include <jni.h>

namespace bride {

struct LoadOptions {
    bool record = false;  // keep log lines and audio requests for the test natives
};

// JNI_OnLoad's result: the JNI version, or JNI_ERR when the glue class is missing.
jint loadLibrary(JavaVM* vm, LoadOptions options);

}  // namespace bride

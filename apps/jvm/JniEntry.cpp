// The library's entry: the JVM calls JNI_OnLoad when the host activity's glue class runs
// System.loadLibrary("bride"). The shipping library keeps no records.
#include <jni.h>

#include "apps/jvm/BrideLibrary.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) { return bride::loadLibrary(vm, {.record = false}); }

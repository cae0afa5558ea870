// The test build of libbride: the shipping library's load, with the records kept and the
// test natives registered on BrideTestNative.
#include <jni.h>

#include <cstdio>

#include "apps/jvm/BrideLibrary.h"
#include "platform/jni/JniEnvironment.h"
#include "tests/jvm/native/TestNatives.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    jint version = bride::loadLibrary(vm, {.record = true});
    if (version == JNI_ERR) return JNI_ERR;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), jni::kJniVersion) != JNI_OK) return JNI_ERR;
    if (!jvm::registerTestNatives(env)) {
        std::fprintf(stderr, "E/bride: JNI_OnLoad: cannot register the natives of %s\n", jvm::kTestNativeClass);
        return JNI_ERR;
    }
    return version;
}

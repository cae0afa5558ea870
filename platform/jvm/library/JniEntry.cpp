// The library's entry: the JVM calls JNI_OnLoad when the host activity's glue class runs
// System.loadLibrary("bride").
#include <jni.h>

#include <cstdio>

#include "game/BrideApplication.h"
#include "platform/jvm/JvmEnvironment.h"
#include "platform/jvm/JvmHost.h"
#include "platform/jvm/library/BrideNatives.h"
#include "platform/jvm/library/TestNatives.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), jvm::kJniVersion) != JNI_OK) return JNI_ERR;
    if (!jvm::registerBrideNatives(env)) {
        // No log sink exists yet; the JVM turns JNI_ERR into an UnsatisfiedLinkError.
        std::fprintf(stderr, "E/bride: JNI_OnLoad: cannot register the natives of %s\n", jvm::kNativeClass);
        return JNI_ERR;
    }
    bool testing = jvm::registerTestNativesIfPresent(env);
    jclass natives = env->FindClass(jvm::kNativeClass);  // found above, so no exception here
    jvm::JvmHost::instance().onLoad(vm, env, natives, bride_entry_hook, testing);
    env->DeleteLocalRef(natives);
    return jvm::kJniVersion;
}

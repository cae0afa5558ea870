// The Android library's entry: the VM calls JNI_OnLoad when the activity's glue class runs
// System.loadLibrary("bride"), on the thread that loads it, where FindClass sees the app.
#include <android/log.h>  // Required for: __android_log_print (before any log sink exists)
#include <jni.h>

#include "apps/android/AndroidNatives.h"
#include "game/BrideApplication.h"
#include "game/GameState.h"
#include "platform/android/AndroidHost.h"
#include "platform/jvm/JvmEnvironment.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), jvm::kJniVersion) != JNI_OK) return JNI_ERR;
    if (!android_host::registerAndroidNatives(env)) {
        // The VM turns JNI_ERR into an UnsatisfiedLinkError for the activity.
        __android_log_print(ANDROID_LOG_ERROR, android_host::kDebugTag, "JNI_OnLoad: cannot register the natives of %s",
                            android_host::kNativeClass);
        return JNI_ERR;
    }
    jclass natives = env->FindClass(android_host::kNativeClass);  // registered above, so it is there
    android_host::AndroidHost::instance().onLoad(vm, env, natives, bride_entry_hook, game::gameStateMembers);
    env->DeleteLocalRef(natives);
    return jvm::kJniVersion;
}

#include "platform/jni/NativeGuard.h"

namespace jni {

void throwRuntimeException(JNIEnv* env, const char* message) {
    if (env->ExceptionCheck()) return;  // the JVM's own exception says more
    jclass type = env->FindClass("java/lang/RuntimeException");
    if (!type) return;  // FindClass left its own error pending
    env->ThrowNew(type, message);
    env->DeleteLocalRef(type);
}

bool registerNatives(JNIEnv* env, const char* classPath, const JNINativeMethod* methods, int count) {
    jclass owner = env->FindClass(classPath);
    if (!owner) {
        env->ExceptionClear();
        return false;
    }
    bool ok = env->RegisterNatives(owner, methods, count) == JNI_OK;
    if (!ok) env->ExceptionClear();
    env->DeleteLocalRef(owner);
    return ok;
}

}  // namespace jni

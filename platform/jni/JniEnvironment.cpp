#include "platform/jni/JniEnvironment.h"

namespace jni {
namespace {

// A thread we attached must leave the VM before it ends, or the VM keeps a dead thread.
struct DetachAtThreadExit {
    JavaVM* vm = nullptr;
    ~DetachAtThreadExit() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local DetachAtThreadExit t_detach;

jint attach(JavaVM* vm, JNIEnv** env) {
    JavaVMAttachArgs args{kJniVersion, const_cast<char*>("bride-engine"), nullptr};
#ifdef __ANDROID__
    return vm->AttachCurrentThread(env, &args);  // Android types the out-parameter JNIEnv**
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), &args);
#endif
}

}  // namespace

JNIEnv* environmentOfCurrentThread(JavaVM* vm) {
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
    if (attach(vm, &env) != JNI_OK) return nullptr;
    t_detach.vm = vm;
    return env;
}

}  // namespace jni

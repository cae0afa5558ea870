// JniEnvironment: the JNI environment of the calling thread, from the VM the library keeps.
//
// Usage: JNIEnv* env = jni::environmentOfCurrentThread(vm); null means the thread could not
// be attached (the VM is going down). A thread the VM does not know yet is attached, and
// detached again when it ends.
// Does not: cache environments across threads (an environment belongs to one thread).
#pragma once

#include <jni.h>

namespace jni {

inline constexpr jint kJniVersion = JNI_VERSION_1_6;

JNIEnv* environmentOfCurrentThread(JavaVM* vm);

}  // namespace jni

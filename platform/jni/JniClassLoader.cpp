/*
 * Keeps the class loader of one app class and asks it for other classes by name. keepLoaderOf()
 * stores the loader and its loadClass method together, and findClass() uses the pair, or plain
 * FindClass while no loader is kept. Failures come back as false or null, with the exception
 * cleared.
 */
#include "platform/jni/JniClassLoader.h"

#include <algorithm>
#include <string>

namespace jni {
namespace {

// Clears a pending exception; true if there was one.
bool cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

bool JniClassLoader::keepLoaderOf(JNIEnv* env, jclass appClass) {
    if (!appClass) return false;
    jclass classClass = env->FindClass("java/lang/Class");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (!classClass || !loaderClass) {
        cleared(env);
        if (classClass) env->DeleteLocalRef(classClass);
        if (loaderClass) env->DeleteLocalRef(loaderClass);
        return false;
    }
    jmethodID getClassLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jobject loader = getClassLoader && loadClass ? env->CallObjectMethod(appClass, getClassLoader) : nullptr;
    // cleared() stands first so that it runs whether or not there is a loader.
    bool failed = cleared(env) || !loader;
    if (!failed) {
        // The local reference would die when the native call returns, so a global one is kept. The
        // method ID needs none: it lasts as long as its class is loaded.
        loader_ = env->NewGlobalRef(loader);
        loadClass_ = loadClass;
        failed = loader_ == nullptr;
    }
    if (loader) env->DeleteLocalRef(loader);
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(loaderClass);
    return !failed;
}

jclass JniClassLoader::findClass(JNIEnv* env, std::string_view classPath) const {
    std::string path(classPath);
    if (!loader_) {
        jclass found = env->FindClass(path.c_str());
        if (cleared(env)) return nullptr;
        return found;
    }
    // ClassLoader names are binary names: dots between packages.
    std::replace(path.begin(), path.end(), '/', '.');
    jstring name = env->NewStringUTF(path.c_str());
    if (!name) {
        cleared(env);  // OutOfMemoryError
        return nullptr;
    }
    auto found = static_cast<jclass>(env->CallObjectMethod(loader_, loadClass_, name));
    // On a thread the library attached, local references are not freed by a return to Java and
    // would pile up until it detaches.
    env->DeleteLocalRef(name);
    if (cleared(env)) return nullptr;  // ClassNotFoundException
    return found;
}

}  // namespace jni

// JniClassLoader: the app's classes, found from any thread. FindClass on a thread that the
// library attached itself sees only the system class loader, which on Android knows the
// framework but not the app; so the loader of one of the app's own classes is kept and
// asked instead.
//
// Usage: in JNI_OnLoad (where FindClass sees the app), loader.keepLoaderOf(env, appClass);
// then loader.findClass(env, "org/bridedressup/game/BrideActivity") on any attached thread.
// Without a kept loader findClass is plain FindClass.
// Does not: initialise the class (JNI's GetStaticMethodID does that), cache classes, or
// release the loader (the library lives as long as the VM).
#pragma once

#include <jni.h>

#include <string_view>

namespace jni {

class JniClassLoader {
public:
    // Keeps the class loader of `appClass` (a global reference). False, with no exception
    // pending, if the class has none (a class of the boot class path) or JNI failed.
    bool keepLoaderOf(JNIEnv* env, jclass appClass);

    // A local reference to the class at the slash-separated `classPath`, or null with no
    // exception pending.
    jclass findClass(JNIEnv* env, std::string_view classPath) const;

private:
    jobject loader_ = nullptr;       // global reference to a java.lang.ClassLoader
    jmethodID loadClass_ = nullptr;  // ClassLoader.loadClass(String)
};

}  // namespace jni

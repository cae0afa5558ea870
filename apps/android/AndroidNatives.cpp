/*
 * Binds the Java glue class to the Android host: the functions take JNI arguments, enter guarded
 * so that a C++ exception becomes a pending Java one, and forward to the single AndroidHost. No
 * mutable state is kept here. JNI_OnLoad constructs the host before it calls load, and everything
 * here reaches it through host(). The kMethods table ties Java names and signatures to these
 * functions, and registerAndroidNatives passes it on for registration.
 */
#include "apps/android/AndroidNatives.h"

#include <iterator>
#include <string>
#include <utility>

#include "apps/jvm/NativeGuard.h"
#include "platform/android/AndroidHost.h"

namespace android_host {
namespace {

using jvm::guarded;
using jvm::nativeMethod;
using jvm::withText;

// Called inside the guarded bodies, so an exception from the lookup itself also ends up as a Java
// exception.
AndroidHost& host() { return AndroidHost::instance(); }

void setWritableDir(JNIEnv* env, jclass, jstring path) {
    // The lambda receives the text as its own std::string and moves it on, so no pointer into the
    // Java string reaches the host.
    guarded(env, [&] { withText(env, path, [](std::string dir) { host().setWritableDir(std::move(dir)); }); });
}

void recordInput(JNIEnv* env, jclass, jstring scriptPath) {
    guarded(env, [&] { withText(env, scriptPath, [](std::string path) { host().recordInput(std::move(path)); }); });
}

void setAssetManager(JNIEnv* env, jclass, jobject assetManager) {
    // assetManager is a JNI local reference that ends when this native returns; code that keeps
    // the object longer needs a global reference, which takes env to make.
    guarded(env, [&] { host().setAssetManager(env, assetManager); });
}

jintArray glContextAttributes(JNIEnv* env, jclass) {
    return guarded(env, [&]() -> jintArray {
        int values[6];
        host().glContextAttributes(values);
        // A separate jint copy, because SetIntArrayRegion reads jint, a type the JNI headers
        // define per platform.
        jint ints[6];
        for (int i = 0; i < 6; ++i) ints[i] = values[i];
        jintArray array = env->NewIntArray(6);
        if (!array) return nullptr;  // OutOfMemoryError is pending
        env->SetIntArrayRegion(array, 0, 6, ints);
        return array;
    });
}

jboolean contextCreated(JNIEnv* env, jclass) {
    // If the host throws, guarded returns a zero jboolean, so the call yields JNI_FALSE with the
    // exception pending.
    return guarded(env, [&]() -> jboolean { return host().contextCreated() ? JNI_TRUE : JNI_FALSE; });
}

// Bound to two Java names in kMethods, so a change here alters both surfaceCreated and
// surfaceChanged.
void surfaceChanged(JNIEnv* env, jclass, jint width, jint height) {
    guarded(env, [&] { host().surfaceChanged(width, height); });
}

void renderFrame(JNIEnv* env, jclass) {
    guarded(env, [&] { host().drawFrame(); });
}

void pause(JNIEnv* env, jclass) {
    guarded(env, [&] { host().pause(); });
}

void resume(JNIEnv* env, jclass) {
    guarded(env, [&] { host().resume(); });
}

void touchBegan(JNIEnv* env, jclass, jint id, jfloat x, jfloat y) {
    guarded(env, [&] { host().touchBegan(id, x, y); });
}

void touchMoved(JNIEnv* env, jclass, jint id, jfloat x, jfloat y) {
    guarded(env, [&] { host().touchMoved(id, x, y); });
}

void touchEnded(JNIEnv* env, jclass, jint id, jfloat x, jfloat y) {
    guarded(env, [&] { host().touchEnded(id, x, y); });
}

void keyPressed(JNIEnv* env, jclass, jint keyCode) {
    guarded(env, [&] { host().keyPressed(keyCode); });
}

void keyReleased(JNIEnv* env, jclass, jint keyCode) {
    guarded(env, [&] { host().keyReleased(keyCode); });
}

// Every native BrideNative.java declares (tools/android/check compares the two lists).
const JNINativeMethod kMethods[] = {
    nativeMethod("setWritableDir", "(Ljava/lang/String;)V", setWritableDir),
    nativeMethod("recordInput", "(Ljava/lang/String;)V", recordInput),
    nativeMethod("setAssetManager", "(Ljava/lang/Object;)V", setAssetManager),
    nativeMethod("glContextAttributes", "()[I", glContextAttributes),
    nativeMethod("contextCreated", "()Z", contextCreated),
    nativeMethod("surfaceChanged", "(II)V", surfaceChanged),
    // On a device the surface is made and sized by the same callback.
    nativeMethod("surfaceCreated", "(II)V", surfaceChanged),
    nativeMethod("renderFrame", "()V", renderFrame),
    nativeMethod("pause", "()V", pause),
    nativeMethod("resume", "()V", resume),
    nativeMethod("touchBegan", "(IFF)V", touchBegan),
    nativeMethod("touchMoved", "(IFF)V", touchMoved),
    nativeMethod("touchEnded", "(IFF)V", touchEnded),
    nativeMethod("keyPressed", "(I)V", keyPressed),
    nativeMethod("keyReleased", "(I)V", keyReleased),
};

}  // namespace

bool registerAndroidNatives(JNIEnv* env) {
    return jvm::registerNatives(env, kNativeClass, kMethods, static_cast<int>(std::size(kMethods)));
}

}  // namespace android_host

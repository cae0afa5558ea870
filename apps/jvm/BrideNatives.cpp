/*
 * Answers the glue class's native calls on a plain JVM by forwarding them to the single JvmHost.
 * Functions that reach the host run inside guarded, while setAssetManager and contextCreated give
 * fixed answers without touching it. The functions share no state except that host, which
 * loadLibrary constructs before calling load. Registration goes through kMethods, where both
 * surface callbacks lead to one function.
 */
#include "apps/jvm/BrideNatives.h"

#include <iterator>
#include <string>
#include <utility>

#include "platform/jvm/JvmHost.h"
#include "apps/jvm/NativeGuard.h"

namespace jvm {
namespace {

JvmHost& host() { return JvmHost::instance(); }

void setWritableDir(JNIEnv* env, jclass, jstring path) {
    guarded(env, [&] { withText(env, path, [](std::string dir) { host().setWritableDir(std::move(dir)); }); });
}

void recordInput(JNIEnv* env, jclass, jstring scriptPath) {
    guarded(env, [&] { withText(env, scriptPath, [](std::string path) { host().recordInput(std::move(path)); }); });
}

jintArray glContextAttributes(JNIEnv* env, jclass) {
    // The explicit return type lets the nullptr and jintArray returns share one lambda. If the
    // host throws before the array is made, guarded also returns null, with a RuntimeException
    // pending.
    return guarded(env, [&]() -> jintArray {
        int values[6];
        host().glContextAttributes(values);
        jint ints[6];
        for (int i = 0; i < 6; ++i) ints[i] = values[i];
        jintArray array = env->NewIntArray(6);
        if (!array) return nullptr;  // OutOfMemoryError is pending
        env->SetIntArrayRegion(array, 0, 6, ints);
        return array;
    });
}

void surfaceCreated(JNIEnv* env, jclass, jint width, jint height) {
    // Reached from Java's surfaceChanged as well as surfaceCreated, so the host can get this call
    // more than once, with new sizes.
    guarded(env, [&] { host().surfaceCreated(width, height); });
}

// The JVM host reads the game's asset folder; an Android asset manager means nothing here.
void setAssetManager(JNIEnv*, jclass, jobject) {}

// The off-screen context is made at the launch and never lost.
jboolean contextCreated(JNIEnv*, jclass) { return JNI_TRUE; }

void renderFrame(JNIEnv* env, jclass) {
    guarded(env, [&] { host().renderFrame(); });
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

// nativeMethod casts each function to void*, so the compiler cannot compare a signature string
// with its function. Parameters and string must change together: "(IFF)V" is one int, two floats
// and no result, matching the jint, jfloat, jfloat that follow env and jclass in touchBegan.
const JNINativeMethod kMethods[] = {
    nativeMethod("setWritableDir", "(Ljava/lang/String;)V", setWritableDir),
    nativeMethod("recordInput", "(Ljava/lang/String;)V", recordInput),
    nativeMethod("setAssetManager", "(Ljava/lang/Object;)V", setAssetManager),
    nativeMethod("glContextAttributes", "()[I", glContextAttributes),
    nativeMethod("contextCreated", "()Z", contextCreated),
    nativeMethod("surfaceChanged", "(II)V", surfaceCreated),
    nativeMethod("surfaceCreated", "(II)V", surfaceCreated),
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

bool registerBrideNatives(JNIEnv* env) {
    // The count comes from the array itself, so a new table row is registered without another edit
    // here.
    return registerNatives(env, kNativeClass, kMethods, static_cast<int>(std::size(kMethods)));
}

}  // namespace jvm

/*
 * Connects the static native methods of a Java class to the one current JniHost. Each native goes
 * through onHost, which looks the host up anew on every call and runs a small lambda on it inside
 * the guard. The lambdas turn Java strings and arrays into C++ values and back, while numbers pass
 * straight through. registerHostNatives has to succeed before Java can reach these functions
 * through the table.
 */
#include "platform/jni/HostNatives.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/jni/JniHost.h"
#include "platform/jni/NativeGuard.h"

namespace jni {
namespace {

// Runs `use` on the loaded host, inside the guard; an empty value before the load.
template <class Use>
auto onHost(JNIEnv* env, Use&& use) -> decltype(use(*JniHost::current())) {
    // The decltype operand is never evaluated, so naming *JniHost::current() here is harmless even
    // while there is no host. It only gives the guard the same return type as the lambda.
    return guarded(env, [&]() -> decltype(use(*JniHost::current())) {
        JniHost* host = JniHost::current();
        // Value-initialises the lambda's result: nothing for void, null for an array, 0 for a
        // jboolean. So stepFrame before the load answers JNI_FALSE, and saveState answers null.
        if (!host) return decltype(use(*host))();
        return use(*host);
    });
}

void setWritableDir(JNIEnv* env, jclass, jstring path) {
    onHost(env, [&](JniHost& host) { withText(env, path, [&](std::string dir) { host.setWritableDir(std::move(dir)); }); });
}

void recordInput(JNIEnv* env, jclass, jstring scriptPath) {
    onHost(env, [&](JniHost& host) { withText(env, scriptPath, [&](std::string p) { host.recordInput(std::move(p)); }); });
}

void setAssetManager(JNIEnv* env, jclass, jobject assetManager) {
    // The jobject is a local reference that dies when this native returns, so a host that needs it
    // for longer must take its own global reference during the call.
    onHost(env, [&](JniHost& host) { host.setAssetManager(env, assetManager); });
}

jintArray glContextAttributes(JNIEnv* env, jclass) {
    // The return type is spelled out because the lambda returns both nullptr and a jintArray,
    // which would otherwise deduce two different types.
    return onHost(env, [&](JniHost& host) -> jintArray {
        int values[6];
        host.glContextAttributes(values);
        jint ints[6];
        // Copied one by one because SetIntArrayRegion wants jint, which need not be the same type
        // as int on every platform.
        for (int i = 0; i < 6; ++i) ints[i] = values[i];
        jintArray array = env->NewIntArray(6);
        if (!array) return nullptr;  // OutOfMemoryError is pending
        env->SetIntArrayRegion(array, 0, 6, ints);
        return array;
    });
}

void contextCreated(JNIEnv* env, jclass) {
    onHost(env, [&](JniHost& host) { host.contextCreated(); });
}

// A null array hands nothing over (the activity had no record); one larger than any record
// is refused before a byte of it is copied, as the runner refuses such a file.
void setSavedState(JNIEnv* env, jclass, jbyteArray record) {
    onHost(env, [&](JniHost& host) {
        if (!record) return;
        // An empty array is not a null one: its length 0 still goes through the refusal test and,
        // if accepted, reaches the host as an empty vector.
        auto length = static_cast<std::size_t>(env->GetArrayLength(record));
        if (host.refusesSavedStateOf(length)) return;
        std::vector<std::uint8_t> bytes(length);
        // The region call copies into our own vector, so there are no pinned elements to release
        // and the bytes can be moved into the host.
        env->GetByteArrayRegion(record, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
        host.setSavedState(std::move(bytes));
    });
}

jbyteArray saveState(JNIEnv* env, jclass) {
    return onHost(env, [&](JniHost& host) -> jbyteArray {
        std::vector<std::uint8_t> bytes = host.saveState();
        // An empty record becomes a Java array of length 0, so it stays distinct from the null
        // returned when there is no host or no memory.
        jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
        if (!array) return nullptr;  // OutOfMemoryError is pending
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
        return array;
    });
}

void surfaceChanged(JNIEnv* env, jclass, jint width, jint height) {
    onHost(env, [&](JniHost& host) { host.surfaceChanged(width, height); });
}

jboolean stepFrame(JNIEnv* env, jclass) {
    // The explicit jboolean keeps onHost from deducing int from the two JNI constants.
    return onHost(env, [&](JniHost& host) -> jboolean { return host.stepFrame() ? JNI_TRUE : JNI_FALSE; });
}

void drawFrame(JNIEnv* env, jclass) {
    onHost(env, [&](JniHost& host) { host.drawFrame(); });
}

void pause(JNIEnv* env, jclass) {
    onHost(env, [&](JniHost& host) { host.pause(); });
}

void resume(JNIEnv* env, jclass) {
    onHost(env, [&](JniHost& host) { host.resume(); });
}

void touchBegan(JNIEnv* env, jclass, jint id, jfloat x, jfloat y) {
    onHost(env, [&](JniHost& host) { host.touchBegan(id, x, y); });
}

void touchMoved(JNIEnv* env, jclass, jint id, jfloat x, jfloat y) {
    onHost(env, [&](JniHost& host) { host.touchMoved(id, x, y); });
}

void touchEnded(JNIEnv* env, jclass, jint id, jfloat x, jfloat y) {
    onHost(env, [&](JniHost& host) { host.touchEnded(id, x, y); });
}

void keyPressed(JNIEnv* env, jclass, jint keyCode) {
    // The Java key code goes on untranslated; keyReleased passes its code the same way, so both
    // reach the host in one numbering.
    onHost(env, [&](JniHost& host) { host.keyPressed(keyCode); });
}

void keyReleased(JNIEnv* env, jclass, jint keyCode) {
    onHost(env, [&](JniHost& host) { host.keyReleased(keyCode); });
}

// Every native BrideNative.java declares (tools/android/contracts.py compares the two).
const JNINativeMethod kMethods[] = {
    nativeMethod("setWritableDir", "(Ljava/lang/String;)V", setWritableDir),
    nativeMethod("recordInput", "(Ljava/lang/String;)V", recordInput),
    nativeMethod("setAssetManager", "(Ljava/lang/Object;)V", setAssetManager),
    nativeMethod("glContextAttributes", "()[I", glContextAttributes),
    nativeMethod("contextCreated", "()V", contextCreated),
    nativeMethod("setSavedState", "([B)V", setSavedState),
    nativeMethod("saveState", "()[B", saveState),
    nativeMethod("surfaceChanged", "(II)V", surfaceChanged),
    nativeMethod("stepFrame", "()Z", stepFrame),
    nativeMethod("drawFrame", "()V", drawFrame),
    nativeMethod("pause", "()V", pause),
    nativeMethod("resume", "()V", resume),
    nativeMethod("touchBegan", "(IFF)V", touchBegan),
    nativeMethod("touchMoved", "(IFF)V", touchMoved),
    nativeMethod("touchEnded", "(IFF)V", touchEnded),
    nativeMethod("keyPressed", "(I)V", keyPressed),
    nativeMethod("keyReleased", "(I)V", keyReleased),
};

}  // namespace

bool registerHostNatives(JNIEnv* env) {
    // The count comes from the array itself, so a new row in kMethods is registered without a
    // second edit.
    return registerNatives(env, kHostNativeClass, kMethods, static_cast<int>(std::size(kMethods)));
}

}  // namespace jni

/*
 * Each public method asks player() for the calling thread's JNI environment, packs its arguments
 * as jvalues and passes them to call() with a slot number. player() runs lookUp() at the first
 * request that finds an environment and keeps the verdict in state_, so a failed lookup is not
 * tried again. lookUp() fills methods_ and class_, which call() reads without checks, so call()
 * may run only after player() has returned non-null.
 */
#include "platform/android/JavaAudioDevice.h"

#include "engine/base/Log.h"
#include "platform/jni/JniEnvironment.h"

namespace android_host {
namespace {

// Indexed by Slot, so the order must match that enum: PlayEffect is 3 and kSlots[3] is
// kPlayEffect. A swapped pair would call a method with arguments of the wrong types.
constexpr JavaMethod kSlots[] = {kPlayMusic,  kPauseMusic,       kResumeMusic,     kPlayEffect,
                                 kPauseAllEffects, kResumeAllEffects, kSetEffectsVolume};

// A jvalue is a union with no type tag; the member set must match the signature letter: z for Z, f
// for F, l for an object.
jvalue boolean(bool value) {
    jvalue v;
    v.z = value ? JNI_TRUE : JNI_FALSE;
    return v;
}

jvalue number(float value) {
    jvalue v;
    v.f = value;
    return v;
}

jvalue object(jobject value) {
    jvalue v;
    v.l = value;
    return v;
}

}  // namespace

JavaAudioDevice::~JavaAudioDevice() {
    if (!class_) return;
    // A JNIEnv belongs to one thread, so the destructor asks for its own thread's.
    if (JNIEnv* env = jni::environmentOfCurrentThread(vm_)) env->DeleteGlobalRef(class_);
}

bool JavaAudioDevice::lookUp(JNIEnv* env) {
    jclass found = classes_.findClass(env, kAudioClass);
    if (!found) {
        engine::logDebug("audio: no player class %s: the game is silent", kAudioClass);
        return false;
    }
    for (int slot = 0; slot < SlotCount; ++slot) {
        methods_[slot] = env->GetStaticMethodID(found, kSlots[slot].name, kSlots[slot].signature);
        if (!methods_[slot]) {
            // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
            // until it is cleared.
            env->ExceptionClear();
            engine::logDebug("audio: no static method %s%s of %s: the game is silent", kSlots[slot].name,
                             kSlots[slot].signature, kAudioClass);
            env->DeleteLocalRef(found);
            return false;
        }
    }
    // The local reference ends with the native call; the global one also keeps the class loaded,
    // which keeps the method IDs valid.
    class_ = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    return class_ != nullptr;
}

JNIEnv* JavaAudioDevice::player() {
    if (state_ == State::Missing) return nullptr;
    JNIEnv* env = jni::environmentOfCurrentThread(vm_);
    // Returns before state_ changes, so a request from a thread without an environment does not
    // mark the player as missing.
    if (!env) return nullptr;
    if (state_ == State::NotLookedUp) state_ = lookUp(env) ? State::Found : State::Missing;
    return state_ == State::Found ? env : nullptr;
}

void JavaAudioDevice::call(JNIEnv* env, Slot slot, const jvalue* arguments) {
    env->CallStaticVoidMethodA(class_, methods_[slot], arguments);
    if (!env->ExceptionCheck()) return;
    env->ExceptionClear();
    engine::logDebug("audio: %s%s threw, exception cleared", kSlots[slot].name, kSlots[slot].signature);
}

jstring JavaAudioDevice::javaString(JNIEnv* env, const std::string& path) {
    jstring text = env->NewStringUTF(path.c_str());
    if (!text) env->ExceptionClear();  // OutOfMemoryError: the sound is dropped, the frame goes on
    return text;
}

void JavaAudioDevice::playMusic(const std::string& path, bool loop) {
    JNIEnv* env = player();
    if (!env) return;
    jstring name = javaString(env, path);
    if (!name) return;
    const jvalue arguments[] = {object(name), boolean(loop)};
    call(env, PlayMusic, arguments);
    // Released at once, so many sounds in one callback do not pile up local references.
    env->DeleteLocalRef(name);
}

void JavaAudioDevice::pauseMusic() {
    if (JNIEnv* env = player()) call(env, PauseMusic, nullptr);
}

void JavaAudioDevice::resumeMusic() {
    if (JNIEnv* env = player()) call(env, ResumeMusic, nullptr);
}

void JavaAudioDevice::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    JNIEnv* env = player();
    if (!env) return;
    jstring name = javaString(env, path);
    if (!name) return;
    const jvalue arguments[] = {object(name), boolean(loop), number(pitch), number(pan), number(gain)};
    call(env, PlayEffect, arguments);
    env->DeleteLocalRef(name);
}

void JavaAudioDevice::pauseAllEffects() {
    if (JNIEnv* env = player()) call(env, PauseAllEffects, nullptr);
}

void JavaAudioDevice::resumeAllEffects() {
    if (JNIEnv* env = player()) call(env, ResumeAllEffects, nullptr);
}

void JavaAudioDevice::setEffectsVolume(float volume) {
    JNIEnv* env = player();
    if (!env) return;
    const jvalue arguments[] = {number(volume)};
    call(env, SetEffectsVolume, arguments);
}

}  // namespace android_host

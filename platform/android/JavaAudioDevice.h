// JavaAudioDevice: the engine's audio device on Android - every request goes, through JNI,
// to the static methods of the app's player class (BrideAudio.java: SoundPool for effects,
// MediaPlayer for the looping music), which plays MP3 on every device.
//
// Usage: JavaAudioDevice audio(vm, classes); hand &audio to the host core. Calls come on
// the engine's thread (the GL thread, a Java thread) and return at once; the player works
// on the file by its asset name (what ApkAssetSource located).
// The class and its seven methods are looked up once, at the first request; if any is
// missing the device logs that once, names it, and stays silent. A player method that
// throws is logged and its exception cleared, so the frame goes on.
// Does not: decode or mix anything itself, or pause with the activity on its own (the
// application object pauses and resumes the music and effects when the app goes to the
// background and back).
#pragma once

#include <jni.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "platform/jni/JniClassLoader.h"

namespace android_host {

// The app's player class and its methods, as BrideAudio.java declares them.
inline constexpr const char* kAudioClass = "org/bridedressup/game/BrideAudio";

struct JavaMethod {
    const char* name;
    const char* signature;
};

inline constexpr JavaMethod kPlayMusic{"playMusic", "(Ljava/lang/String;Z)V"};
inline constexpr JavaMethod kPauseMusic{"pauseMusic", "()V"};
inline constexpr JavaMethod kResumeMusic{"resumeMusic", "()V"};
inline constexpr JavaMethod kPlayEffect{"playEffect", "(Ljava/lang/String;ZFFF)V"};
inline constexpr JavaMethod kPauseAllEffects{"pauseAllEffects", "()V"};
inline constexpr JavaMethod kResumeAllEffects{"resumeAllEffects", "()V"};
inline constexpr JavaMethod kSetEffectsVolume{"setEffectsVolume", "(F)V"};

class JavaAudioDevice final : public engine::AudioDevice {
public:
    // `classes` must outlive the device.
    JavaAudioDevice(JavaVM* vm, const jni::JniClassLoader& classes) : vm_(vm), classes_(classes) {}
    ~JavaAudioDevice() override;
    JavaAudioDevice(const JavaAudioDevice&) = delete;
    JavaAudioDevice& operator=(const JavaAudioDevice&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    enum Slot { PlayMusic, PauseMusic, ResumeMusic, PlayEffect, PauseAllEffects, ResumeAllEffects, SetEffectsVolume, SlotCount };

    // The calling thread's environment once the player is found, else null.
    JNIEnv* player();
    bool lookUp(JNIEnv* env);
    void call(JNIEnv* env, Slot slot, const jvalue* arguments);
    // A Java string of `path`, or null (with nothing pending) if JNI cannot make one.
    jstring javaString(JNIEnv* env, const std::string& path);

    JavaVM* vm_;
    const jni::JniClassLoader& classes_;
    enum class State { NotLookedUp, Found, Missing } state_ = State::NotLookedUp;
    jclass class_ = nullptr;  // global reference while found
    jmethodID methods_[SlotCount] = {};
};

}  // namespace android_host

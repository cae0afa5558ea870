// AndroidHost: the JNI host inside the Android app - what it differs in from the shared
// jni::JniHost: logcat as the system log, the GLSurfaceView's frame as the surface (made
// and resized by the view, its context made by Java and lost when Android takes it), the
// Java audio player (BrideAudio), the APK's assets, and real time for the frames.
//
// Usage (JNI_OnLoad): static auto* host = new android_host::AndroidHost(dumpState);
//                     return host->load(vm, hook);
// The activity then drives it through the natives (jni::JniHost has the order). Recording
// is a debug option the activity passes on only in a debuggable app.
// Does not: run on a JVM that is not Android (platform/jvm does), or make GL contexts (the
// view does; a new one is reloaded onto by the shared host).
#pragma once

#include <jni.h>

#include <memory>

#include "platform/android/ApkAssetSource.h"
#include "platform/android/GlSurfaceViewFrame.h"
#include "platform/android/JavaAudioDevice.h"
#include "platform/android/LogcatSink.h"
#include "platform/jni/JniHost.h"

namespace android_host {

class AndroidHost final : public jni::JniHost {
public:
    explicit AndroidHost(core::RecordingFile::StateOfTheGame dumpState);

    void setAssetManager(JNIEnv* env, jobject assetManager) override;

private:
    engine::LogSink& logSink() override { return logcat_; }
    void makeDevices(JavaVM* vm, const jni::JniClassLoader& classes) override;
    engine::Surface* openSurface(const engine::GlContextAttributes& attributes, engine::Size pixels,
                                 std::string& error) override;
    engine::AudioDevice* audio() override { return audio_.get(); }
    const engine::AssetSource* assets() const override { return assets_.attached() ? &assets_ : nullptr; }

    LogcatSink logcat_;
    GlSurfaceViewFrame frame_;
    ApkAssetSource assets_;
    std::unique_ptr<JavaAudioDevice> audio_;
};

}  // namespace android_host
